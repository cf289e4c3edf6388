#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "base/ref.h"

namespace base {

namespace detail {
struct TaskRun;
}

/// What a task is waiting for. Made by the functions below.
struct Wait {
    enum class Kind { Frame, EndOfFrame, GameTime, RealTime, Condition, Soon };

    Kind kind = Kind::Frame;
    double until = 0;
    std::function<bool()> condition;
};

[[nodiscard]] Wait NextFrame();
[[nodiscard]] Wait EndOfFrame();
/// Game seconds follow the time scale. Both kinds wait one frame at least.
[[nodiscard]] Wait Seconds(double seconds);
[[nodiscard]] Wait RealSeconds(double seconds);
/// Asks at once, then once a frame.
[[nodiscard]] Wait Until(std::function<bool()> condition);
/// The next step of the tasks: at the start or at the end of a frame, whichever comes first.
[[nodiscard]] Wait Shortly();
/// Asks at once, then at the start and at the end of every frame: for what another thread finishes at any moment,
/// such as an answer that comes while a frame is drawn, which can then be taken before the frame ends.
[[nodiscard]] Wait AsSoonAs(std::function<bool()> condition);

/// A started task. Copies name the same task; an empty handle is not running.
class TaskHandle {
public:
    TaskHandle() = default;

    [[nodiscard]] bool IsRunning() const;
    /// A task that stops itself runs on to its next wait.
    void Stop() const;

    /// True once given a task, whether or not that has ended.
    explicit operator bool() const { return _run != nullptr; }
    bool operator==(const TaskHandle&) const = default;

private:
    friend class TaskHolder;
    std::shared_ptr<detail::TaskRun> _run;
};

/// A routine that runs across frames. It does nothing until a `TaskHolder` starts it or another
/// task awaits it. It can `co_await` a `Wait`, a `Task` (run nested, exceptions passed on) or a
/// `TaskHandle` (until that task ends).
///
/// Parameters go by value, and a coroutine lambda must not capture. A task that is a method of an
/// `Object` keeps that object in memory, and ends at its wait once the object is destroyed.
/// An exception that leaves the outermost task is logged.
class [[nodiscard]] Task {
public:
    class promise_type;
    using Coroutine = std::coroutine_handle<promise_type>;

    /// Suspends for the scheduler, unless there is nothing to wait for.
    struct Suspension {
        bool ready = false;
        promise_type* nested = nullptr;

        [[nodiscard]] bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const;
    };

    class promise_type {
    public:
        promise_type() = default;
        template <class Self, class... Args>
            requires std::derived_from<std::remove_cvref_t<Self>, Object>
        explicit promise_type(Self& self, Args&...) : _owner(const_cast<Object*>(static_cast<const Object*>(&self))) {}

        Task get_return_object() { return Task(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { _exception = std::current_exception(); }

        Suspension await_transform(Wait wait);
        Suspension await_transform(Task&& nested);
        Suspension await_transform(const TaskHandle& other);

    private:
        friend struct detail::TaskRun;
        friend struct Suspension;

        Ref<Object> _owner;
        detail::TaskRun* _run = nullptr;
        std::exception_ptr _exception;
    };

    Task(Task&& other) noexcept : _coroutine(std::exchange(other._coroutine, nullptr)) {}
    Task& operator=(Task&& other) noexcept;
    ~Task();

private:
    friend struct detail::TaskRun;
    explicit Task(Coroutine coroutine) : _coroutine(coroutine) {}

    Coroutine _coroutine;
};

/// Runs tasks, and stops them when it goes.
class TaskHolder {
public:
    TaskHolder() = default;
    TaskHolder(const TaskHolder&) = delete;
    TaskHolder& operator=(const TaskHolder&) = delete;
    ~TaskHolder() { StopAll(); }

    /// The first step runs inside this call.
    TaskHandle Start(Task task);
    void StopAll();

private:
    std::vector<TaskHandle> _tasks;
};

/// The frame loop's side of the tasks.
namespace tasks {
void StepFrame();
void StepEndOfFrame();
void StopEverything();
}  // namespace tasks

}  // namespace base
