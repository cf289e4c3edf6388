#pragma once

#include <chrono>

/// The main thread's sleep between frames, which what another thread finishes cuts short: a task that waits for it
/// "as soon as" it is done then goes on when it comes, not when the next frame begins.
namespace base::tasks {

/// From any thread: something that a task may be waiting for as soon as it is done has been done.
void Wake();
/// Sleeps until then, or until woken; true when woken first. A wake that came since the last sleep ends this one at
/// once, so that none is missed.
bool SleepUntil(std::chrono::steady_clock::time_point until);
/// Steps only the tasks that wait for something as soon as it is done, between frames.
void StepSoon();

}  // namespace base::tasks
