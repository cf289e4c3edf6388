/*
 * A final, empty extension of BaseManager with its own type.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class TimersManager final : public BaseManager {};

}  // namespace tidecrown
