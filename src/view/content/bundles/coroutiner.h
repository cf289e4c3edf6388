#pragma once

#include <optional>
#include <vector>

#include "base/event.h"
#include "base/task.h"

namespace tidecrown::AssetBundles {

/// A task that can be handed to a runner, and named again to stop it.
class Routine final : public base::Object {
public:
    explicit Routine(base::Task task) : _task(std::move(task)) {}

private:
    friend class DefaultCoroutiner;

    std::optional<base::Task> _task;  // until it is started
    base::TaskHandle _handle;
};

struct CoroutineStoppedEventArgs {
    base::Ref<Routine> Coroutine;
};

/// Runs the loaders' routines.
class ICoroutiner : public base::Object {
public:
    using CoroutineStopped = base::Event<ICoroutiner&, const CoroutineStoppedEventArgs&>;

    virtual void StartCoroutine(const base::Ref<Routine>& routine) = 0;
    virtual void StopCoroutine(const base::Ref<Routine>& routine) = 0;

    /// Not raised for a routine that ends by itself.
    CoroutineStopped OnCoroutineStopped;
};

/// The process's runner for downloads, which a restart of the game does not stop. Routines join and
/// leave between steps, so a completion callback may start or stop any of them.
class DefaultCoroutiner final : public ICoroutiner {
public:
    static DefaultCoroutiner& Instance();
    ~DefaultCoroutiner() override;

    /// An idle runner takes the routine's first step at once.
    void StartCoroutine(const base::Ref<Routine>& routine) override;
    /// A routine that has not joined yet is dropped without the event.
    void StopCoroutine(const base::Ref<Routine>& routine) override;

private:
    void TryRunMainCoroutine();
    static base::Task MainCoroutine(DefaultCoroutiner* runner);
    void Step();
    /// The routines that wait to join go to the end of the active ones, oldest first.
    void Join();

    base::TaskHolder _tasks;
    std::vector<base::Ref<Routine>> _activeCoroutines;
    std::vector<base::Ref<Routine>> _toAdd;
    std::vector<base::Ref<Routine>> _toRemove;
    bool _mainCoroutineRuns = false;
};

}  // namespace tidecrown::AssetBundles
