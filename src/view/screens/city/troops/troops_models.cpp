/*
 * Holds the choice of units to train, with its price, its time and the gold that finishes it at
 * once. AbstractTroopsModel does the queueing and pricing, while the two models at the end supply
 * the unit table, the counts and the capacity for regular troops and for traps. A change made
 * through SetTroopsQueue or ClearTroopsQueue, or an event from the units context, runs UpdateCost,
 * which rebuilds all prices from the queue. The gold is kept among the prices under its own
 * resource key, not in a field.
 */
#include "view/screens/city/troops/troops_models.h"

#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/hc_intervals_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/troops/troops.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/units_context.h"
#include "model/network/messages/timer_types.h"

namespace tidecrown {

AbstractTroopsModel::AbstractTroopsModel() : _unitsContext(base::Make<UnitsContext>(true, true)) {}

// Empties the queue without pricing it again, whereas ClearTroopsQueue also runs UpdateCost.
void AbstractTroopsModel::Clear() {
    BasePriceModel::Clear();
    _troopsQueue.clear();
}

void AbstractTroopsModel::Init() {
    _unitsContext->SetGeneralStatus();
    _unitsContext->contextModifiedEvent.Add(this, &AbstractTroopsModel::UpdateCost);
    BasePriceModel::Init();
}

void AbstractTroopsModel::OnDestroy() {
    BasePriceModel::OnDestroy();
    _unitsContext->contextModifiedEvent.Remove(this, &AbstractTroopsModel::UpdateCost);
}

int AbstractTroopsModel::GetInstantAmount() const {
    // Prices afresh before reading, so this const getter does change the stored prices and time.
    const_cast<AbstractTroopsModel*>(this)->UpdateCost();
    return InstantTrainCost();
}

int AbstractTroopsModel::GetQueuedCount(std::string_view code) const {
    return _troopsQueue.ValueOr(code);
}

int AbstractTroopsModel::GetQueuedCount() const {
    int total = 0;
    for (const auto& [code, count] : _troopsQueue) {
        total += count;
    }
    return total;
}

// Gives nothing for an empty queue, so a caller can tell "no choice" without walking the table.
std::optional<TroopTable> AbstractTroopsModel::GetQueuedTroopData() const {
    const bool any = std::ranges::any_of(_troopsQueue, [](const auto& entry) { return entry.second >= 1; });
    return any ? std::optional(_troopsQueue) : std::nullopt;
}

void AbstractTroopsModel::ClearTroopsQueue() {
    _troopsQueue.clear();
    UpdateCost();
}

// Sets the count of one kind and makes room by taking from the others, in table order. With
// capacity 100 and a queue of A 60 and B 30, setting C to 50 leaves an excess of 90 + 50 - 0 - 100
// = 40. A drops to 20, B keeps its 30, and the total is 100.
void AbstractTroopsModel::SetTroopsQueue(const std::string& code, int value) {
    const int total = GetQueuedCount();
    const int current = GetQueuedCount(code);
    const int capacity = GetTrainCapacity();
    if (total - current + value > capacity) {
        int excess = total + value - current - capacity;
        // The codes are copied first, because the loop below erases entries from the table they
        // come from.
        std::vector<std::string> codes;
        for (const auto& [other, count] : _troopsQueue) {
            codes.push_back(other);
        }
        for (const std::string& other : codes) {
            if (excess < 1) {
                break;
            }
            if (other == code) {
                continue;
            }
            int& count = _troopsQueue.at(other);
            // A kind equal to the excess is erased too, so no zero entry stays behind.
            if (excess < count) {
                count -= excess;
                excess = 0;
            } else {
                excess -= count;
                _troopsQueue.erase(other);
            }
        }
    }
    if (_troopsQueue.contains(code)) {
        if (value < 1) {
            _troopsQueue.erase(code);
        } else {
            _troopsQueue.at(code) = value;
        }
    } else if (value > 0) {
        _troopsQueue[code] = value;
    }
    UpdateCost();
}

void AbstractTroopsModel::UpdateCost() {
    // Prices are summed up from zero on each run; without the reset every update would add the
    // whole queue again.
    ResetPrice();
    float time = 0;
    const Units& units = GetUnitsForSelection();
    for (const auto& [code, count] : _troopsQueue) {
        const base::Ref<UnitData> unit = units.ValueOr(code);
        if (!unit) {
            continue;
        }
        // Must come before both the time and the price are read, as the context answers for the
        // unit it currently holds.
        _unitsContext->SetUnit(unit);
        time +=
            static_cast<float>(count) * static_cast<float>(_unitsContext->GetFinalValue(UnitsContext::training_time));
        AddSingleUnitsSetCostToTotalCost(unit->resource_requirements, count);
    }
    // Comes after the loop, because the missing resources are worked out from the finished prices.
    // An empty result counts as nothing missing, which leaves only the time to pay for.
    SetInstantTrainCost(HCCalc::_(time, MissingResources().value_or(ResourceAmounts{})));
    SetTrainTime(time);
}

void AbstractTroopsModel::ResetPrice() {
    for (const char* type : RSS::RESOURCE_TYPES) {
        SetPriceDelegate(type, 0);
    }
}

void AbstractTroopsModel::AddSingleUnitsSetCostToTotalCost(const base::OrderedMap<std::string, double>& requirements,
                                                           int count) {
    // Only the resource names are taken from the design table; the price per unit comes from the
    // context. With 100 already summed, 10 units at 2.5 make 125.
    for (const auto& [resource, designPrice] : requirements) {
        const double perUnit = _unitsContext->GetFinalValue(UnitsContext::train_troop_resources, resource);
        SetPriceDelegate(resource, count * perUnit + Price(resource));
    }
}

int AbstractTroopsModel::GetOwnedUnitsAmount(std::string_view code) {
    return Troops::InBarracks(code);
}

// Uses the highest-level building of that kind; without one, or without design data for its level,
// the capacity is 0.
int AbstractTroopsModel::GetOwnCapacity(BuildingId code, BuildingsOtherAtrributes attribute) {
    const base::Ref<BuildingInfo> building = Game().buildings->GetBuildingMaxLevelOfId(code);
    return building ? GetOwnCapacity(*building, attribute) : 0;
}

int AbstractTroopsModel::GetOwnCapacity(const BuildingInfo& building, BuildingsOtherAtrributes attribute) {
    const base::Ref<tidecrown::BuildingLevel> level =
        Design().buildingData->GetBuildingLevel(building.building_code, building.level);
    return level ? level->GetAtribute<int>(attribute) : 0;
}

bool AbstractTroopsModel::IsUnitAvailable(const UnitData& unit) {
    return Troops::IsUnlocked(unit);
}

bool AbstractTroopsModel::IsTrainTimer(const TimerCalv& timer) const {
    // The timer type does not say which kind is being trained, so the unit type tells troops from
    // traps.
    return timer.timerType() == TimerType::troops_train && timer.HasTroops(GetUnitType());
}

int AbstractTroopsModel::InstantTrainCost() const {
    return base::ToInt(Price(RSS::HARD_CURRENCY));
}

void AbstractTroopsModel::SetInstantTrainCost(int value) {
    SetPriceDelegate(RSS::HARD_CURRENCY, value);
}

std::optional<ResourceAmounts> AbstractTroopsModel::MissingResources() const {
    return Game().resources->CalculateMissingRes(Prices());
}

bool AbstractTroopsModel::TroopsEnoughHCToTrain() const {
    // Owning exactly the cost is enough.
    return InstantTrainCost() <= RSS::CurHC();
}

const AbstractTroopsModel::Units& TrainingGroundsModel::GetUnitsForSelection() const {
    return Design().unitsData->troops;
}

int TrainingGroundsModel::GetOwnedUnitsAmount() const {
    return Troops::UnitsInBarracks();
}

int TrainingGroundsModel::GetOwnCapacity() const {
    return AbstractTroopsModel::GetOwnCapacity(BuildingId::BLDTOWNHALL, BuildingsOtherAtrributes::TROOPCAPACITY);
}

int TrainingGroundsModel::GetTrainCapacity() const {
    return Troops::MaxInBarracks();
}

UnitType TrainingGroundsModel::GetUnitType() const {
    return UnitType::REGULAR;
}

const AbstractTroopsModel::Units& GuardianSanctuaryModel::GetUnitsForSelection() const {
    return Design().unitsData->traps;
}

int GuardianSanctuaryModel::GetOwnedUnitsAmount() const {
    return Troops::TrapsInBarracks();
}

int GuardianSanctuaryModel::GetOwnCapacity() const {
    return AbstractTroopsModel::GetOwnCapacity(BuildingId::BLDWALL, BuildingsOtherAtrributes::TRAPCAPACITY);
}

int GuardianSanctuaryModel::GetTrainCapacity() const {
    // Here the limit is the room left, never below zero: capacity 500 with 450 traps allows 50,
    // and with 520 it allows none.
    return std::max(0, GetOwnCapacity() - GetOwnedUnitsAmount());
}

UnitType GuardianSanctuaryModel::GetUnitType() const {
    return UnitType::TRAP;
}

}  // namespace tidecrown
