/*
 * Turns a tap into a ray from the tapped point along the camera's forward direction and passes a
 * click to the collider it hits, if that node has a `VisualEventClick`.
 */
#include "view/city/camera/village_input_events.h"

#include "engine/render/camera.h"
#include "engine/world/box_collider.h"
#include "view/city/camera/village_camera.h"
#include "view/visuals/visual_object.h"

namespace tidecrown {

// The ray's length is worked out once, here, so `villageCamera` and its `mainCamera` must already
// exist.
VillageInputEvents::VillageInputEvents(const base::Ref<VillageCamera>& villageCamera)
    : _villageCamera(villageCamera),
      _rayCastDistance(villageCamera->mainCamera->farPlane - villageCamera->mainCamera->nearPlane) {}

void VillageInputEvents::OnTap(glm::vec2 screenPosition) {
    if (_villageCamera->IsBusy()) {
        return;
    }
    const engine::Camera& camera = *_villageCamera->mainCamera;
    const engine::Ray ray{camera.ScreenToWorld({screenPosition, 0}), camera.GetNode().Forward()};
    if (const auto hit = engine::CastRay(ray, _rayCastDistance)) {
        if (const auto click = hit->collider->GetNode().Get<VisualEventClick>()) {
            click->OnPointerClick();
        }
    }
}

}  // namespace tidecrown
