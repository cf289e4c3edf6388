/*
 * Defines a manager type that adds nothing to BaseManager.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class OnlineManager final : public BaseManager {};

}  // namespace tidecrown
