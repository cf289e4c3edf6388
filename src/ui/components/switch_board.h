#pragma once

#include <unordered_map>

#include "engine/scene/behaviour.h"

namespace tidecrown {

/// Behaviours that are all enabled or disabled by one switch. Each `Tag` makes a class of its own, so
/// that a board can be a `base::Global`.
template <class Tag>
class SwitchBoard {
public:
    /// The member takes the switch's present value.
    void Add(engine::Behaviour& member) {
        _members[&member] = &member;
        member.SetEnabled(_enabled);
    }
    void Remove(const engine::Behaviour& member) { _members.erase(&member); }

    void SetEnabled(bool enabled) {
        if (std::exchange(_enabled, enabled) == enabled) {
            return;
        }
        std::erase_if(_members, [](const auto& entry) { return !entry.second; });
        for (const auto& [address, member] : std::unordered_map(_members)) {
            if (member) {
                member->SetEnabled(enabled);
            }
        }
    }

private:
    std::unordered_map<const engine::Behaviour*, base::Weak<engine::Behaviour>> _members;
    bool _enabled = true;
};

}  // namespace tidecrown
