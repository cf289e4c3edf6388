#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class FTUEManager final : public BaseManager {};

}  // namespace tidecrown
