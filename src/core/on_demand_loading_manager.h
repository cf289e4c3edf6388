/*
 * A final manager type whose whole behaviour comes from BaseManager.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class OnDemandLoadingManager final : public BaseManager {};

}  // namespace tidecrown
