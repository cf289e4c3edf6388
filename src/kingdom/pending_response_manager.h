#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class PendingResponseManager final : public BaseManager {};

}  // namespace tidecrown
