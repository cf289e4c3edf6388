#pragma once

#include "social/chat/chat_service_base_manager.h"

namespace tidecrown {

class ChatManager final : public ChatServiceBaseManager {};

}  // namespace tidecrown
