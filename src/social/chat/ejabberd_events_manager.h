/*
 * Adds a separate manager type that inherits all its behaviour from the chat service base.
 */
#pragma once

#include "social/chat/chat_service_base_manager.h"

namespace tidecrown {

class EjabberdEventsManager final : public ChatServiceBaseManager {};

}  // namespace tidecrown
