#pragma once

#include "base/log.h"

namespace tidecrown {

/// What the player spends and earns, for tracking.
class EconomyTrackEvent {
public:
    /// A scout was paid for.
    static void OnScout() { NotBuiltYet("EconomyTrackEvent::OnScout"); }
};

}  // namespace tidecrown
