/*
 * Turns pushed march messages into changes of the running timers and the troops. Each handler
 * reads a typed body from the event and passes it on to the manager concerned.
 */
#include "model/economy/army_handlers.h"

#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/event_bodies.h"

namespace tidecrown {

void MarchSpeedupActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<SpeedUpNotificationData>({"task_id", "new_eta"});
    // A speed-up for a timer that isn't held here is dropped.
    if (const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(body.task_id)) {
        timer->SetEndTime(body.new_eta);
    }
}

void MarchCancelActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<CancelMarchNotificationData>({"march_id", "_id", "name"});
    // The old march timer goes first, so that it doesn't run on beside the one made from the same
    // message.
    Game().timers->CancelTimer(body.march_id);
    Game().timers->CreateTimer(body);
}

void ReturnCompleteActionHandler::Handle(const OnlineEventData& data) {
    Game().troops->UpdateTroops(data.GetMessageBody<TroopsResponseData>().troops);
}

}  // namespace tidecrown
