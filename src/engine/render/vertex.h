#pragma once

#include <array>
#include <cstdint>

#include "engine/math.h"

namespace engine {

struct Vertex {
    Vec3 position{0};
    Vec2 uv{0};
    Color32 color{};
    Vec2 uv2{0};  // free for shaders
};

/// For corners given as bottom left, top left, top right, bottom right.
inline constexpr std::array<std::uint32_t, 6> QUAD_TRIANGLES = {0, 1, 2, 2, 3, 0};

}  // namespace engine
