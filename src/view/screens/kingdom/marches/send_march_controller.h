#pragma once

#include <optional>
#include <string>

#include "model/network/messages/city_messages.h"
#include "model/network/messages/map_types.h"
#include "model/network/messages/march_types.h"
#include "view/screens/kingdom/marches/send_units_controller.h"

namespace tidecrown {

class GatherData;
class GatheringContext;
class RallyData;
class TileData;
struct MarchRequestData;

/// A fleet bound for one tile of the sea map, for one kind of march.
class SendMarchModel final : public SendUnitsModel {
public:
    SendMarchModel();
    ~SendMarchModel() override;

    [[nodiscard]] bool CanEnableSailing() const override;
    /// A reinforcement learns the room left in the ally's embassy later: `onCapacityChanged` tells.
    void SetMaxCapacity() override;

    void SetTileData(int index, MarchType type, std::optional<std::string> rally);
    [[nodiscard]] MapElementType GetDestinationTileType() const { return destinationType; }
    [[nodiscard]] MarchRequestData CreateMarchRequestData() const;
    /// What the fleet brings home from the target.
    [[nodiscard]] double GetGatherLoad() const;
    /// Seconds.
    [[nodiscard]] double GetGatherTime() const;

    base::Ref<GatheringContext> gatheringContext;
    int tileIndex = 0;
    MarchType marchType = MarchType::ATTACK;
    MapElementType destinationType = MapElementType::NONE;
    std::optional<std::string> rallyid;
    base::Ref<TileData> tileData;
    base::Event<> onCapacityChanged;

private:
    /// How much of the spot the fleet can carry, in units of its resource; 0 without a spot that can be carried.
    [[nodiscard]] int GatherableAmount() const;
    [[nodiscard]] double GatheringSpeed(const base::Ref<GatherData>& spot) const;
};

/// Sends marches to the sea map: attacks, gathering, anchoring, reinforcements and rallies.
class SendMarchController final : public SendUnitsController {
public:
    static constexpr const char* PARAM_TILE_DATA = "TileData";
    static constexpr const char* PARAM_TILE_TYPE = "TileType";
    static constexpr const char* PARAM_RALLY_ID = "RallyIdParam";
    static constexpr const char* PARAM_INDEX = "ParamIndex";
    /// The embassy of the target is full.
    static constexpr int EMBASSY_CAPACITY_EXCEEDED = 628;

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    base::Ref<SendUnitsModel> CreateModel() override;
    void OnSailButton(const base::Ref<ButtonComponent>& button) override;
    void OnTroopIcon(const base::Ref<ButtonComponent>& icon) override;
    void InitCollectDetails() override;
    void UpdateUnitsContext() override;
    [[nodiscard]] std::string DisplayHero() const override;
    void OnSliderChange(const base::Ref<SliderComponent>& slider, float value) override;
    void OnQuickSelectButton() override;
    void UpdateView() override;

    void OnRallyUpdates(const base::Ref<RallyData>& rally);
    void SetTroopsTime();
    void OnSent();
    void OnReinforceRefused(int code);
    void CheckEmbassy();
    [[nodiscard]] SendMarchModel& Model() const;
};

/// The troops and traps that meet a raider in the player's own city.
class SendCityAttackModel final : public SendUnitsModel {
public:
    void SetMaxCapacity() override;
};

class SendCityAttackController final : public SendUnitsController {
public:
    static constexpr const char* PARAM_NPC_DATA = "NPCData";

    void InitObjects() override;
    void Destroy() override;

private:
    base::Ref<SendUnitsModel> CreateModel() override;
    void OnSailButton(const base::Ref<ButtonComponent>& button) override;

    NPCCityPointInfo _point;
};

}  // namespace tidecrown
