/*
 * Adds a distinct final type to BaseManager, with no members.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class InputController final : public BaseManager {};

}  // namespace tidecrown
