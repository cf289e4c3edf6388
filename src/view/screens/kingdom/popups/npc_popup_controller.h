#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/world_items.h"
#include "view/screens/city/buildings/base_price_model.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class ButtonComponent;
class HeroItemLevel;
class NPCData;
class NPCInfo;
class PriceComponent;
class RallyData;

/// The energy that a fight with a raider costs.
class NPCEnergyModel final : public BasePriceModel {
public:
    void UpdateCost(int cost);
    [[nodiscard]] int GetInstantAmount() const override { return value; }

    int value = 0;
};

/// The raider that a popup shows, from the map or from the city.
class NPCPopupModel final : public base::Object {
public:
    NPCPopupModel();

    /// False when the map or the design data lacks the raider.
    bool SetInfo(int tileIndex);
    bool SetInfo(const std::string& code, int level);
    void ParseNPCItems();
    [[nodiscard]] base::OrderedMap<std::string, int> GetNPCArmy() const;
    [[nodiscard]] std::vector<std::string> GetNPCRewards() const;
    [[nodiscard]] std::string NPCName() const;

    base::Ref<NPCEnergyModel> attackEnergyModel;
    base::Ref<NPCEnergyModel> rallyEnergyModel;
    base::Ref<NPCInfo> NpcInfo;
    base::Ref<NPCData> NpcData;
    std::vector<base::Ref<HeroItemLevel>> NPCItems;
};

/// What both raider popups show: name, figure, the three tabs, the player's energy and the prices.
class NPCPopupController : public BasePopUpController {
public:
    static constexpr const char* PARAM_TILE_INDEX = "tileIndex";
    static constexpr const char* PARAM_DATA = "data";
    static constexpr const char* NPC_CITY_DATA = "NPCCityData";
    static constexpr const char* NOT_ENOUGH_ENERGY = "Not enough energy";

    static void Show(const TileResponseData<NPCItem>& data, int tileIndex);
    static void Show(const NPCCityPointInfo& point);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;
    void OnButtonClose() override;
    virtual void SetAttackButtons() {}
    virtual void SendMarch() {}

protected:
    /// Takes this popup away, and no other.
    void Close();
    [[nodiscard]] bool IsOpen() const;
    /// False when the raider is unknown; the popup then closes.
    [[nodiscard]] virtual bool LoadInfo() = 0;

    base::Ref<NPCPopupModel> model;
    base::Ref<PriceComponent> attackCost;
    base::Ref<PriceComponent> rallyCost;
    ComponentRef buttonContainer;
    bool _known = false;

private:
    void InitPopupData();
    void SetCharacterUI();
    void SetItems();
    void OnTab(const base::Ref<ButtonComponent>& tab);
    void UpdateEnergy(float energy);
    void OnShareLocationButtonPressed();
    void OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
    void OnDoNothingTap() {}

    ComponentRef energyValue;
    ComponentRef rewardsTab;
    ComponentRef troopsTab;
    ComponentRef equipmentTab;
    ComponentRef equipment;
    base::OrderedMap<std::string, std::vector<std::string>> slotsUI;
    base::Ref<ButtonComponent> shareLocationButton;
    base::Ref<engine::Node> character;
};

/// A raider on the sea map: an attack or a rally, paid with energy.
class NPCMapPopupController final : public NPCPopupController {
public:
    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;
    void SetAttackButtons() override;
    void SendMarch() override;

private:
    bool LoadInfo() override;
    void StartRally();
    void RallyByTarget();
    void JoinAnAlliance();
    void OnNPCRemoved(int tileIndex);
    void OnRallyUpdate(const base::Ref<RallyData>& rally);

    int _maptileId = 0;
    base::Ref<ButtonComponent> _buttonRally;
};

/// A raider that has landed in the player's city.
class NPCCityPopupController final : public NPCPopupController {
public:
    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;
    void SetAttackButtons() override;
    void SendMarch() override;

private:
    bool LoadInfo() override;
    void OnRemoved();
};

}  // namespace tidecrown
