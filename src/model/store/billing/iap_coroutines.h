#pragma once

#include "base/task.h"

namespace tidecrown {

/// Runs the purchase routines. Unlike the game's own runner, a restart does not stop them.
class IAPCoroutines {
public:
    static IAPCoroutines& Instance();

    base::TaskHandle StartCoroutine(base::Task routine) { return _behaviour.Start(std::move(routine)); }

private:
    base::TaskHolder _behaviour;
};

}  // namespace tidecrown
