/*
 * Each handler reads the body of a pushed message as the type it expects and passes it to the
 * manager that owns that state. The handlers keep nothing themselves and reach the managers
 * through `Game()`.
 */
#include "model/events/event_handlers.h"

#include "base/log.h"
#include "model/events/game_event_manager.h"
#include "model/events/gift_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/event_bodies.h"
#include "model/network/messages/game_event_messages.h"

namespace tidecrown {

void EternalFlameExtinguishedActionHandler::Handle(const OnlineEventData& data) {
    Game().timedRewards->eternalFlame->OnFlameIsOut(data.GetMessageBody<ModifierValues>());
}

void TriggerQuestActionHandler::Handle(const OnlineEventData& data) {
    // The progress in the message is applied first, so it already counts when the two requests for
    // events and gifts go out.
    Game().gameEventManager->UpdateGameEventsProgress(data.GetMessageBody<GameEventProgressUpdateResponseData>());
    Game().gameEventManager->RequestGameEventsProgress(false);
    Game().giftManager->UpdateGifts(false);
}

void EventsRewardsChangedActionHandler::Handle(const OnlineEventData& data) {
    base::Log::Info("<color=green> Events Rewards Changed</color> The action was handed");
    Game().gameEventManager->UpdateGameEventsRewards(
        data.GetMessageBody<GameEventsRewardsChangedResponseData>({"rewards_data"}));
}

}  // namespace tidecrown
