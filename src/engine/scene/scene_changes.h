#pragma once

#include <cstdint>

namespace engine {

/// Counts what may change the drawings that cameras collect: a node placed, turned, scaled, moved in the tree, put on
/// another layer, shown or hidden; a behaviour coming or going; a renderer's look or a material's value. A camera that
/// finds the count as it was when it last collected, and its own view as it was, has nothing new to collect.
class SceneChanges {
public:
    static void Mark() { ++_count; }
    [[nodiscard]] static std::uint64_t Count() { return _count; }

private:
    static inline std::uint64_t _count = 0;
};

}  // namespace engine
