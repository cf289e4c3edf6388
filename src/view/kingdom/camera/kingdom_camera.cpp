/*
 * Keeps the point that the camera looks at over the map. SetupCamera places two boxes around the
 * map's centre: the inner one has the map's size, and the outer one is wider by a margin that
 * follows the zoom. The bounds checks and the rubber band ratio all rest on Overshoot, which
 * measures how far the point in view lies outside a box.
 */
#include "view/kingdom/camera/kingdom_camera.h"

#include "base/clock.h"
#include "base/globals.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"

namespace tidecrown {

namespace {

using engine::Vec3;

struct Current {
    base::Weak<KingdomCamera> camera;
};

}  // namespace

base::Ref<KingdomCamera> KingdomCamera::Instance() {
    return base::Global<Current>().camera;
}

void KingdomCamera::SetupCamera() {
    CameraController::SetupCamera();
    base::Global<Current>().camera = this;

    const MapInfo& grid = Game().kingdom->MapController->mapInfo;
    mapWidth = static_cast<float>(grid.mapSize.column) * grid.cellSize;
    mapHeight = static_cast<float>(grid.mapSize.row) * grid.cellSize;
    const Vec3 center = grid.startPosition + Vec3(mapWidth, 0, mapHeight) / 2.0F;
    _rubberBandBounds = CreateBox("RubberBounds", center);
    _rubberBandBounds.SetSize({mapWidth, 1, mapHeight});
    _outerBounds = CreateBox("OuterBounds", center);
    // The outer box takes its size from this callback, since its margin depends on the zoom.
    RegisterForZoomEvent(this, &KingdomCamera::UpdateKingdomBoundsScale);
}

BoundingBox KingdomCamera::CreateBox(std::string name, Vec3 center) {
    const auto node = engine::Node::Create(std::move(name), &GetNode());
    node->SetPosition(center);
    return BoundingBox(node);
}

void KingdomCamera::UpdateKingdomBoundsScale(float zoom) {
    const float viewWidth = 2 * zoom * mainCamera->Aspect();
    // A tilted view covers more ground in depth: at zoom 10 and a forward y of -0.5 it is 20 / 0.5
    // = 40.
    const float viewDepth = 2 * zoom / -CameraNode().Forward().y;
    const float margin = 2 * std::hypot(viewWidth, viewDepth) * rubberZoneSizeRatioOfCamera;
    _outerBounds.SetSize({mapWidth + margin, 1, mapHeight + margin});
}

void KingdomCamera::Init() {
    SetZoom(defaultCameraZoom);
    targetPosition = CameraPosition();
}

void KingdomCamera::GoTo(Vec3 point) {
    SetPosition(point - cameraProjectionOffset);
}

void KingdomCamera::CenterOnPlayerVillage() {
    GoTo(Game().kingdom->MapController->mapInfo.GetWorldPosition(Game().user->tileIndex()));
}

void KingdomCamera::OnUpdate() {
    // The exchange stores this frame's number and returns the one before, so a second call in the
    // same frame finds them equal and does nothing.
    if (std::exchange(_steppedFrame, base::Clock::FrameCount()) != base::Clock::FrameCount()) {
        UpdateCamera();
    }
}

Vec3 KingdomCamera::Overshoot(Vec3 position, const BoundingBox& box) const {
    const engine::Bounds& bounds = box.Bounds();
    const Vec3 forward = CameraNode().Forward();
    // Follows the line of sight to the height of the box's centre: from y 10 to y 0 with a forward
    // y of -0.5, that is 20 units. The camera must not look level, as this divides by forward y.
    const Vec3 ground = position + forward * ((bounds.center.y - position.y) / forward.y);
    // Inside the box the clamp changes nothing, so the difference is exactly zero and the callers
    // can compare with it directly.
    return ground - glm::clamp(ground, bounds.Min(), bounds.Max());
}

bool KingdomCamera::CheckBounds(Vec3 camPosition, Vec3& correctedPoistion, const BoundingBox& collider) {
    const Vec3 overshoot = Overshoot(camPosition, collider);
    // The direction of view is fixed here, so camera and ground point shift alike, and this brings
    // the point back to the box's edge.
    correctedPoistion = camPosition - overshoot;
    return overshoot != Vec3(0);
}

bool KingdomCamera::InsideBounds(Vec3 position, const BoundingBox& collider) {
    return Overshoot(position, collider) == Vec3(0);
}

float KingdomCamera::GetOutSideRubberBandRatio() {
    const Vec3 overshoot = glm::abs(Overshoot(CameraPosition(), _rubberBandBounds));
    const Vec3 room = (_outerBounds.Size() - _rubberBandBounds.Size()) / 2.0F;
    // Half the room used in x and a quarter in z give 0.75; beyond a sum of 1 the ratio stays at
    // 1.
    return engine::Clamp01(overshoot.x / room.x + overshoot.z / room.z);
}

}  // namespace tidecrown
