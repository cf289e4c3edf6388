/*
 * Spreads tasks over two holders, so that stopping all of them reaches the ordinary ones only. A
 * single task is stopped through its handle.
 */
#include "model/game/coroutine_manager.h"

#include "base/globals.h"

namespace tidecrown {

CoroutineManager& CoroutineManager::Instance() {
    return base::Global<CoroutineManager>();
}

base::TaskHandle CoroutineManager::StartCoroutine(base::Task routine) {
    return _coroutinesHolder.Start(std::move(routine));
}

void CoroutineManager::StopCoroutine(const base::TaskHandle& handle) {
    handle.Stop();
}

void CoroutineManager::StopAllCoroutines() {
    _coroutinesHolder.StopAll();
    // Raised last, so that a task started by a listener is not caught by this stop.
    OnAllRoutinesStopped.Raise();
}

base::TaskHandle CoroutineManager::StartPersistantCoroutine(base::Task routine) {
    return _coroutinesHolderPersistant.Start(std::move(routine));
}

void CoroutineManager::StopPersistantCoroutine(const base::TaskHandle& handle) {
    handle.Stop();
}

}  // namespace tidecrown
