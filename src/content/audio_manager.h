/*
 * Declares a final manager that adds nothing to its base class.
 */
#pragma once

#include "core/base_manager.h"

namespace tidecrown {

class AudioManager final : public BaseManager {};

}  // namespace tidecrown
