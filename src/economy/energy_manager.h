/*
 * Gives BaseManager a final subclass without state of its own.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class EnergyManager final : public BaseManager {};

}  // namespace tidecrown
