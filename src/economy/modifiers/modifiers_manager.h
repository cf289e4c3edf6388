/*
 * Derives a final manager from BaseManager and adds no members.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class ModifiersManager final : public BaseManager {};

}  // namespace tidecrown
