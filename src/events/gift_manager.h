#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class GiftManager final : public BaseManager {};

}  // namespace tidecrown
