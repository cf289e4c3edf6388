/*
 * Keeps the queue of troops chosen for healing and derives its resource cost, time and instant
 * price. Each queue change runs UpdateCost and then PublishPrices, in that order, because the
 * second hands out what the first computed. A change in the units context also triggers
 * UpdateCost.
 */
#include "view/screens/city/troops/hospital_model.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hc_intervals_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/units_context.h"

namespace tidecrown {

HospitalModel::HospitalModel() : unitsContext(base::Make<UnitsContext>(true, true)) {}

void HospitalModel::Init() {
    unitsContext->contextModifiedEvent.Add(this, &HospitalModel::UpdateCost);
    BasePriceModel::Init();
}

void HospitalModel::OnDestroy() {
    BasePriceModel::OnDestroy();
    unitsContext->contextModifiedEvent.Remove(this, &HospitalModel::UpdateCost);
}

// Recomputes first, despite being const, because the price depends on the resources held, which
// can change while the queue stays the same.
int HospitalModel::GetInstantAmount() const {
    const_cast<HospitalModel*>(this)->UpdateCost();
    return TroopsInstantHealCost;
}

int HospitalModel::GetQueuedCount(std::string_view code) const {
    return troopsQueue.ValueOr(code);
}

int HospitalModel::GetQueuedCount() const {
    int total = 0;
    for (const auto& [code, count] : troopsQueue) {
        total += count;
    }
    return total;
}

void HospitalModel::ClearTroopsQueue() {
    troopsQueue.clear();
    UpdateCost();
    PublishPrices();
}

// The queue holds positive counts only: setting a code to 5 and then to 0 removes its entry.
void HospitalModel::SetTroopsQueue(const std::string& code, int value) {
    if (value > 0) {
        troopsQueue[code] = value;
    } else if (troopsQueue.contains(code)) {
        troopsQueue.erase(code);
    }
    UpdateCost();
    PublishPrices();
}

void HospitalModel::UpdateCost() {
    ResourceAmounts cost;
    float time = 0;
    unitsContext->SetGeneralStatus();
    for (const auto& [code, count] : troopsQueue) {
        const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code);
        if (!unit) {
            continue;
        }
        // The unit must be set before GetFinalValue is asked. Ten units at a final value of 3 and
        // five at 4 add up to 50 of that resource.
        unitsContext->SetUnit(unit);
        for (const auto& [resource, designPrice] : unit->heal_resource_requirements) {
            cost[resource] += count * unitsContext->GetFinalValue(UnitsContext::heal_troop_resources, resource);
        }
        time += static_cast<float>(unit->heal_time * count);
    }
    TroopsHealCost = std::move(cost);
    TroopsHealTime = time;
    // No missing resources means an empty set, so the time alone sets the price.
    TroopsInstantHealCost =
        HCCalc::_(time, Game().resources->CalculateMissingRes(TroopsHealCost).value_or(ResourceAmounts{}));
}

void HospitalModel::PublishPrices() {
    for (const char* type : RSS::RESOURCE_TYPES) {
        if (TroopsHealCost.contains(type)) {
            SetPriceDelegate(type, TroopsHealCost.at(type));
        } else if (std::string_view(type) == RSS::HARD_CURRENCY) {
            SetPriceDelegate(type, TroopsInstantHealCost);
        } else {
            // Zero clears a price left from an earlier queue.
            SetPriceDelegate(type, 0);
        }
    }
}

// One known unit of tier 2 or higher makes this false; an empty queue gives true.
bool HospitalModel::IsInstantHeal() const {
    for (const auto& [code, count] : troopsQueue) {
        const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code);
        if (unit && unit->tier >= 2) {
            return false;
        }
    }
    return true;
}

void HospitalModel::TryTroopsUpdate() {
    OnTroopsCountChanged.Raise();
}

bool HospitalModel::TroopsEnoughRSSToHeal() const {
    return !Game().resources->CalculateMissingRes(Prices());
}

bool HospitalModel::TroopsEnoughHCToHeal() const {
    return TroopsInstantHealCost <= RSS::CurHC();
}

}  // namespace tidecrown
