#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.h"

namespace tidecrown {

/// Behaviours that are all enabled or disabled by one switch. Each `Tag` makes a class of its own, so
/// that a board can be a `base::Global`.
///
/// Every button of every row joins a board, so its members lie in one open table by address rather than a block
/// each.
template <class Tag>
class SwitchBoard {
public:
    /// The member takes the switch's present value.
    void Add(engine::Behaviour& member) {
        if ((_count + 1) * 2 > _slots.size()) {
            Grow();
        }
        Slot& slot = _slots[Place(&member)];
        if (!slot.key) {
            slot.key = &member;
            ++_count;
        }
        slot.member = &member;
        member.SetEnabled(_enabled);
    }
    void Remove(const engine::Behaviour& member) { Erase(&member); }

    void SetEnabled(bool enabled) {
        if (std::exchange(_enabled, enabled) == enabled) {
            return;
        }
        std::vector<const engine::Behaviour*> gone;
        std::vector<base::Weak<engine::Behaviour>> members;
        members.reserve(_count);
        for (const Slot& slot : _slots) {
            if (!slot.key) {
                continue;
            }
            if (slot.member) {
                members.push_back(slot.member);
            } else {
                gone.push_back(slot.key);
            }
        }
        for (const engine::Behaviour* key : gone) {
            Erase(key);
        }
        // The members as they were: one that is switched may add or remove others.
        for (const base::Weak<engine::Behaviour>& member : members) {
            if (member) {
                member->SetEnabled(enabled);
            }
        }
    }

private:
    struct Slot {
        const engine::Behaviour* key = nullptr;  // an address stays until it is removed, its member gone or not
        base::Weak<engine::Behaviour> member;
    };

    [[nodiscard]] size_t Home(const engine::Behaviour* key) const {
        constexpr std::uint64_t SPREAD = 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(key) >> 4) * SPREAD >> 32) & (_slots.size() - 1);
    }
    /// The slot of `key`, or the empty one where it would go.
    [[nodiscard]] size_t Place(const engine::Behaviour* key) const {
        size_t index = Home(key);
        while (_slots[index].key && _slots[index].key != key) {
            index = (index + 1) & (_slots.size() - 1);
        }
        return index;
    }
    /// Rebuilds the table without the members that are gone, larger only when those left need it.
    void Grow() {
        size_t left = 0;
        for (const Slot& slot : _slots) {
            left += slot.key && slot.member;
        }
        size_t size = 64;
        while (size < left * 4) {
            size *= 2;
        }
        std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(size));
        _count = 0;
        for (Slot& slot : old) {
            if (slot.key && slot.member) {
                _slots[Place(slot.key)] = std::move(slot);
                ++_count;
            }
        }
    }
    void Erase(const engine::Behaviour* key) {
        if (_slots.empty()) {
            return;
        }
        size_t hole = Place(key);
        if (!_slots[hole].key) {
            return;
        }
        // The entries after it that would no longer be reached from their home move back into the hole.
        const size_t mask = _slots.size() - 1;
        for (size_t next = (hole + 1) & mask; _slots[next].key; next = (next + 1) & mask) {
            const size_t home = Home(_slots[next].key);
            const bool reached = hole <= next ? hole < home && home <= next : hole < home || home <= next;
            if (!reached) {
                _slots[hole] = std::move(_slots[next]);
                hole = next;
            }
        }
        _slots[hole] = Slot{};
        --_count;
    }

    std::vector<Slot> _slots;  // a power of two long, at most half full
    size_t _count = 0;
    bool _enabled = true;
};

}  // namespace tidecrown
