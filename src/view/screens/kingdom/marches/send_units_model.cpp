/*
 * Holds the choice of troops for one fleet as a table from unit code to count, and answers the
 * screen's questions about it. SetTroops stores a count as given; FitSelectionToCity is the step
 * that holds the table to the barracks and to maxCapacity. Whether traps count follows UseTraps,
 * which has to be set before the offer is read.
 */
#include "view/screens/kingdom/marches/send_units_model.h"

#include <algorithm>

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/modifiers/building_context.h"
#include "model/economy/troops/troops.h"
#include "model/kingdom/marches/units_context.h"

namespace tidecrown {

SendUnitsModel::SendUnitsModel()
    : unitsContext(base::Make<UnitsContext>(false, true)), buildingContext(base::Make<BuildingContext>(true, true)) {}

// Both contexts are made in the constructor and ended here, so a reference kept to either must not
// be used once the model is gone.
SendUnitsModel::~SendUnitsModel() {
    unitsContext->Destroy();
    buildingContext->Destroy();
}

int SendUnitsModel::GetSelectedTroopsCount() const {
    return CountTroops(selectedTroops);
}

int SendUnitsModel::GetSelectedTroopsCount(std::string_view code) const {
    return selectedTroops.ValueOr(code);
}

void SendUnitsModel::SetTroops(const std::string& code, int count) {
    if (count <= 0) {
        RemoveTroop(code);
    } else {
        selectedTroops[code] = count;
    }
}

void SendUnitsModel::RemoveTroop(std::string_view code) {
    selectedTroops.erase(code);
}

// The table is walked in its own order and the room shrinks as it goes, so later kinds lose first.
// With a capacity of 100, 80 and 50 chosen, and 60 and 70 in the barracks, the first keeps 60, the
// second gets the remaining 40, and the result is true.
bool SendUnitsModel::FitSelectionToCity() {
    bool changed = false;
    int room = std::max(maxCapacity, 0);
    TroopTable fitted;
    for (const auto& [code, count] : selectedTroops) {
        const int kept = std::min({count, Troops::InBarracks(code), room});
        changed = changed || kept != count;
        // A negative amount must not add room for the kinds that follow.
        room -= std::max(kept, 0);
        if (kept > 0) {
            fitted[code] = kept;
        }
    }
    selectedTroops = std::move(fitted);
    return changed;
}

bool SendUnitsModel::HasTroopsForSelection() const {
    return Troops::UnitsInBarracks() > 0 || (UseTraps && Troops::TrapsInBarracks() > 0);
}

int SendUnitsModel::GetAvailableTroopsAmount() const {
    return Troops::UnitsInBarracks() + (UseTraps ? Troops::TrapsInBarracks() : 0);
}

std::vector<base::Ref<UnitData>> SendUnitsModel::GetTroopsForSelection() const {
    std::vector<base::Ref<UnitData>> kinds;
    for (const auto& [code, unit] : Design().unitsData->troops) {
        kinds.push_back(unit);
    }
    if (UseTraps) {
        for (const auto& [code, trap] : Design().unitsData->traps) {
            kinds.push_back(trap);
        }
    }
    // Kinds that compare as equal keep the order in which they were collected, so the offer does
    // not shuffle between calls.
    std::ranges::stable_sort(kinds, [](const base::Ref<UnitData>& a, const base::Ref<UnitData>& b) {
        return TroopsManager::CompareMarchUnits(*a, *b) < 0;
    });
    return kinds;
}

int SendUnitsModel::GetLoadCapacity() const {
    int load = 0;
    for (const auto& [code, count] : selectedTroops) {
        if (const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code)) {
            // One context serves all kinds, so it must be pointed at the unit before its load is
            // read. The load becomes a whole number per unit, before it is multiplied by the
            // count.
            unitsContext->SetUnit(unit);
            load += base::ToInt(unitsContext->GetFinalValue(UnitsContext::load)) * count;
        }
    }
    return load;
}

}  // namespace tidecrown
