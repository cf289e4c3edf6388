#pragma once

#include <string_view>

namespace tidecrown {

struct ResponseCapabilities;
struct TimerData;

/// What the server's answers and pushed timers change in the player's state, which the managers above the
/// connection keep. The program names the one that applies them when it makes the managers; without it, answers
/// change nothing.
class PlayerStateChanges {
public:
    virtual ~PlayerStateChanges() = default;

    /// Before the asker's `onSuccess`: the resources, the modifiers, a timer's start, cancel or end, and the troops
    /// that the answer carries.
    virtual void Apply(const ResponseCapabilities& /*answer*/) {}
    /// A timer that the server pushed, new or with a new end.
    virtual void TimerPushed(const TimerData& /*timer*/) {}
    /// An item moved a timer's end to `newEnd`, seconds on the server's clock.
    virtual void TimerSpedUp(std::string_view /*timerId*/, double /*newEnd*/) {}
};

}  // namespace tidecrown
