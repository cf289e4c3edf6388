#pragma once

#include "model/network/player_state_changes.h"

namespace tidecrown {

/// Applies answers and pushed timers to the resources, modifiers, timers and troops.
class EconomyStateChanges final : public PlayerStateChanges {
public:
    void Apply(const ResponseCapabilities& answer) override;
    void TimerPushed(const TimerData& timer) override;
    void TimerSpedUp(std::string_view timerId, double newEnd) override;
};

}  // namespace tidecrown
