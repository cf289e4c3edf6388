#pragma once

namespace tidecrown {

/// For a moment after loading the screens stay deaf, so that no tap meant for the loading screen lands in play.
class InteractionDelay {
public:
    static void Start(float seconds);
    /// Runs only while a play state ticks, and gives the screens their input back at the end.
    static void CountDown(float deltaTime);
    /// Zero once the screens take taps.
    [[nodiscard]] static float SecondsLeft();
};

}  // namespace tidecrown
