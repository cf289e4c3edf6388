/*
 * A final manager type, with everything inherited from BaseManager.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class ConsumableManager final : public BaseManager {};

}  // namespace tidecrown
