/*
 * Takes what arrives on one chat link and hands on only what the game server sent. A body is
 * decoded, then sorted by type: a MESSAGE can do no more than announce new mail, and the other
 * types go to the online manager's update stack once the sender proves to be the server. A body
 * that can't be decoded or has no known type ends in a warning.
 */
#include "model/social/chat/ejabberd_events_manager.h"

#include <algorithm>

#include "base/log.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/game/helpers/utils.h"
#include "model/network/online_manager.h"
#include "model/social/chat/chat_manager.h"

namespace tidecrown {

void EjabberdEventsManager::OnRecieveMessage(const std::string& from, const std::string& body) {
    ChatServiceBaseManager::OnRecieveMessage(from, body);
    OnlineEventArgs event;
    try {
        event = base::json::Decode<OnlineEventArgs>(body);
    } catch (const base::json::Error& error) {
        return WarnUnreadable(error.what(), from, body);
    }
    const std::optional<OnlineEventType> type = event.ResponseType();
    if (!type) {
        return WarnUnreadable("unknown type", from, body);
    }
    if (type == OnlineEventType::MESSAGE) {
        // The rooms' chat reaches both links; a notice of new mail is addressed to this one.
        if (Utils::TryParse(event.data.subject, PrivateChatMessageType::CHAT_MESSAGE) ==
            PrivateChatMessageType::MAIL_NOTIFICATION) {
            Game().chat->AcceptMailNotice(from);
        }
        return;
    }
    // Checked only after chat has left, so ordinary players' messages don't fill the log with
    // warnings.
    if (!IsFromServer(from)) {
        return base::Log::Warning("Dropped an event from {}, who is not the server", base::LogExcerpt(from));
    }
    Game().online->AddUpdateToStack(std::move(event));
}

bool EjabberdEventsManager::IsFromServer(const std::string& from) const {
    const std::string server = GameSettings::Current().EventsSender(CustomName());
    // The server's nickname is reserved only in the game's own rooms.
    const auto speaksIn = [&](const auto& joined) { return IsFromOccupant(from, *joined.second, server); };
    // The server may write from its own account or as an occupant of a joined room; with no rooms
    // joined, only the account counts.
    return IsFromAccount(from, server) || std::ranges::any_of(ChatRooms(), speaksIn);
}

void EjabberdEventsManager::OnError(const std::string& error) {
    ChatServiceBaseManager::OnError(error);
    base::Log::Info("<color=red> [Chat NOTIFICATIONS SERVICE] Error: {}</color>", base::LogExcerpt(error));
}

}  // namespace tidecrown
