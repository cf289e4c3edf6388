#pragma once

#include "base/ref.h"
#include "engine/math.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace tidecrown {

/// A parallelogram on the map's x-z plane: front left, front right, back left, back right.
struct Rectangle {
    engine::Vec3 FL{0};
    engine::Vec3 FR{0};
    engine::Vec3 BL{0};
    engine::Vec3 BR{0};
};

/// The geometry that the cameras and the sea map share.
namespace MathUtils {

/// The normal must point to the side of `start`. A line along the plane gives a point that is not finite.
[[nodiscard]] engine::Vec3 LinePlaneIntersection(engine::Vec3 start, engine::Vec3 direction, engine::Vec3 planePos,
                                                 engine::Vec3 planeNorm);
/// Never negative.
[[nodiscard]] float PointPlaneDistance(engine::Vec3 point, engine::Vec3 planePos, engine::Vec3 planeNorm);

/// These four work in the x-z plane. Touching counts as overlapping.
[[nodiscard]] bool SATRectangleRectangle(const Rectangle& r1, const Rectangle& r2);
[[nodiscard]] engine::Vec3 GetNormal(engine::Vec3 startPos, engine::Vec3 endPos);
[[nodiscard]] bool IsOverlapping(engine::Vec3 normal, const Rectangle& r1, const Rectangle& r2);
[[nodiscard]] float DotProduct(engine::Vec3 a, engine::Vec3 b);

/// Linear between the two ranges, and clamped at their ends.
[[nodiscard]] float FloatMap(float value, float minSrc, float maxSrc, float minDst, float maxDst);

/// The point of the level plane at `height` that is seen at a screen position.
[[nodiscard]] engine::Vec3 GetXOZPanePointAtHeight(engine::Vec2 screenPosition, const engine::Camera& camera,
                                                   float height);
/// The node whose collider hides `worldPoint` from the camera, at most `rayDistance` before it; or null.
[[nodiscard]] base::Ref<engine::Node> GetCamDirectionCollisionForWorldPoint(engine::Vec3 worldPoint,
                                                                            const engine::Camera& camera,
                                                                            float rayDistance);

}  // namespace MathUtils
}  // namespace tidecrown
