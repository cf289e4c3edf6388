#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// The live behaviours of one class, in no order, each added and removed in constant time.
/// A member keeps its own `slot`, which the list updates.
template <class T>
class LiveList {
public:
    static void Add(T* member, size_t& slot) {
        slot = Get()._members.size();
        Get()._members.push_back(member);
        Get()._slots.push_back(&slot);
    }

    static void Remove(size_t slot) {
        LiveList& list = Get();
        list._members[slot] = list._members.back();
        list._slots[slot] = list._slots.back();
        *list._slots[slot] = slot;
        list._members.pop_back();
        list._slots.pop_back();
    }

    static std::span<T* const> Members() { return Get()._members; }

private:
    static LiveList& Get() {
        static auto* list = new LiveList;  // empties itself as its members are disabled
        return *list;
    }

    std::vector<T*> _members;
    std::vector<size_t*> _slots;
};

}  // namespace engine
