#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class RateAppManager final : public BaseManager {};

}  // namespace tidecrown
