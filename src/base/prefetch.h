#pragma once

#include <cstddef>

namespace base {

/// Asks the processor for every line of `object`'s memory, for a walk over many objects that lie all over the heap
/// and that the other threads' work has pushed out of the caches since the walk before: each is asked for a few steps
/// before it is read, so that the waits overlap.
template <class T>
void Prefetch(const T& object) {
    const auto* bytes = reinterpret_cast<const char*>(&object);
    for (size_t line = 0; line < sizeof(T); line += 64) {
        __builtin_prefetch(bytes + line);
    }
}

}  // namespace base
