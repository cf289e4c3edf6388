/*
 * Keeps world bounds for a box given in a node's frame, recalculating them when its size or centre
 * takes a new value.
 */
#include "view/scene/bounding_box.h"

#include "engine/scene/node.h"

namespace tidecrown {

BoundingBox::BoundingBox(const base::Ref<engine::Node>& transform) : _transform(transform) {}

void BoundingBox::SetSize(engine::Vec3 size) {
    if (std::exchange(_size, size) != size) {
        RecalculateBounds();
    }
}

void BoundingBox::SetCenter(engine::Vec3 center) {
    if (std::exchange(_center, center) != center) {
        RecalculateBounds();
    }
}

void BoundingBox::RecalculateBounds() {
    const engine::Bounds corners = engine::Bounds{_center, _size}.Transformed(_transform->LocalToWorld());
    const engine::Vec3 origin = _transform->Position();
    // For an unturned, unscaled node at the origin, centre y 5 and height 2 give 0 to 6, not 4 to
    // 6.
    _bounds = engine::Bounds::FromCorners(glm::min(corners.Min(), origin), glm::max(corners.Max(), origin));
}

}  // namespace tidecrown
