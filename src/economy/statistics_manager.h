/*
 * Adds no state or methods to BaseManager, only a type.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class StatisticsManager final : public BaseManager {};

}  // namespace tidecrown
