/*
 * Declares a manager that inherits BaseManager and extends nothing.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class TroopsManager final : public BaseManager {};

}  // namespace tidecrown
