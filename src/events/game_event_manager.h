#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class GameEventManager final : public BaseManager {};

}  // namespace tidecrown
