/*
 * Wraps what one client sends another in an event of type MESSAGE, whose data holds the kind of
 * message and then its body as JSON.
 */
#include "model/social/chat/chat_messages.h"

#include "model/game/game_manager.h"
#include "model/game/user_manager.h"

namespace tidecrown {
namespace {

template <class Body>
OnlineEventArgs Envelope(PrivateChatMessageType subject, const Body& body) {
    return {.type = base::EnumName(OnlineEventType::MESSAGE),
            .data = {base::EnumName(subject), base::json::Encode(body)}};
}

}  // namespace

ChatMessageEventArgs::ChatMessageEventArgs(const ChatResponse& line)
    : OnlineEventArgs(Envelope(PrivateChatMessageType::CHAT_MESSAGE, line)) {}

// Reads the player's name when the notice is made, so the user manager must exist by then.
MailNotificationData::MailNotificationData(std::string subject)
    : From(Game().user->GetFullName()), Subject(std::move(subject)) {}

MailNotificationTrigger::MailNotificationTrigger(const std::string& subject)
    : OnlineEventArgs(Envelope(PrivateChatMessageType::MAIL_NOTIFICATION, MailNotificationData(subject))) {}

}  // namespace tidecrown
