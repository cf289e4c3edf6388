#include "model/network/messages/city_messages.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/map_data.h"
#include "model/economy/timers/timer_calv.h"

namespace tidecrown {
namespace {

struct CancelRoute {
    TimerType type;
    const char* service;
    const char* method;
};

constexpr CancelRoute CANCEL_ROUTES[] = {
    {TimerType::building_building, "buildingservice", "cancel"},
    {TimerType::research_research, "buildingservice", "research_cancel"},
    {TimerType::troops_train, "troopservice", "cancel"},
    {TimerType::troops_heal, "troopservice", "cancel_heal"},
    {TimerType::craft, "inventoryservice", "cancel"},
};

}  // namespace

UpgradeCancelRequestData::UpgradeCancelRequestData(base::Ref<TimerCalv> cancelledTimer)
    : timer(std::move(cancelledTimer)) {
    for (const CancelRoute& route : CANCEL_ROUTES) {
        if (route.type == timer->timerType()) {
            service = route.service;
            method = route.method;
        }
    }
}

base::Ref<NPCInfo> NPCCityPointInfo::GetNPCData() const {
    return Design().npcData->GetNPCData(type, level);
}

}  // namespace tidecrown
