#pragma once

#include "base/log.h"
#include "social/chat/chat_service_base_manager.h"

namespace tidecrown {

class ChatManager final : public ChatServiceBaseManager {
public:
    void AddMailNotification() { NotBuiltYet("ChatManager::AddMailNotification"); }
};

}  // namespace tidecrown
