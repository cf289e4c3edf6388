#pragma once

#include "base/math.h"
#include "base/ref.h"

namespace tidecrown {

/// A parallelogram on the map's x-z plane: front left, front right, back left, back right.
struct Rectangle {
    base::Vec3 FL{0};
    base::Vec3 FR{0};
    base::Vec3 BL{0};
    base::Vec3 BR{0};
};

/// The geometry that the cameras and the sea map share.
namespace MathUtils {

/// The normal must point to the side of `start`. A line along the plane gives a point that is not finite.
[[nodiscard]] base::Vec3 LinePlaneIntersection(base::Vec3 start, base::Vec3 direction, base::Vec3 planePos,
                                               base::Vec3 planeNorm);
/// Never negative.
[[nodiscard]] float PointPlaneDistance(base::Vec3 point, base::Vec3 planePos, base::Vec3 planeNorm);

/// These four work in the x-z plane. Touching counts as overlapping.
[[nodiscard]] bool SATRectangleRectangle(const Rectangle& r1, const Rectangle& r2);
[[nodiscard]] base::Vec3 GetNormal(base::Vec3 startPos, base::Vec3 endPos);
[[nodiscard]] bool IsOverlapping(base::Vec3 normal, const Rectangle& r1, const Rectangle& r2);
[[nodiscard]] float DotProduct(base::Vec3 a, base::Vec3 b);

/// Linear between the two ranges, and clamped at their ends.
[[nodiscard]] float FloatMap(float value, float minSrc, float maxSrc, float minDst, float maxDst);

}  // namespace MathUtils
}  // namespace tidecrown
