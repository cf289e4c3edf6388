#pragma once

#include "base/ref.h"
#include "engine/math.h"

namespace engine {
class Node;
}

namespace tidecrown {

/// A box in a node's frame. Its world bounds follow a change of size or centre, but not a move of the node.
class BoundingBox {
public:
    BoundingBox() = default;
    explicit BoundingBox(const base::Ref<engine::Node>& transform);

    [[nodiscard]] engine::Vec3 Size() const { return _size; }
    void SetSize(engine::Vec3 size);
    [[nodiscard]] engine::Vec3 Center() const { return _center; }
    void SetCenter(engine::Vec3 center);

    /// Around the corners and the node itself.
    [[nodiscard]] const engine::Bounds& Bounds() const { return _bounds; }
    [[nodiscard]] engine::Node& Transform() const { return *_transform; }

private:
    void RecalculateBounds();

    base::Weak<engine::Node> _transform;
    engine::Vec3 _size{0};
    engine::Vec3 _center{0};
    engine::Bounds _bounds;
};

}  // namespace tidecrown
