/*
 * Adds private conversations and a mail signal to the shared chat connection. Conversations are
 * held by reference in an ordered map, each with its own unread counter, and listeners follow
 * changes through events that carry no data.
 */
#pragma once

#include "base/event.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "social/chat/chat_service_base_manager.h"

namespace tidecrown {

class PrivateChatConversation final : public base::Object {
public:
    int UnreadMessages = 0;
};

class ChatManager final : public ChatServiceBaseManager {
public:
    // Only raises the event and changes no counter, so a listener that shows a number must get it
    // elsewhere.
    void AddMailNotification() { OnMailNotificationReceived.Raise(); }
    [[nodiscard]] int UndreaMessages() const {
        NotBuiltYet("ChatManager::UndreaMessages");
        return 0;
    }
    void SendMailNotificationTrigger(const std::string& /*userId*/, const std::string& /*subject*/) {
        NotBuiltYet("ChatManager::SendMailNotificationTrigger");
    }
    void SendClanMailNotificationTrigger(const std::string& /*subject*/) {
        NotBuiltYet("ChatManager::SendClanMailNotificationTrigger");
    }

    base::OrderedMap<std::string, base::Ref<PrivateChatConversation>> PrivateChatMessages;
    base::Event<> OnMailNotificationReceived;
    base::Event<> OnPrivateMessageEvent;
    base::Event<> OnCoversationRead;
};

}  // namespace tidecrown
