/*
 * Looks units up in the design data, out of line to keep its headers out of troops.h.
 */
#include "model/economy/troops/troops.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/units_data.h"

namespace tidecrown {

base::Ref<UnitData> Troops::Unit(std::string_view code) {
    return Design().unitsData->GetUnitData(code);
}

}  // namespace tidecrown
