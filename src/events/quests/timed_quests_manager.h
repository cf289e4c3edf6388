#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class TimedQuestsManager final : public BaseManager {};

}  // namespace tidecrown
