/*
 * A final manager with nothing declared beyond its base class.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class ShortcutsManager final : public BaseManager {};

}  // namespace tidecrown
