#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class KingdomManager final : public BaseManager {};

}  // namespace tidecrown
