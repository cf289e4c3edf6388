/*
 * Lets rays hit boxes that are attached to nodes. A collider is in the LiveList only between
 * WhenEnabled and WhenDisabled, and CastRay walks that shared list, so a disabled box cannot be
 * hit. Each box is tested in its own node's space, which handles rotated and scaled nodes without
 * building a world-space box.
 */
#include "engine/world/box_collider.h"

#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/live_list.h"

namespace engine {

Bounds BoxCollider::WorldBounds() const {
    return Bounds{center, size}.Transformed(GetNode().LocalToWorld());
}

void BoxCollider::DescribeFields(Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("center", center);
    fields.Add("size", size);
}

void BoxCollider::WhenWoken() {
    // A size of exactly zero on all three axes means "not set"; a box that is flat on one axis
    // keeps its size. With a renderer the center is replaced too, without one it stays.
    if (size == Vec3(0)) {
        const Renderer* renderer = GetNode().GetRaw<Renderer>();
        const Bounds fitted = renderer ? renderer->LocalBounds() : Bounds{center, Vec3(1)};
        center = fitted.center;
        size = fitted.size;
    }
}

void BoxCollider::WhenEnabled() {
    LiveList<BoxCollider>::Add(this, _slot);
}

void BoxCollider::WhenDisabled() {
    // The slot must be the one that Add was given, so this relies on WhenEnabled having run
    // before.
    LiveList<BoxCollider>::Remove(_slot);
}

std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, std::uint32_t layers) {
    // Unit length makes the distances along the ray world units, comparable with maxDistance.
    const Ray unit{ray.origin, Normalized(ray.direction)};
    std::optional<RayHit> nearest;
    for (BoxCollider* collider : LiveList<BoxCollider>::Members()) {
        const Node& node = collider->GetNode();
        // The shift binds before the &: layer 3 with a mask of 8 gives 8 >> 3 = 1 and is tested.
        // Layers must be below 32.
        if (!(layers >> node.Layer() & 1)) {
            continue;
        }
        const Mat4 toLocal = node.WorldToLocal();
        // The 0 keeps translation out of the direction. It is not normalized again, so distances
        // stay in world units: in a node scaled by 2, a ray from x = -5 along +x starts at -2.5
        // with step 0.5, and meets a unit cube at 4, which is x = -1 in the world.
        const Ray local{TransformPoint(toLocal, unit.origin), toLocal * Vec4(unit.direction, 0)};
        const std::optional<float> distance = Bounds{collider->center, glm::abs(collider->size)}.Hit(local);
        if (distance && *distance <= maxDistance) {
            // Shrinking the limit leaves only nearer or equally near boxes to win; on a tie the
            // later one does.
            maxDistance = *distance;
            nearest = {collider, unit.PointAt(*distance), *distance};
        }
    }
    return nearest;
}

}  // namespace engine
