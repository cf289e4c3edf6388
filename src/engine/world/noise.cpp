/*
 * Rescales GLM's Perlin noise for use as a fraction.
 */
#include "engine/world/noise.h"

#include <glm/gtc/noise.hpp>

#include "engine/math.h"

namespace engine {

float PerlinNoise(float x, float y) {
    // Maps -1 to 0 and 1 to 1; the clamp catches small overshoots.
    return Clamp01(0.5F + 0.5F * glm::perlin(Vec2(x, y)));
}

}  // namespace engine
