/*
 * Casts rays along the camera's view to relate screen or world points to the scene.
 */
#include "view/scene/camera_rays.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/world/box_collider.h"
#include "model/game/helpers/math_utils.h"

namespace tidecrown::MathUtils {

using base::Vec3;

Vec3 GetXOZPanePointAtHeight(base::Vec2 screenPosition, const engine::Camera& camera, float height) {
    const base::Ray ray = camera.ScreenRay(screenPosition);
    // The normal faces the camera's side of the plane: for a camera at y = 50, height 0 takes UP
    // and height 80 takes -UP.
    const Vec3 towardsCamera = height > ray.origin.y ? -base::UP : base::UP;
    return LinePlaneIntersection(ray.origin, ray.direction, {0, height, 0}, towardsCamera);
}

base::Ref<engine::Node> GetCamDirectionCollisionForWorldPoint(Vec3 worldPoint, const engine::Camera& camera,
                                                              float rayDistance) {
    const Vec3 forward = camera.GetNode().Forward();
    const Vec3 start = worldPoint - forward * rayDistance;
    // The ray ends at the point itself, so that colliders behind it are not reported.
    const std::optional<engine::RayHit> hit = engine::CastRay({start, forward}, glm::distance(worldPoint, start));
    return hit ? &hit->collider->GetNode() : nullptr;
}

}  // namespace tidecrown::MathUtils
