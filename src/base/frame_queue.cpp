/*
 * Collects work under a mutex and runs it in batches on the thread that drains.
 */
#include "base/frame_queue.h"

#include <mutex>
#include <vector>

#include "base/clock.h"
#include "base/log.h"
#include "base/task.h"

namespace base {
namespace {

std::mutex mutex;
std::vector<std::function<void()>> posted;

// Swaps the batch out so that work runs, and is destroyed, without the lock: it may call `Post`,
// and what it posts waits for the next drain.
std::vector<std::function<void()>> TakeAll() {
    const std::scoped_lock lock(mutex);
    return std::exchange(posted, {});
}

}  // namespace

void FrameQueue::Post(std::function<void()> work) {
    const std::scoped_lock lock(mutex);
    posted.push_back(std::move(work));
}

void FrameQueue::Drain() {
    for (const auto& work : TakeAll()) {
        CatchAndLog(work);
    }
}

void FrameQueue::Clear() {
    TakeAll();
}

void RunBareFrame(double realDelta) {
    Clock::BeginFrame(realDelta);
    FrameQueue::Drain();
    tasks::StepFrame();
    tasks::StepEndOfFrame();
    ReleaseDeferredObjects();
}

}  // namespace base
