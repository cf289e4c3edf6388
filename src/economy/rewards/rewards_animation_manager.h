/*
 * A BaseManager subclass, closed to derivation and without additions.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class RewardsAnimationManager final : public BaseManager {};

}  // namespace tidecrown
