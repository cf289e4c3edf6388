/*
 * A final manager that so far consists only of BaseManager.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class CraftingManager final : public BaseManager {};

}  // namespace tidecrown
