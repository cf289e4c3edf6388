#include "model/economy/troops/troops.h"

#include "designdata/design_data_manager.h"
#include "designdata/tables/units_data.h"

namespace tidecrown {

base::Ref<UnitData> Troops::Unit(std::string_view code) {
    return Design().unitsData->GetUnitData(code);
}

}  // namespace tidecrown
