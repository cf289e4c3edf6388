#pragma once

#include <functional>

namespace base {

/// Hands work from any thread to the main thread, in order.
class FrameQueue {
public:
    static void Post(std::function<void()> work);
    /// Runs what was posted before this call; an exception is logged and the rest still runs.
    static void Drain();
    static void Clear();
};

/// One whole frame without an engine: the clock, posted work, tasks, deferred releases.
void RunBareFrame(double realDelta);

}  // namespace base
