#include "base/object_blocks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <set>
#include <thread>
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

/// The 64 KB blocks that `crowd` lies in.
std::set<std::uintptr_t> BlocksOf(const std::vector<Ref<Carved>>& crowd) {
    std::set<std::uintptr_t> blocks;
    for (const Ref<Carved>& carved : crowd) {
        blocks.insert(reinterpret_cast<std::uintptr_t>(carved.Get()) >> 16);
    }
    return blocks;
}

TEST(ObjectBlocks, ABlockIsUsedAgainOnceAllCarvedFromItHasGoneWhicheverThreadGaveItBack) {
    const ObjectBlockScope scope;
    std::vector<Ref<Carved>> crowd = Crowd(1);
    const std::set<std::uintptr_t> first = BlocksOf(crowd);
    ASSERT_GT(first.size(), 3U);
    // Once the rest have gone, its lifetime is the one piece left in its block.
    const Weak<Carved> watcher = crowd.front();
    const std::uintptr_t watched = reinterpret_cast<std::uintptr_t>(crowd.front().Get()) >> 16;
    // Given back on other threads, some while this one still carves from the last block.
    std::vector<Ref<Carved>> half(crowd.begin(), crowd.begin() + 500);
    crowd.erase(crowd.begin(), crowd.begin() + 500);
    std::thread([&] { half.clear(); }).join();
    const Ref<Carved> carving = Make<Carved>(2);
    std::thread([&] { crowd.clear(); }).join();

    // Twice as many as before, so that every block given back since is taken again.
    std::vector<Ref<Carved>> again = Crowd(3);
    std::ranges::move(Crowd(3), std::back_inserter(again));
    const std::set<std::uintptr_t> blocks = BlocksOf(again);
    EXPECT_FALSE(blocks.contains(watched)) << "the lifetime keeps its block";
    EXPECT_TRUE(
        std::ranges::all_of(first, [&](std::uintptr_t block) { return block == watched || blocks.contains(block); }));
    EXPECT_FALSE(watcher);
    EXPECT_TRUE(carving->Holds(2));
    EXPECT_TRUE(std::ranges::all_of(again, [](const Ref<Carved>& carved) { return carved->Holds(3); }));
}

TEST(ObjectBlocks, TheBlockThatAThreadCarvedLastIsUsedAgainOnceTheThreadHasEndedAndItsPiecesHaveGone) {
    std::vector<Ref<Carved>> crowd;
    std::thread([&] {
        const ObjectBlockScope scope;
        crowd = Crowd(1);
    }).join();
    const std::set<std::uintptr_t> first = BlocksOf(crowd);
    crowd.clear();

    const ObjectBlockScope scope;
    std::vector<Ref<Carved>> again = Crowd(2);
    std::ranges::move(Crowd(2), std::back_inserter(again));
    const std::set<std::uintptr_t> blocks = BlocksOf(again);
    EXPECT_TRUE(std::ranges::all_of(first, [&](std::uintptr_t block) { return blocks.contains(block); }));
}

}  // namespace
}  // namespace base
