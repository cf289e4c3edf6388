/*
 * Adds up troop tables, either as plain head counts or weighted by a per-unit figure from the
 * design data.
 */
#include "model/network/messages/troop_records.h"

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/units_data.h"

namespace tidecrown {

namespace {

int SumOverUnits(const TroopTable& troops, int UnitData::* perUnit) {
    double sum = 0;
    for (const auto& [code, count] : troops) {
        if (const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code)) {
            // The cast comes before the multiplication, so the product is a double: 50,000 units
            // at 50,000 each make 2,500,000,000, too much for a 32-bit `int`.
            sum += static_cast<double>(*unit.*perUnit) * count;
        }
    }
    return base::ToInt(sum);
}

}  // namespace

int CountTroops(const TroopTable& troops) {
    double sum = 0;
    for (const auto& [code, count] : troops) {
        sum += count;
    }
    return base::ToInt(sum);
}

int MarchingTroopsInfo::GetPower() const {
    return SumOverUnits(alive, &UnitData::power);
}

int MarchingTroopsInfo::GetUpkeep() const {
    return SumOverUnits(alive, &UnitData::upkeep);
}

}  // namespace tidecrown
