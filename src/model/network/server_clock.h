#pragma once

namespace tidecrown {

/// The local copy of the server's clock, in seconds. Every answer sets it, the frames advance it, and it survives a
/// restart.
class ServerClock {
public:
    [[nodiscard]] static double Time();
    static void Set(double time);
    /// Also advances outside the play states, by the game's clock since the last write.
    [[nodiscard]] static double Approximate();
};

}  // namespace tidecrown
