#pragma once

#include "base/event.h"
#include "base/log.h"
#include "social/chat/chat_service_base_manager.h"

namespace tidecrown {

class ChatManager final : public ChatServiceBaseManager {
public:
    void AddMailNotification() { NotBuiltYet("ChatManager::AddMailNotification"); }
    [[nodiscard]] int UndreaMessages() const {
        NotBuiltYet("ChatManager::UndreaMessages");
        return 0;
    }

    base::Event<> OnPrivateMessageEvent;
    base::Event<> OnCoversationRead;
};

}  // namespace tidecrown
