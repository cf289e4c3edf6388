#pragma once

#include "base/event.h"
#include "base/task.h"

namespace tidecrown {

/// Runs the tasks of objects that are not part of a scene. A restart stops the ordinary tasks and
/// leaves the persistent ones running.
class CoroutineManager final : public base::Object {
public:
    static CoroutineManager& Instance();

    base::TaskHandle StartCoroutine(base::Task routine);
    void StopCoroutine(const base::TaskHandle& handle);
    void StopAllCoroutines();

    base::TaskHandle StartPersistantCoroutine(base::Task routine);
    void StopPersistantCoroutine(const base::TaskHandle& handle);

    base::Event<> OnAllRoutinesStopped;

private:
    base::TaskHolder _coroutinesHolder;
    base::TaskHolder _coroutinesHolderPersistant;
};

}  // namespace tidecrown
