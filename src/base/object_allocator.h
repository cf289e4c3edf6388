#pragma once

#include <cstddef>

#include "base/object_blocks.h"

namespace base {

/// For the small lists that carved objects keep, made with them: carved beside them while a scope is open, from the
/// heap otherwise.
template <class T>
struct ObjectAllocator {
    using value_type = T;

    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>& /*other*/) {}

    [[nodiscard]] T* allocate(std::size_t count) { return static_cast<T*>(ObjectMemory::Take(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept { ObjectMemory::Give(memory, count * sizeof(T)); }

    template <class U>
    bool operator==(const ObjectAllocator<U>& /*other*/) const {
        return true;
    }
};

}  // namespace base
