#include "view/content/bundles/coroutiner.h"

#include <algorithm>

#include "base/globals.h"

namespace tidecrown::AssetBundles {
namespace {

bool Holds(const std::vector<base::Ref<Routine>>& routines, const base::Ref<Routine>& routine) {
    return std::ranges::find(routines, routine) != routines.end();
}

}  // namespace

DefaultCoroutiner& DefaultCoroutiner::Instance() {
    return base::Global<DefaultCoroutiner>();
}

DefaultCoroutiner::~DefaultCoroutiner() {
    // A routine that has not started holds its loader, which holds the routine.
    for (const auto* routines : {&_activeCoroutines, &_toAdd}) {
        for (const base::Ref<Routine>& routine : *routines) {
            routine->_task.reset();
        }
    }
}

void DefaultCoroutiner::StartCoroutine(const base::Ref<Routine>& routine) {
    if (!Holds(_activeCoroutines, routine)) {
        (_mainCoroutineRuns ? _toAdd : _activeCoroutines).push_back(routine);
    }
    TryRunMainCoroutine();
}

void DefaultCoroutiner::StopCoroutine(const base::Ref<Routine>& routine) {
    if (Holds(_activeCoroutines, routine)) {
        _toRemove.push_back(routine);
    } else if (std::erase(_toAdd, routine) > 0) {
        routine->_task.reset();
    }
}

void DefaultCoroutiner::TryRunMainCoroutine() {
    if (!_mainCoroutineRuns && !_activeCoroutines.empty()) {
        _mainCoroutineRuns = true;
        _tasks.Start(MainCoroutine(this));
    }
}

// Not a method, which would keep the runner from ever going: the runner stops it when it goes.
base::Task DefaultCoroutiner::MainCoroutine(DefaultCoroutiner* runner) {
    // At the end of a frame too, so that a download that a finished one starts goes out before the frame's pause.
    while (!runner->_activeCoroutines.empty() || !runner->_toAdd.empty()) {
        runner->Step();
        co_await base::Shortly();
    }
    runner->_mainCoroutineRuns = false;
}

// Once started, a routine is resumed by the frame loop like any other task. So a routine that another started
// since the last step, as a loader does its successor when it completes, joins first and takes its first step in
// this one, as it would had its starter been advanced in the step before.
void DefaultCoroutiner::Step() {
    Join();
    for (const base::Ref<Routine>& routine : _activeCoroutines) {
        if (std::optional<base::Task> task = std::exchange(routine->_task, std::nullopt)) {
            routine->_handle = _tasks.Start(std::move(*task));
        }
    }
    std::erase_if(_activeCoroutines, [](const base::Ref<Routine>& routine) { return !routine->_handle.IsRunning(); });
    Join();
    for (const base::Ref<Routine>& routine : std::exchange(_toRemove, {})) {
        std::erase(_activeCoroutines, routine);
        routine->_handle.Stop();
        OnCoroutineStopped.Raise(*this, {routine});
    }
}

void DefaultCoroutiner::Join() {
    for (base::Ref<Routine>& routine : std::exchange(_toAdd, {})) {
        _activeCoroutines.push_back(std::move(routine));
    }
}

}  // namespace tidecrown::AssetBundles
