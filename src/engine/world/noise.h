#pragma once

namespace engine {

/// Smooth Perlin noise from 0 to 1, the same in every run; 0.5 at whole coordinates.
[[nodiscard]] float PerlinNoise(float x, float y);

}  // namespace engine
