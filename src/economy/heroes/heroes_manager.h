/*
 * Declares a memberless final manager on top of BaseManager.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class HeroesManager final : public BaseManager {};

}  // namespace tidecrown
