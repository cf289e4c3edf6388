/*
 * Keeps the game's time: frame values that move only when a frame begins, and wall clocks that are
 * read live or, when simulated, advance with the frames. BeginFrame must run once per frame before
 * the frame values are read. The frame values are plain data for one thread, while the
 * simulation's values are atomic.
 */
#include "base/clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace base {
namespace {

struct FrameTimes {
    double time = 0;
    double before = 0;  // the frame before's
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    std::int64_t count = 0;
};

FrameTimes frame;

// Other threads read the wall clocks.
std::atomic<bool> simulated = false;
std::atomic<double> simulatedRealTime = 0;
std::atomic<double> simulatedUtcOrigin = 0;

template <class SystemClock>
double SecondsOf() {
    return std::chrono::duration<double>(SystemClock::now().time_since_epoch()).count();
}

const double START = SecondsOf<std::chrono::steady_clock>();

}  // namespace

double Clock::Time() {
    return frame.time;
}

// With a step of 0.5 and a time of 1.3, floor(2.6) is 2 and the result is 1.0. A step of zero or
// less gives the unrounded time.
double Clock::LastStep(double step) {
    return step > 0 ? std::floor(frame.time / step) * step : frame.time;
}

bool Clock::Stepped(double step) {
    // From 0.9 to 1.1 with a step of 0.5 the floors are 1 and 2, so a step was passed.
    return step <= 0 || std::floor(frame.time / step) != std::floor(frame.before / step);
}

float Clock::DeltaTime() {
    return frame.delta;
}

float Clock::UnscaledDeltaTime() {
    return frame.unscaledDelta;
}

double Clock::RealTime() {
    return simulated ? simulatedRealTime.load() : SecondsOf<std::chrono::steady_clock>() - START;
}

double Clock::UtcNow() {
    return simulated ? simulatedUtcOrigin + simulatedRealTime : SecondsOf<std::chrono::system_clock>();
}

std::int64_t Clock::FrameCount() {
    return frame.count;
}

float Clock::TimeScale() {
    return frame.scale;
}

void Clock::SetTimeScale(float scale) {
    // Negative values and NaN both fail the comparison and become 0, which stops game time.
    frame.scale = scale > 0 ? scale : 0;
}

void Clock::BeginFrame(double realDelta) {
    ++frame.count;
    frame.unscaledDelta = static_cast<float>(realDelta);
    frame.delta = frame.unscaledDelta * frame.scale;
    // Saved before the time advances, because Stepped compares the two.
    frame.before = frame.time;
    frame.time += realDelta * frame.scale;
    if (simulated) {
        simulatedRealTime = simulatedRealTime + realDelta;
    }
}

void Clock::Simulate(double utcNow) {
    // Chosen so that UtcNow gives utcNow at once: with 5 simulated seconds gone and utcNow 1000,
    // the origin is 995. It is stored before the flag, so a thread that sees the flag also finds
    // the origin.
    simulatedUtcOrigin = utcNow - simulatedRealTime;
    simulated = true;
}

bool Clock::IsSimulated() {
    return simulated;
}

void Clock::Reset() {
    frame = {};
    simulated = false;
    simulatedRealTime = 0;
}

}  // namespace base
