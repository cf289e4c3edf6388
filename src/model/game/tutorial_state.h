#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/event.h"
#include "model/game/base_manager.h"

namespace tidecrown {

/// What the rest of the game reads of the tutorial: the named locks by which its running steps freeze parts of the
/// game, and each step as it succeeds. The tutorial fills it.
class TutorialState : public BaseManager {
public:
    [[nodiscard]] bool IsLocked(std::string_view lockType) const { return _locks.contains(lockType); }
    [[nodiscard]] bool IsNotLocked(std::string_view lockType) const { return !IsLocked(lockType); }
    void AddLock(std::string_view lockType);
    void RemoveLock(std::string_view lockType);
    /// A step of the tutorial guides the player now, and its screens must stay as they are.
    [[nodiscard]] virtual bool HoldsTheScreens() const { return false; }

    /// A step has just succeeded. It carries the step's authored description, the kind of tutorial on its first
    /// line and the step's name on its last; none for a step that is no authored step.
    base::Event<const std::optional<std::string>&> OnStepSucceeded;
    /// The tutorial is switched off for this player for good.
    base::Event<> OnDisableFTUE;

private:
    std::set<std::string, std::less<>> _locks;
};

}  // namespace tidecrown
