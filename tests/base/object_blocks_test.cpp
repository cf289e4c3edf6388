#include "base/object_blocks.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/ref.h"
#include "support/test_support.h"

namespace base {
namespace {

struct Carved : Object {
    explicit Carved(int value) { values.fill(value); }

    static void* operator new(std::size_t size) { return ObjectMemory::Take(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { ObjectMemory::Give(memory, size); }

    [[nodiscard]] bool Holds(int value) const {
        return std::ranges::all_of(values, [&](int held) { return held == value; });
    }

    std::array<int, 60> values{};
};

/// Enough to fill several blocks, each made and dropped while `kept` lives.
std::vector<Ref<Carved>> Crowd(int value) {
    std::vector<Ref<Carved>> crowd;
    for (int index = 0; index < 1000; ++index) {
        crowd.push_back(Make<Carved>(value));
    }
    return crowd;
}

TEST(ObjectBlocks, WhatIsMadeInAScopeLiesInBlocksAndKeepsItsMemoryUntilItAndItsWeakHandlesHaveGone) {
    EXPECT_FALSE(ObjectMemory::InBlock(Make<Carved>(1).Get()));

    const ObjectBlockScope scope;
    Ref<Carved> kept = Make<Carved>(7);
    EXPECT_TRUE(ObjectMemory::InBlock(kept.Get()));
    static_cast<void>(Crowd(0));
    const std::vector<Ref<Carved>> later = Crowd(0);
    EXPECT_TRUE(kept->Holds(7));

    // The lifetime, carved beside it, outlives the object; a block used again would clear its mark.
    const Weak<Carved> watcher = kept;
    kept = nullptr;
    static_cast<void>(Crowd(0));
    static_cast<void>(Crowd(0));
    EXPECT_FALSE(watcher);
    EXPECT_TRUE(std::ranges::all_of(later, [](const Ref<Carved>& carved) { return carved->Holds(0); }));
}

}  // namespace
}  // namespace base
