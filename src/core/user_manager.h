/*
 * Declares a final BaseManager type that has no members itself.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class UserManager final : public BaseManager {};

}  // namespace tidecrown
