/*
 * Keeps the tutorial's locks as a set of names, so a lock added twice is held once and one removal
 * frees it.
 */
#include "model/game/tutorial_state.h"

#include "base/log.h"

namespace tidecrown {

void TutorialState::AddLock(std::string_view lockType) {
    base::Log::Info("[FTUE] Added lock: {}", lockType);
    _locks.emplace(lockType);
}

void TutorialState::RemoveLock(std::string_view lockType) {
    if (const auto found = _locks.find(lockType); found != _locks.end()) {
        _locks.erase(found);
    }
    base::Log::Info("[FTUE] Removed lock: {}", lockType);
}

}  // namespace tidecrown
