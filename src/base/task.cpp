/*
 * Runs coroutines across frames, each started task as a run with a stack of nested coroutines, of
 * which only the innermost is resumed. Start makes a run and drives it to its first wait; from
 * then on the step calls go over a shared list of runs and resume those whose wait is due. A
 * co_await reaches its run through await_transform, which records a wait, pushes a nested task or
 * lets the coroutine go straight on. Stopping destroys the frames only while the run is not
 * executing, so a stop from inside just sets a flag.
 */
#include "base/task.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "base/clock.h"
#include "base/log.h"
#include "base/wake.h"

namespace base {

/// A started task with the tasks nested in it.
struct detail::TaskRun : std::enable_shared_from_this<TaskRun> {
    explicit TaskRun(Task task) : _root(std::move(task)) { Push(_root); }

    [[nodiscard]] bool IsRunning() const { return !_stopped; }

    // The run must be set before the coroutine is first resumed, since its own awaits go through
    // that pointer. The stack holds bare handles and destroys nothing.
    Task::promise_type* Push(Task& task) {
        task._coroutine.promise()._run = this;
        _stack.push_back(task._coroutine);
        return &task._coroutine.promise();
    }

    void WaitFor(Wait wait) {
        _wait = std::move(wait);
        _waitFrame = Clock::FrameCount();
        _waiting = true;
    }

    void Stop() {
        _stopped = true;
        // A coroutine may be destroyed only while suspended. During execution the flag is enough,
        // as Resume and Step call Stop again once they have finished.
        if (!_executing) {
            const auto self = shared_from_this();  // the frames may hold the last handle
            // The members are emptied before any frame goes, so a destructor that calls Stop again
            // finds nothing to destroy twice. The locals go in reverse order: frames, then the
            // condition, then the hold on this run.
            _stack.clear();
            const Wait wait = std::exchange(_wait, {});
            const Task root = std::move(_root);
        }
    }

    /// Runs to the next wait or the end.
    void Resume() {
        _executing = true;
        _waiting = false;
        std::exception_ptr failure;
        // Awaiting a nested task suspends without setting _waiting, so the loop goes on with the
        // new top. When that ends it is popped, and the task awaiting it resumes in the same step.
        while (!_waiting && !_stack.empty()) {
            const Task::Coroutine innermost = _stack.back();
            innermost.resume();
            if (innermost.done()) {
                // Overwritten by each frame that ends, so with an empty stack it is the root's
                // exception, and null if an outer task caught the nested one.
                failure = innermost.promise()._exception;
                _stack.pop_back();
            }
        }
        _executing = false;

        const bool ended = _stack.empty();
        if (ended || _stopped) {
            Stop();
        }
        if (ended && failure) {
            CatchAndLog([&] { std::rethrow_exception(failure); });
        }
    }

    void Step(bool endOfFrame, bool onlySoon = false) {
        if (_stopped || _executing || (onlySoon && (!_waiting || _wait.kind != Wait::Kind::Soon))) {
            return;
        }
        bool due = false;
        _executing = true;  // a condition may stop its own task
        try {
            // Owners come first, so that a condition is not asked once an object it may use is
            // destroyed.
            _stopped |= HasLostAnOwner();
            due = !_stopped && IsDue(endOfFrame);
        } catch (...) {
            _stopped = true;
            Log::CurrentException();
        }
        _executing = false;

        if (_stopped) {
            Stop();
        } else if (due) {
            Resume();
        }
    }

private:
    [[nodiscard]] bool HasLostAnOwner() const {
        // Looks at every level: an outer method whose object is destroyed ends the run even while
        // an inner task waits.
        return std::ranges::any_of(_stack, [](Task::Coroutine coroutine) {
            const Ref<Object>& owner = coroutine.promise()._owner;
            return owner && !owner.IsAlive();
        });
    }

    [[nodiscard]] bool IsDue(bool endOfFrame) const {
        if (_wait.kind == Wait::Kind::Soon) {
            return !_wait.condition || _wait.condition();
        }
        if (endOfFrame || _wait.kind == Wait::Kind::EndOfFrame) {
            return endOfFrame && _wait.kind == Wait::Kind::EndOfFrame;
        }
        // A wait begun in frame 10 is due in frame 11 at the earliest, even if its time is already
        // up.
        if (_waitFrame == Clock::FrameCount()) {
            return false;
        }
        switch (_wait.kind) {
            case Wait::Kind::GameTime:
                return Clock::Time() >= _wait.until;
            case Wait::Kind::RealTime:
                return Clock::RealTime() >= _wait.until;
            case Wait::Kind::Condition:
                return _wait.condition();
            default:
                return true;
        }
    }

