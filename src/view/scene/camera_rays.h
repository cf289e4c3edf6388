#pragma once

#include "base/math.h"
#include "base/ref.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace tidecrown::MathUtils {

/// The point of the level plane at `height` that is seen at a screen position.
[[nodiscard]] base::Vec3 GetXOZPanePointAtHeight(base::Vec2 screenPosition, const engine::Camera& camera, float height);
/// The node whose collider hides `worldPoint` from the camera, at most `rayDistance` before it; or null.
[[nodiscard]] base::Ref<engine::Node> GetCamDirectionCollisionForWorldPoint(base::Vec3 worldPoint,
                                                                            const engine::Camera& camera,
                                                                            float rayDistance);

}  // namespace tidecrown::MathUtils
