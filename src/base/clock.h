#pragma once

#include <cstdint>

namespace base {

/// Every reading of time in the game. All values are seconds.
class Clock {
public:
    /// Game time at the start of this frame; follows the time scale.
    static double Time();
    static float DeltaTime();
    /// The last multiple of `step` seconds of game time that this frame has reached: what moves in steps of that
    /// length is shown as it was then, so that all such motion changes in the same frames.
    static double LastStep(double step);
    /// Whether this frame reached a multiple of `step` seconds of game time that the frame before had not.
    static bool Stepped(double step);
    static float UnscaledDeltaTime();
    /// Since the application started, read now.
    static double RealTime();
    /// The device's clock: since 1970, UTC.
    static double UtcNow();
    static std::int64_t FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);

    /// Starts a frame that follows the last one by `realDelta`.
    static void BeginFrame(double realDelta);

    /// From now on real time and the device's clock move only with `BeginFrame`.
    static void Simulate(double utcNow);
    static bool IsSimulated();
    /// Back to the system's clock, at frame 0.
    static void Reset();
};

}  // namespace base
