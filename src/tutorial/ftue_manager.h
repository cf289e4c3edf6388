#pragma once

#include <set>
#include <string>
#include <string_view>

#include "base/event.h"
#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class FTUEBaseStep;

class FTUEManager final : public BaseManager {
public:
    void Init() { NotBuiltYet("FTUEManager::Init"); }
    [[nodiscard]] base::Ref<FTUEBaseStep> CurrentNode() const {
        NotBuiltYet("FTUEManager::CurrentNode");
        return nullptr;
    }

    /// A lock keeps the player from one kind of input.
    [[nodiscard]] bool IsLocked(std::string_view lockType) const { return _locks.contains(lockType); }
    [[nodiscard]] bool IsNotLocked(std::string_view lockType) const { return !IsLocked(lockType); }
    void AddLock(std::string_view lockType) {
        base::Log::Info("[FTUE] Added lock: {}", lockType);
        _locks.emplace(lockType);
    }
    void RemoveLock(std::string_view lockType) {
        _locks.erase(std::string(lockType));
        base::Log::Info("[FTUE] Removed lock: {}", lockType);
    }

    base::Event<> OnDisableFTUE;
    /// A step has just succeeded, and the steps after it are prepared.
    base::Event<const base::Ref<FTUEBaseStep>&> OnTutorialTrack;

private:
    std::set<std::string, std::less<>> _locks;
};

}  // namespace tidecrown
