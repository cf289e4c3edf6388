#pragma once

#include <cstddef>

namespace base {

/// While one is open on a thread, the objects that ask for their memory through `ObjectMemory` (nodes, behaviours
/// and the lifetimes of every `Object`) are carved there in order from blocks of 64 KB, where the heap would look
/// for a chunk of each one's size among everything freed before. A list's row is made so: about a hundred objects
/// side by side in one or two blocks instead of scattered. A block is used again once everything carved from it,
/// weak handles' lifetimes included, has gone. Scopes nest.
class ObjectBlockScope {
public:
    ObjectBlockScope();
    ~ObjectBlockScope();
    ObjectBlockScope(const ObjectBlockScope&) = delete;
    ObjectBlockScope& operator=(const ObjectBlockScope&) = delete;
};

/// The memory of the objects that may be carved from blocks; from the heap outside an `ObjectBlockScope`.
struct ObjectMemory {
    static void* Take(std::size_t size);
    /// Any thread may give back; `size` is what was taken.
    static void Give(void* memory, std::size_t size) noexcept;
    /// Whether the memory came from a block. For tests.
    [[nodiscard]] static bool InBlock(const void* memory);
};

}  // namespace base
