#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class TimedRewardManager final : public BaseManager {};

}  // namespace tidecrown
