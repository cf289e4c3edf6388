/*
 * Intersects lines with planes, tests rectangles for overlap on the ground plane and maps numbers
 * between ranges.
 */
#include "model/game/helpers/math_utils.h"

#include <algorithm>

namespace tidecrown::MathUtils {

using base::Vec3;

// Needs a unit normal and a start on the side it points to, as the distance has no sign. A
// direction parallel to the plane divides by zero.
Vec3 LinePlaneIntersection(Vec3 start, Vec3 direction, Vec3 planePos, Vec3 planeNorm) {
    return start + direction * (PointPlaneDistance(start, planePos, planeNorm) / -glm::dot(direction, planeNorm));
}

// Dividing by the normal's squared length allows a normal of any length but zero.
float PointPlaneDistance(Vec3 point, Vec3 planePos, Vec3 planeNorm) {
    const float along = -glm::dot(planeNorm, point - planePos) / glm::dot(planeNorm, planeNorm);
    return glm::distance(point, point + along * planeNorm);
}

// Opposite edges are parallel, so two normals from each rectangle suffice; one with a gap proves
// them apart.
bool SATRectangleRectangle(const Rectangle& r1, const Rectangle& r2) {
    return IsOverlapping(GetNormal(r1.BL, r1.FL), r1, r2) && IsOverlapping(GetNormal(r1.FL, r1.FR), r1, r2) &&
           IsOverlapping(GetNormal(r2.BL, r2.FL), r1, r2) && IsOverlapping(GetNormal(r2.FL, r2.FR), r1, r2);
}

Vec3 GetNormal(Vec3 startPos, Vec3 endPos) {
    const Vec3 edge = endPos - startPos;
    return {-edge.z, edge.y, edge.x};
}

// Touching counts: 1 to 3 overlaps 3 to 5.
bool IsOverlapping(Vec3 normal, const Rectangle& r1, const Rectangle& r2) {
    const auto project = [normal](const Rectangle& r) {
        return std::minmax(
            {DotProduct(normal, r.FL), DotProduct(normal, r.FR), DotProduct(normal, r.BL), DotProduct(normal, r.BR)});
    };
    const auto [min1, max1] = project(r1);
    const auto [min2, max2] = project(r2);
    return min1 <= max2 && max1 >= min2;
}

float DotProduct(Vec3 a, Vec3 b) {
    return a.x * b.x + a.z * b.z;
}

// Clamps outside the source range, so equal bounds never reach the division.
float FloatMap(float value, float minSrc, float maxSrc, float minDst, float maxDst) {
    if (value <= minSrc) {
        return minDst;
    }
    return value >= maxSrc ? maxDst : (value - minSrc) / (maxSrc - minSrc) * (maxDst - minDst) + minDst;
}

}  // namespace tidecrown::MathUtils
