#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class StoreManager final : public BaseManager {};

}  // namespace tidecrown