    Task _root;
    std::vector<Task::Coroutine> _stack;  // each nested frame is owned by the one before it
    Wait _wait;
    std::int64_t _waitFrame = 0;
    bool _waiting = false;
    bool _executing = false;
    bool _stopped = false;
};

namespace {

using Runs = std::vector<std::shared_ptr<detail::TaskRun>>;

/// In starting order. Never destroyed, since static holders stop their tasks while the process ends.
Runs& AllRuns() {
    static auto* runs = new Runs;
    return *runs;
}

void StepAll(bool endOfFrame, bool onlySoon = false) {
    // Goes over a copy, because a resumed task may start others and so grow the list. Those are
    // first stepped in the next pass.
    for (const auto& run : Runs(AllRuns())) {
        run->Step(endOfFrame, onlySoon);
    }
    std::erase_if(AllRuns(), [](const auto& run) { return !run->IsRunning(); });
}

/// The main thread's sleep between frames, which other threads may cut short.
struct Sleep {
    std::mutex mutex;
    std::condition_variable woken;
    bool wakeWanted = false;
};

Sleep& MainSleep() {
    static auto* sleep = new Sleep;
    return *sleep;
}

}  // namespace

Wait NextFrame() {
    return {.kind = Wait::Kind::Frame};
}

Wait EndOfFrame() {
    return {.kind = Wait::Kind::EndOfFrame};
}

Wait Seconds(double seconds) {
    // The deadline is fixed when the wait is made, not when it is awaited: Seconds(2) made at time
    // 10 is due from 12 on.
    return {.kind = Wait::Kind::GameTime, .until = Clock::Time() + seconds};
}

Wait RealSeconds(double seconds) {
    return {.kind = Wait::Kind::RealTime, .until = Clock::RealTime() + seconds};
}

Wait Until(std::function<bool()> condition) {
    return {.kind = Wait::Kind::Condition, .condition = std::move(condition)};
}

Wait Shortly() {
    return {.kind = Wait::Kind::Soon};
}

Wait AsSoonAs(std::function<bool()> condition) {
    return {.kind = Wait::Kind::Soon, .condition = std::move(condition)};
}

bool TaskHandle::IsRunning() const {
    return _run && _run->IsRunning();
}

void TaskHandle::Stop() const {
    if (_run) {
        _run->Stop();
    }
}

void Task::Suspension::await_resume() const {
    // The awaiting task resumes only after the nested one has ended, and the nested frame still
    // exists here, so its exception can be read and rethrown into the awaiting task.
    if (nested && nested->_exception) {
        std::rethrow_exception(nested->_exception);
    }
}

Task::Suspension Task::promise_type::await_transform(Wait wait) {
    // An exception from this first call surfaces inside the coroutine, which can catch it; one
    // thrown at a later check in Step ends the task. Shortly has no condition and so is never
    // ready at once.
    if ((wait.kind == Wait::Kind::Condition || wait.kind == Wait::Kind::Soon) && wait.condition && wait.condition()) {
        return {.ready = true};
    }
    _run->WaitFor(std::move(wait));
    return {};
}

Task::Suspension Task::promise_type::await_transform(Task&& nested) {
    return {.nested = _run->Push(nested)};
}

Task::Suspension Task::promise_type::await_transform(const TaskHandle& other) {
    // Also goes on when the other task was stopped or failed; its exception is not passed on.
    return await_transform(Until([other] { return !other.IsRunning(); }));
}

Task& Task::operator=(Task&& other) noexcept {
    // The former coroutine moves into the other task and is destroyed along with that.
    std::swap(_coroutine, other._coroutine);
    return *this;
}

Task::~Task() {
    if (_coroutine) {
        _coroutine.destroy();
    }
}

TaskHandle TaskHolder::Start(Task task) {
    TaskHandle handle;
    handle._run = std::make_shared<detail::TaskRun>(std::move(task));
    std::erase_if(_tasks, [](const TaskHandle& other) { return !other.IsRunning(); });
    // Both lists must know the run before its first step, so that code in that step can already
    // stop it through this holder.
    _tasks.push_back(handle);
    AllRuns().push_back(handle._run);
    handle._run->Resume();  // may destroy this holder
    return handle;
}

void TaskHolder::StopAll() {
    // The list is taken out first, so destructors that run during a stop may change _tasks without
    // upsetting this loop.
    for (const TaskHandle& task : std::exchange(_tasks, {})) {
        task.Stop();
    }
}

void tasks::StepFrame() {
    StepAll(false);
}

void tasks::StepEndOfFrame() {
    StepAll(true);
}

void tasks::StepSoon() {
    StepAll(false, true);
}

void tasks::Wake() {
    Sleep& sleep = MainSleep();
    {
        const std::scoped_lock lock(sleep.mutex);
        sleep.wakeWanted = true;
    }
    sleep.woken.notify_one();
}

bool tasks::SleepUntil(std::chrono::steady_clock::time_point until) {
    Sleep& sleep = MainSleep();
    std::unique_lock lock(sleep.mutex);
    // Several wakes before one sleep count as one, since the flag is cleared below. The predicate
    // also sends a spurious wakeup back to sleep.
    const bool woken = sleep.woken.wait_until(lock, until, [&sleep] { return sleep.wakeWanted; });
    sleep.wakeWanted = false;
    return woken;
}

void tasks::StopEverything() {
    for (const auto& run : std::exchange(AllRuns(), {})) {
        run->Stop();
    }
}

}  // namespace base
