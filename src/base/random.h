#pragma once

#include <cstdint>

namespace base {

/// The game's source of chance. Not for secrets.
class Random {
public:
    static void Seed(std::uint64_t seed);
    /// `max` is excluded; an empty range gives `min`.
    static int Range(int min, int max);
    static float Range(float min, float max);
    /// From 0 to 1.
    static float Value();
};

}  // namespace base
