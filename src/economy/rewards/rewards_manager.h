/*
 * Declares a final manager type with an empty body.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class RewardsManager final : public BaseManager {};

}  // namespace tidecrown
