/*
 * Passes a pushed mail event on to the chat manager, ignoring its data.
 */
#include "model/social/chat/chat_handlers.h"

#include "model/game/game_manager.h"
#include "model/social/chat/chat_manager.h"

namespace tidecrown {

void YouGotMailActionHandler::Handle(const OnlineEventData& /*data*/) {
    Game().chat->AddMailNotification();
}

}  // namespace tidecrown
