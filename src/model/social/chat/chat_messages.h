#pragma once

#include <optional>
#include <string>

#include "model/network/events/online_event.h"

/// What clients send each other over the chat link.
namespace tidecrown {

NAMED_ENUM(PrivateChatMessageType, CHAT_MESSAGE, MAIL_NOTIFICATION);

/// One line, as its sender describes it.
struct ChatResponse {
    std::string date;  // whole seconds since 1970, in decimal
    std::optional<std::string> message;
    std::string fromName;
    std::string fromRoom;  // empty for a private line
    std::string fromUserId;
    std::string heroId;
    int location = -1;  // a tile
};
JSON_FIELDS(ChatResponse, date, message, fromName, fromRoom, fromUserId, heroId, location);

struct ChatMessageEventArgs : OnlineEventArgs {
    explicit ChatMessageEventArgs(const ChatResponse& line);
};
JSON_DERIVED_FIELDS(ChatMessageEventArgs, OnlineEventArgs);

struct MailNotificationData {
    MailNotificationData() = default;
    /// From the player.
    explicit MailNotificationData(std::string subject);

    std::string From;
    std::string Subject;
};
JSON_FIELDS(MailNotificationData, From, Subject);

/// Tells a mail's recipients to look into their inbox.
struct MailNotificationTrigger : OnlineEventArgs {
    explicit MailNotificationTrigger(const std::string& subject);
};
JSON_DERIVED_FIELDS(MailNotificationTrigger, OnlineEventArgs);

}  // namespace tidecrown
