#pragma once

#include <string>

#include "base/ordered_map.h"
#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/building_types.h"
#include "model/designdata/types/unit_types.h"
#include "model/economy/resources/rss.h"
#include "model/network/messages/troop_records.h"
#include "view/screens/city/buildings/base_price_model.h"

namespace tidecrown {

class TimerCalv;
class UnitsContext;

/// The units chosen for training at one building, with their price, their time and the gold that trains
/// them at once. The choice never passes the training capacity: the unit just set keeps its count, and the
/// units chosen earlier give way, the first first.
class AbstractTroopsModel : public BasePriceModel {
public:
    using Units = RowMap<UnitData>;

    AbstractTroopsModel();

    void Clear() override;
    void Init() override;
    void OnDestroy() override;
    [[nodiscard]] int GetInstantAmount() const override;

    [[nodiscard]] virtual const Units& GetUnitsForSelection() const = 0;
    [[nodiscard]] virtual int GetOwnedUnitsAmount() const = 0;
    [[nodiscard]] virtual bool ShowOwnCapacity() const = 0;
    [[nodiscard]] virtual int GetOwnCapacity() const = 0;
    /// How many units one training may hold at most.
    [[nodiscard]] virtual int GetTrainCapacity() const = 0;
    [[nodiscard]] virtual UnitType GetUnitType() const = 0;

    [[nodiscard]] int GetQueuedCount(std::string_view code) const;
    [[nodiscard]] int GetQueuedCount() const;
    /// What a training request sends; none while nothing is chosen.
    [[nodiscard]] std::optional<TroopTable> GetQueuedTroopData() const;
    /// Prices the empty choice as well, so that no screen goes on showing what was sent.
    void ClearTroopsQueue();
    void SetTroopsQueue(const std::string& code, int value);
    void UpdateCost();

    [[nodiscard]] static int GetOwnedUnitsAmount(std::string_view code);
    /// The attribute of the player's highest building of that kind; 0 without one.
    [[nodiscard]] static int GetOwnCapacity(BuildingId code, BuildingsOtherAtrributes attribute);
    /// 0 when the building's level has no design data.
    [[nodiscard]] static int GetOwnCapacity(const BuildingInfo& building, BuildingsOtherAtrributes attribute);
    [[nodiscard]] static bool IsUnitAvailable(const UnitData& unit);
    [[nodiscard]] bool IsTrainTimer(const TimerCalv& timer) const;

    [[nodiscard]] int InstantTrainCost() const;
    void SetInstantTrainCost(int value);
    [[nodiscard]] float TrainTime() const { return _trainTime; }
    void SetTrainTime(float seconds) { _trainTime = seconds; }
    /// The shortfall of each resource that the choice costs more of than the player has; none without one.
    [[nodiscard]] std::optional<ResourceAmounts> MissingResources() const;
    [[nodiscard]] bool TroopsEnoughRSSToTrain() const { return !MissingResources(); }
    [[nodiscard]] bool TroopsEnoughHCToTrain() const;
    [[nodiscard]] const base::Ref<UnitsContext>& Context() const { return _unitsContext; }

private:
    void ResetPrice();
    void AddSingleUnitsSetCostToTotalCost(const base::OrderedMap<std::string, double>& requirements, int count);

    TroopTable _troopsQueue;
    base::Ref<UnitsContext> _unitsContext;
    float _trainTime = 0;
};

/// Troops, trained at the barracks.
class TrainingGroundsModel final : public AbstractTroopsModel {
public:
    [[nodiscard]] const Units& GetUnitsForSelection() const override;
    [[nodiscard]] int GetOwnedUnitsAmount() const override;
    [[nodiscard]] bool ShowOwnCapacity() const override { return false; }
    [[nodiscard]] int GetOwnCapacity() const override;
    [[nodiscard]] int GetTrainCapacity() const override;
    [[nodiscard]] UnitType GetUnitType() const override;
};

/// Traps, trained at the wall: as many as the wall holds besides those already built.
class GuardianSanctuaryModel final : public AbstractTroopsModel {
public:
    [[nodiscard]] const Units& GetUnitsForSelection() const override;
    [[nodiscard]] int GetOwnedUnitsAmount() const override;
    [[nodiscard]] bool ShowOwnCapacity() const override { return true; }
    [[nodiscard]] int GetOwnCapacity() const override;
    [[nodiscard]] int GetTrainCapacity() const override;
    [[nodiscard]] UnitType GetUnitType() const override;
};

}  // namespace tidecrown
