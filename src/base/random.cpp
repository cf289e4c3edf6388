/*
 * Draws from one 64-bit Mersenne Twister per thread, seeded from std::random_device on first use,
 * so Seed affects only the calling thread.
 */
#include "base/random.h"

#include <random>

namespace base {
namespace {

std::mt19937_64& Generator() {
    thread_local std::mt19937_64 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    // The distribution includes both its bounds, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return max > min ? std::uniform_int_distribution<int>(min, max - 1)(Generator()) : min;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0, 1)(Generator());
}

}  // namespace base
