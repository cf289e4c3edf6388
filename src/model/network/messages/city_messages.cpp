/*
 * Looks up a city raider's design data by its code and level.
 */
#include "model/network/messages/city_messages.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/map_data.h"

namespace tidecrown {

base::Ref<NPCInfo> NPCCityPointInfo::GetNPCData() const {
    return Design().npcData->GetNPCData(type, level);
}

}  // namespace tidecrown
