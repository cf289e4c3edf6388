#pragma once

#include "base/event.h"

namespace tidecrown {

/// Raised by the interface's input in every frame in which the primary pointer went down or up: the player is there.
/// Nothing raises it in a program without an interface.
[[nodiscard]] base::Event<>& InputActivity();

}  // namespace tidecrown
