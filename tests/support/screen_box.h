#pragma once

#include <limits>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace test {

/// The smallest screen rectangle around the boxes of the world added to it.
class ScreenArea {
public:
    /// A box given in the space of `node`, or of the world without one.
    void Add(const engine::Bounds& bounds, const engine::Node* node = nullptr) {
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 point =
                bounds.Min() + bounds.size * engine::Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
            const engine::Vec2 seen(engine::Camera::Main()->WorldToScreen(node ? node->ToWorld(point) : point));
            _low = glm::min(_low, seen);
            _high = glm::max(_high, seen);
        }
    }

    [[nodiscard]] engine::Rect Rect() const { return engine::Rect::FromCorners(_low, _high); }

private:
    engine::Vec2 _low{std::numeric_limits<float>::max()};
    engine::Vec2 _high{std::numeric_limits<float>::lowest()};
};

/// What the renderers below a node of the world cover on the screen.
inline engine::Rect ScreenRectOf(const engine::Node& node) {
    ScreenArea area;
    for (const base::Ref<engine::Renderer>& renderer : node.GetAllInChildren<engine::Renderer>()) {
        area.Add(renderer->LocalBounds(), &renderer->GetNode());
    }
    return area.Rect();
}

}  // namespace test
