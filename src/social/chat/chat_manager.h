#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class ChatManager final : public BaseManager {};

}  // namespace tidecrown
