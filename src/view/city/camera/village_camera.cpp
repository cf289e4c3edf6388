/*
 * Keeps the village camera's view within a rectangle on the ground and moves the camera by
 * animation. The bounds code works with the size of the view on the ground, which depends on the
 * zoom, and returns the shift that would bring the view back inside. Focus, zoom and translate
 * calls all go through Animate, which stores start, target and an update method; OnUpdate then
 * advances it frame by frame. cameraState decides whether the player's input, the animation, both
 * or neither moves the camera.
 */
#include "view/city/camera/village_camera.h"

#include "base/clock.h"
#include "base/globals.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "model/game/game_manager.h"
#include "model/game/helpers/math_utils.h"
#include "view/input/input_controller.h"

namespace tidecrown {
namespace {

using engine::Vec2;
using engine::Vec3;

/// Of a view that is too large, the positive edge stays on the limit.
float ClampView(float centre, float halfView, float halfBox) {
    // With half a view of 3 and half a box of 10 the centre may lie between -7 and 7, so 9 becomes
    // 7. With half a view of 12 the result is always -2, and the view reaches from -14 to 10.
    return std::min(std::max(centre, halfView - halfBox), halfBox - halfView);
}

}  // namespace

base::Ref<VillageCamera> VillageCamera::Instance() {
    // Null before a camera has been set up and after it is gone, because the global reference is
    // weak.
    return base::Global<base::Weak<VillageCamera>>().Lock();
}

void VillageCamera::DescribeFields(engine::Fields& fields) {
    CameraController::DescribeFields(fields);
    fields.Add("_colliderRubberBanding", _colliderRubberBanding);
    fields.Add("_colliderRubberBandingSize", _colliderRubberBandingSize);
    fields.Add("_colliderRubberBandingCenter", _colliderRubberBandingCenter);
    fields.Add("panAnimationCurve", panAnimationCurve);
    fields.Add("zoomAnimationCurve", zoomAnimationCurve);
    fields.Add("focusTargetZoom", focusTargetZoom);
    fields.Add("focusViewportPosition", focusViewportPosition);
    fields.Add("focusMoveDuration", focusMoveDuration);
    fields.Add("translateZoomSpeed", translateZoomSpeed);
    fields.Add("translateMoveSpeed", translateMoveSpeed);
    fields.Add("translateDurationMax", translateDurationMax);
    fields.Add("zoomTransitionDuration", zoomTransitionDuration);
}

void VillageCamera::SetupCamera() {
    CameraController::SetupCamera();
    base::Global<base::Weak<VillageCamera>>() = this;

    // The centre and size come from the described fields and replace what the band's node had. The
    // other two boxes get their sizes later, in UpdateColliders.
    _rubberBandBounds = BoundingBox(_colliderRubberBanding);
    _rubberBandBounds.SetCenter(_colliderRubberBandingCenter);
    _rubberBandBounds.SetSize(_colliderRubberBandingSize);
    _colliderCameraProjection = BoundingBox(engine::Node::Create("ColliderCameraProjection", &GetNode()));
    _outerBounds = BoundingBox(engine::Node::Create("OuterBounds", &GetNode()));
    _outerBounds.Transform().SetLocalPosition(_colliderRubberBanding->LocalPosition());

    RegisterForMoveEvent(this, &VillageCamera::UpdateCameraProjectionCollider);
    RegisterForZoomEvent(this, &VillageCamera::UpdateColliders);
}

void VillageCamera::UpdateCameraProjectionCollider(Vec3 cameraPosition) {
    _colliderCameraProjection.Transform().SetPosition(cameraPosition + cameraProjectionOffset);
}

void VillageCamera::UpdateColliders(float zoom) {
    // Beyond maxRubberBandZoom the view counts as no larger, so the bounds do not tighten further.
    const Vec3 view = CalculateCameraProjectionAtZoom(std::min(zoom, maxRubberBandZoom));
    _colliderCameraProjection.SetSize(view);
    const Vec3 rubber = _rubberBandBounds.Size();
    // The outer zone grows with the view. A view of 10 by 20 and a ratio of 0.1 add 4 to each
    // dimension, which is a margin of 2 on every side.
    _outerBounds.SetSize(
        {rubber.x + view.x * 4 * rubberZoneSizeRatioOfCamera, 1, rubber.z + view.z * 2 * rubberZoneSizeRatioOfCamera});
}

// The zoom is half the view's height. With aspect 2, zoom 5 and a forward y of -0.5 the view
// covers 20 by 20 on the ground. The y of 1 is only a thickness, which the bounds checks ignore.
Vec3 VillageCamera::CalculateCameraProjectionAtZoom(float zoom) const {
    // The view's height is stretched over the ground by the camera's tilt.
    return {2 * mainCamera->Aspect() * zoom, 1, 2 * zoom / std::abs(CameraNode().Forward().y)};
}

/// How far the view must shift to lie in a box, in the rubber band's frame, on which every box is centred.
Vec3 VillageCamera::GetCorrection(Vec3 position, const BoundingBox& box, Vec3 view) const {
    // In the band's own frame the limits are parallel to the axes, even if the band is turned in
    // the world. Only the box's size is used, not its position.
    const Vec3 centre = _colliderRubberBanding->ToLocal(position + cameraProjectionOffset);
    return {ClampView(centre.x, view.x / 2, box.Size().x / 2) - centre.x, 0,
            ClampView(centre.z, view.z / 2, box.Size().z / 2) - centre.z};
}

bool VillageCamera::CheckBounds(Vec3 position, Vec3& corrected, const BoundingBox& box, Vec3 view) const {
    const Vec3 correction = GetCorrection(position, box, view);
    // The w of 0 makes this a direction, so the band's rotation applies but not its position.
    corrected = position + Vec3(_colliderRubberBanding->LocalToWorld() * engine::Vec4(correction, 0));
    // The exact comparison works because the clamp returns an inside centre unchanged, and the
    // difference is then exactly zero.
    return correction != Vec3(0);
}

bool VillageCamera::CheckBounds(Vec3 camPosition, Vec3& correctedPoistion, const BoundingBox& collider) {
    return CheckBounds(camPosition, correctedPoistion, collider, _colliderCameraProjection.Size());
}

bool VillageCamera::InsideBounds(Vec3 position, const BoundingBox& collider) {
    return GetCorrection(position, collider, _colliderCameraProjection.Size()) == Vec3(0);
}

// 0 inside the band and 1 at the outer bounds. The two axes add up: 1 out of a margin of 4 and 1
// out of 2 give 0.75, so a corner reaches 1 sooner than a side.
float VillageCamera::GetOutSideRubberBandRatio() {
    const Vec3 outside = glm::abs(GetCorrection(CameraPosition(), _rubberBandBounds, _colliderCameraProjection.Size()));
    const Vec3 margin = (_outerBounds.Size() - _rubberBandBounds.Size()) * 0.5F;
    return engine::Clamp01(outside.x / margin.x + outside.z / margin.z);
}

Vec3 VillageCamera::GetCenteredCameraPosition(Vec3 worldPoint, float zoom) const {
    return GetCenteredCameraPosition(worldPoint, zoom, focusViewportPosition);
}

Vec3 VillageCamera::GetCenteredCameraPosition(Vec3 worldPoint, float zoom, Vec2 viewportPoint) const {
    const engine::Node& camera = CameraNode();
    // Distance from the middle of the view in world units: viewport y 0.75 at zoom 8 gives 4 along
    // the camera's up, and 0.5 gives 0.
    const Vec2 fromCentre = (viewportPoint - 0.5F) * 2.0F * zoom;
    const Vec3 offset = camera.Up() * fromCentre.y + camera.Right() * fromCentre.x * mainCamera->Aspect();
    // Goes back from the point against the viewing direction to the height of the shifted camera,
    // then takes the shift off again. The camera thus keeps its height, and the point appears at
    // the wanted spot of the view.
    return MathUtils::LinePlaneIntersection(worldPoint, -camera.Forward(), CameraPosition() + offset, -engine::UP) -
           offset;
}

void VillageCamera::SetPositionCentered(Vec3 worldPoint) {
    SetPosition(GetCenteredCameraPosition(worldPoint, focusTargetZoom));
}

void VillageCamera::SetDefaultZoom() {
    Vec3 corrected{0};
    // Checked with the view size of the zoom to come, since a position that fits a close view can
    // be too near the edge for a wide one.
    const bool outside =
        CheckBounds(CameraPosition(), corrected, _rubberBandBounds, CalculateCameraProjectionAtZoom(defaultCameraZoom));
    SetZoom(defaultCameraZoom);
    if (outside) {
        SetPosition(corrected);
    }
}

// A running animation is left alone; its end decides the state.
void VillageCamera::Activate() {
    if (cameraState != CameraState::Animation) {
        Unlock();
    }
}

// Ends a running animation where it stands, without its callback. The flag is cleared so that
// later animations do not end in a lock.
void VillageCamera::Unlock() {
    lockCameraAtEnd = false;
    cameraState = CameraState::Normal;
}

void VillageCamera::FocusAt(Vec3 worldPoint, bool lockCamera, base::Action<> onFinished) {
    FocusAt(worldPoint, focusViewportPosition, lockCamera, std::move(onFinished));
}

void VillageCamera::FocusAt(Vec3 worldPoint, Vec2 viewportPoint, bool lockCamera, base::Action<> onFinished) {
    // Holds the camera at its target after arrival, until Unlock. The lockCamera argument covers
    // only the way there.
    lockCameraAtEnd = true;
    Animate(&VillageCamera::UpdatePostionZoomWithCurve,
            GetCenteredCameraPosition(worldPoint, focusTargetZoom, viewportPoint), focusTargetZoom, focusMoveDuration,
            lockCamera, std::move(onFinished));
}

void VillageCamera::ZoomTo(float zoom, bool lockCamera, base::Action<> onFinished) {
    Vec3 corrected{0};
    // A wider view may not fit where the camera stands, and then the camera has to move while it
    // zooms. Otherwise the position is left alone.
    const bool moves =
        CheckBounds(CameraPosition(), corrected, _rubberBandBounds, CalculateCameraProjectionAtZoom(zoom));
    Animate(moves ? &VillageCamera::UpdatePostionZoomWithCurve : &VillageCamera::UpdateZoomWithCurve, corrected, zoom,
            zoomTransitionDuration, lockCamera, std::move(onFinished));
    // Must come after Animate, which removes this very subscription.
    if (moves) {
        Game().inputController->inputMoveEvent.Add(this, &VillageCamera::ZoomInputMoveEvent);
    }
}

// Once the player drags, the pan is given up so that it does not pull against the drag. The zoom
// continues from the progress it has reached.
void VillageCamera::ZoomInputMoveEvent() {
    animationFunction = &VillageCamera::UpdateZoomWithCurve;
    StopWatchingForDrag();
}

void VillageCamera::StopWatchingForDrag() {
    Game().inputController->inputMoveEvent.RemoveAll(this);
}

void VillageCamera::TranslateZoomLinearTo(Vec3 position, float orthographicSize, bool lockCamera,
                                          base::Action<> onFinished) {
    // The slower of the two movements sets the time. A distance of 30 at speed 10 takes 3 seconds,
    // zooming from 10 to 6 at speed 2 takes 2, so both take 3, unless translateDurationMax is
    // less.
    const float seconds = std::max(glm::distance(CameraPosition(), position) / translateMoveSpeed,
                                   (CameraZoom() - orthographicSize) / translateZoomSpeed);
    Animate(&VillageCamera::UpdatePostionZoomLinearly, position, orthographicSize,
            std::min(seconds, translateDurationMax), lockCamera, std::move(onFinished));
}

// Replaces any animation under way, whose callback is then dropped uncalled. The start values are
// read now, so the new one continues from where the camera is.
void VillageCamera::Animate(AnimationFunction function, Vec3 position, float zoom, float duration, bool lockCamera,
                            base::Action<> onFinished) {
    StopWatchingForDrag();  // that was for an earlier zoom alone
    animationFunction = function;
    animStartPosition = CameraPosition();
    animTargetPosition = position;
    animStartZoom = CameraZoom();
    animTargetZoom = zoom;
    animDuration = duration;
    lockCameraDuringAnim = lockCamera;
    onAnimationFinished = std::move(onFinished);
    StartAnimation();
}

void VillageCamera::StartAnimation() {
    if (!animationFunction) {
        return;
    }
    if (lockCameraDuringAnim) {
        EnterCustomAnimation();
    }
    animTimePassed = 0;
    cameraState = CameraState::Animation;
}

void VillageCamera::OnUpdate() {
    const bool animating = cameraState == CameraState::Animation;
    // The input is handled before the animation, so in an unlocked animation the animated values
    // have the last word in each frame. In the Locked state neither runs.
    if (cameraState == CameraState::Normal || (animating && !lockCameraDuringAnim)) {
        UpdateCamera();
    }
    if (animating) {
        UpdateAnimation();
    }
}

void VillageCamera::UpdateAnimation() {
    animTimePassed += base::Clock::DeltaTime();
    // Progress stops at exactly 1, and a duration of 0 gives 1 at once without dividing by it.
    const float progress = animTimePassed < animDuration ? animTimePassed / animDuration : 1;
    (this->*animationFunction)(progress);
    CheckEndAnimation(progress);
}

void VillageCamera::CheckEndAnimation(float progress) {
    if (progress >= 1) {
        // Set first, so that the callback can start another animation.
        cameraState = lockCameraAtEnd ? CameraState::Locked : CameraState::Normal;
        // Emptied before the call: if the callback starts another animation, the callback stored
        // for that one is not wiped out.
        base::CallIfSet(std::exchange(onAnimationFinished, {}));
    }
}

void VillageCamera::UpdatePostionZoomLinearly(float progress) {
    SetPosition(engine::Lerp(animStartPosition, animTargetPosition, progress));
    SetZoom(engine::Lerp(animStartZoom, animTargetZoom, progress));
}

void VillageCamera::UpdatePostionZoomWithCurve(float progress) {
    // The curve turns progress into the share of the way covered, so it has to end at 1 for the
    // camera to reach its target.
    SetPosition(engine::Lerp(animStartPosition, animTargetPosition, panAnimationCurve.Evaluate(progress)));
    UpdateZoomWithCurve(progress);
}

// Leaves the position alone, which lets ZoomInputMoveEvent switch to it in the middle of an
// animation.
void VillageCamera::UpdateZoomWithCurve(float progress) {
    SetZoom(engine::Lerp(animStartZoom, animTargetZoom, zoomAnimationCurve.Evaluate(progress)));
}

}  // namespace tidecrown
