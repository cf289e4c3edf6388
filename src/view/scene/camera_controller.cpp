/*
 * Turns drags, pinches and the mouse wheel into camera movement and zoom. Gestures mostly change
 * targetPosition and targetZoom, and the camera eases towards these a little each frame.
 * UpdateCamera runs the whole chain: it detects zooming, advances the state machine, applies a
 * followed target, then the bounds and the easing. Before each hard zoom limit lies an elastic
 * zone that a gesture can enter and that the camera leaves again when the gesture ends.
 * SetupCamera has to run first, as it derives the zone edges and the offset used for following.
 */
#include "view/scene/camera_controller.h"

#include <algorithm>

#include "base/clock.h"
#include "engine/gui/immediate_gui.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "model/game/game_manager.h"
#include "model/game/helpers/math_utils.h"
#include "model/game/tutorial_state.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

// How far a released drag carries on: at 8 units per second the target moves another 2 units.
constexpr float INERTIA_SECONDS = 0.25F;

/// A fleet's popup lies over the map, which stays in the player's hands.
bool ScreensAllowZoom() {
    const ControllerType marchPopup("MarchPopupController");
    return !UI().IsUIOpen() || UI().CurrentControllerType() == marchPopup ||
           std::ranges::any_of(UI().CurrentPopUps(), [&](const auto& popup) { return popup->Type() == marchPopup; });
}

/// The developer's panel lies above the interface, and a gesture over it is not one on the scene.
bool OverTheInterface() {
    return engine::EventSystem::IsPointerOverUI() || engine::ImmediateGui::IsPointerOver();
}

/// In pixels, and never 0.
float FingerDistance() {
    // The lower limit matters because UpdateTouchZoom divides by this distance. Two touches must
    // be down.
    return std::max(glm::distance(Input::TouchAt(0).position, Input::TouchAt(1).position), 1.0F);
}

}  // namespace

void CameraController::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("mainCamera", mainCamera);
    fields.Add("textCamera", textCamera);
    fields.Add("smothnessPan", smothnessPan);
    fields.Add("smoothnessAfterDraging", smoothnessAfterDraging);
    fields.Add("smothnessRubberBand", smothnessRubberBand);
    fields.Add("smoothnessZoom", smoothnessZoom);
    fields.Add("smoothnessZoomRuberBanding", smoothnessZoomRuberBanding);
    fields.Add("pixelDistanceConsideredMove", pixelDistanceConsideredMove);
    fields.Add("minCameraZoom", minCameraZoom);
    fields.Add("maxCameraZoom", maxCameraZoom);
    fields.Add("defaultCameraZoom", defaultCameraZoom);
    fields.Add("ruberBandingZoomRatio", ruberBandingZoomRatio);
    fields.Add("mouseSpeedZoomRatio", mouseSpeedZoomRatio);
    fields.Add("zoomStopTime", zoomStopTime);
    fields.Add("rubberZoneSizeRatioOfCamera", rubberZoneSizeRatioOfCamera);
    fields.Add("_moveRubberBandCurve", _moveRubberBandCurve);
    fields.Add("_zoomRubberBandCurve", _zoomRubberBandCurve);
}

void CameraController::SetupCamera() {
    // Limits of 10 and 20 with a ratio of 0.1 give elastic zones from 10 to 11 and from 18 to 20.
    minRubberBandZoom = static_cast<float>(minCameraZoom) * (1 + ruberBandingZoomRatio);
    maxRubberBandZoom = static_cast<float>(maxCameraZoom) * (1 - ruberBandingZoomRatio);
    const Vec3 forward = CameraNode().Forward();
    projectedCamForward = engine::Normalized(Vec3(forward.x, 0, forward.z));
    targetPosition = CameraPosition();
    targetZoom = CameraZoom();
    // This leads from the camera to the ground point in the middle of its view. It is worked out
    // once, so it holds only while the camera keeps its height and angle.
    cameraProjectionOffset =
        MathUtils::LinePlaneIntersection(targetPosition, forward, Vec3(0), engine::UP) - targetPosition;
}

// Tells whether a position lies outside and where it belongs instead. Here there is no limit, so
// the position comes back unchanged. It is taken by value, which lets KeepInBounds pass
// targetPosition as both input and output.
bool CameraController::CheckBounds(Vec3 camPosition, Vec3& correctedPoistion, const BoundingBox&) {
    correctedPoistion = camPosition;
    return false;
}

bool CameraController::InsideBounds(Vec3, const BoundingBox&) {
    return false;
}

engine::Node& CameraController::CameraNode() const {
    return mainCamera->GetNode();
}

float CameraController::CameraZoom() const {
    return mainCamera->size;
}

void CameraController::SetCameraZoom(float zoom) {
    if (zoom != CameraZoom()) {
        // Listeners are called before the size changes, so they must use the argument; the camera
        // still has the old zoom.
        onCameraZoom.Raise(zoom);
    }
    mainCamera->size = zoom;
    if (textCamera) {
        textCamera->size = zoom;
    }
}

Vec3 CameraController::CameraPosition() const {
    return CameraNode().Position();
}

void CameraController::SetCameraPosition(Vec3 position) {
    if (position != CameraPosition()) {
        // As with the zoom, the camera is still at its old position while listeners run.
        onCameraMove.Raise(position);
        CameraNode().SetPosition(position);
    }
}

// Jumps without easing. The target has to change too, or EaseZoom would pull the camera back to
// the old one. The value is not clamped to the zoom limits.
void CameraController::SetZoom(float zoom) {
    SetCameraZoom(zoom);
    targetZoom = zoom;
}

void CameraController::SetPosition(Vec3 position) {
    SetCameraPosition(position);
    targetPosition = position;
}

Vec2 CameraController::GetCameraProjectionOnGround() const {
    // The camera looks down at 30 degrees, which doubles the depth.
    const Vec2 screen(engine::Screen::Size());
    // targetZoom is half the height of the view. At zoom 10 on a screen of 2000 by 1000 pixels,
    // the ground in view is 40 wide and 40 deep.
    return {2 * targetZoom * screen.x / screen.y, 4 * targetZoom};
}

void CameraController::FollowTarget(const base::Ref<engine::Node>& target) {
    CurrentTarget = target;
    UpdateFollowPosition();
}

void CameraController::UpdateFollowPosition() {
    if (CurrentTarget) {
        // Taking away the offset puts the followed node in the middle of the view: with an offset
        // of (0, -10, 17), a node at (5, 0, 5) needs the camera at x 5 and z -12. The height stays
        // that of the target position.
        const Vec3 above = CurrentTarget->Position() - cameraProjectionOffset;
        targetPosition = {above.x, targetPosition.y, above.z};
    }
}

// The order matters: a zoom gesture is handled in the frame it begins, a followed node overrides
// the target left by a gesture, and the bounds then have the last word on the position.
void CameraController::UpdateCamera() {
    DetectZoomGesture();
    UpdateState();
    UpdateFollowPosition();
    KeepInBounds();
    EaseZoom();
}

void CameraController::DetectZoomGesture() {
    const bool twoFingers = Input::TouchCount() >= 2;
    if ((twoFingers || Input::WheelDelta() != 0) && ScreensAllowZoom() && !engine::ImmediateGui::IsPointerOver()) {
        SetState(CameraState::Zooming);
        // A pinch is started only once, since starting it anew each frame would move its reference
        // along with the fingers and no zoom would result.
        if (twoFingers && !_pinching) {
            StartPinch();
        }
    }
}

// Holds what must happen on leaving a state, so each change of state has to go through here.
// Setting the current state again does nothing, which keeps one long gesture from raising
// onGestureStarted every frame.
void CameraController::SetState(CameraState newState) {
    if (newState == state) {
        return;
    }
    if (state == CameraState::Moving) {
        targetPosition += mainCamera->Velocity() * INERTIA_SECONDS;
    } else if (state == CameraState::Zooming) {
        // Pulls the target out of the elastic zone, which makes EaseZoom spring back. With an edge
        // at 11, a target of 10.4 becomes 11.
        targetZoom = glm::clamp(targetZoom, minRubberBandZoom, maxRubberBandZoom);
        _pinching = false;
    }
    state = newState;
    if (newState == CameraState::Moving || newState == CameraState::Zooming) {
        onGestureStarted.Raise();
    }
}

void CameraController::UpdateState() {
    switch (state) {
        case CameraState::Idle:
            if (Input::PointerWentDown() && Input::TouchCount() <= 1 && !OverTheInterface()) {
                onMouseDownPos = Input::PointerPosition();
                // While the camera follows something, a press does not begin a drag.
                SetState(IsFollowingTarget() ? CameraState::Idle : CameraState::CheckMove);
            }
            break;
        case CameraState::CheckMove:
            if (!Input::IsPointerHeld()) {
                // A press counts as a drag only beyond this distance, so a slightly shaky tap does
                // not move the map.
                SetState(CameraState::Idle);
            } else if (glm::distance(onMouseDownPos, Input::PointerPosition()) >
                       static_cast<float>(pixelDistanceConsideredMove)) {
                StartMove();
            }
            break;
        case CameraState::Moving:
            Input::IsPointerHeld() ? UpdateMove() : SetState(CameraState::Idle);
            break;
        case CameraState::Zooming:
            _pinching ? UpdateTouchZoom() : UpdateMouseZoom();
            break;
        // Input is not read in this state and nothing here ends it, but the bounds and the easing
        // in UpdateCamera still apply.
        case CameraState::CustomAnimation:
            break;
    }
}

void CameraController::StartMove() {
    // The drag is measured from here, not from the press, so the distance already covered does not
    // make the map jump.
    lastMousePosition = Input::PointerPosition();
    SetState(CameraState::Moving);
}

void CameraController::UpdateMove() {
    // Previous minus current moves the camera against the pointer, so the ground seems to follow
    // the finger.
    const Vec2 pixels = lastMousePosition - Input::PointerPosition();
    // This is updated even while scrolling is locked, or the whole distance would be applied at
    // once after unlocking.
    lastMousePosition = Input::PointerPosition();
    if (!Game().tutorial->IsNotLocked("MapScroll")) {
        return;
    }
    // With 40 units of ground across 2000 pixels, a drag of 100 pixels to the left moves the
    // target 2 units to the right.
    const Vec2 ground = pixels / Vec2(engine::Screen::Size()) * GetCameraProjectionOnGround();
    Vec3 move = CameraNode().Right() * ground.x + projectedCamForward * ground.y;
    Vec3 inside{0};
    // Only movement that leads further out is damped; the way back inside keeps its full speed.
    if (CheckBounds(CameraPosition(), inside, _rubberBandBounds) && glm::dot(move, CameraPosition() - inside) > 0) {
        move *= _moveRubberBandCurve.Evaluate(GetOutSideRubberBandRatio());
    }
    targetPosition += move;
    // The easing is done here because KeepInBounds leaves it out while the state is Moving.
    EaseTowardsTarget(static_cast<float>(smothnessPan));
}

void CameraController::StartPinch() {
    _pinching = true;
    referenceZoomPixelSize = lastZoomPixelSize = FingerDistance();
    // The zoom in force now is tied to the present finger distance, so the pinch begins without a
    // jump.
    refZoom = CameraZoom();
    previousTargetZoom = targetZoom;
    lastZoomState = ZoomState::NotZooming;
}

void CameraController::UpdateTouchZoom() {
    if (Input::TouchCount() < 2) {
        SetState(CameraState::Idle);
        return;
    }
    const float distance = FingerDistance();
    // The zoom shrinks as the fingers part: from zoom 15 at 200 pixels, a distance of 250 gives
    // 12.
    const float candidate = refZoom * referenceZoomPixelSize / distance;
    ZoomState direction = ZoomState::NotZooming;
    if (candidate != previousTargetZoom) {
        direction = candidate < previousTargetZoom ? ZoomState::ZoomIn : ZoomState::ZoomOut;
    }

    const float zoom = CameraZoom();
    if (zoom < minRubberBandZoom) {
        // The depth runs from 0 at the edge of the zone to 1 at the hard limit, and is taken from
        // the camera's actual zoom, not from its target.
        const float depth = engine::InverseLerp(minRubberBandZoom, static_cast<float>(minCameraZoom), zoom);
        PinchInRubberBand(candidate, direction, ZoomState::ZoomOut, depth);
    } else if (zoom > maxRubberBandZoom) {
        const float depth = engine::InverseLerp(maxRubberBandZoom, static_cast<float>(maxCameraZoom), zoom);
        PinchInRubberBand(candidate, direction, ZoomState::ZoomIn, depth);
    } else {
        SetTargetZoomWithinLimits(candidate);
    }
    previousTargetZoom = candidate;
    lastZoomState = direction;
    lastZoomPixelSize = distance;
}

void CameraController::PinchInRubberBand(float candidate, ZoomState direction, ZoomState wayBack, float depth) {
    if (direction != wayBack) {
        // Going deeper adds only this frame's change, scaled by the curve. Fingers at rest give a
        // change of 0, so the target stays.
        SetTargetZoomWithinLimits(targetZoom + (candidate - previousTargetZoom) * _zoomRubberBandCurve.Evaluate(depth));
        return;
    }
    if (lastZoomState != wayBack) {
        // The fingers have run ahead of the damped zoom, so the way back starts from where both are now.
        referenceZoomPixelSize = lastZoomPixelSize;
        refZoom = CameraZoom();
    }
    SetTargetZoomWithinLimits(candidate);
}

void CameraController::UpdateMouseZoom() {
    const float notches = Input::WheelDelta();
    if (notches == 0) {
        zoomInactiveTimer += base::Clock::DeltaTime();
        // The wheel has no release, so the gesture ends after a pause; until then separate notches
        // count as one.
        if (zoomInactiveTimer > zoomStopTime) {
            SetState(CameraState::Idle);
        }
        return;
    }
    zoomInactiveTimer = 0;
    // The step grows with the zoom, so a notch feels alike near and far: at zoom 15 with a ratio
    // of 0.1, one positive notch gives -1.5.
    float step = -notches * mouseSpeedZoomRatio * CameraZoom();
    if (targetZoom < minRubberBandZoom && notches > 0) {
        const float room = engine::InverseLerp(static_cast<float>(minCameraZoom), minRubberBandZoom, targetZoom);
        step *= _zoomRubberBandCurve.Evaluate(room);
    } else if (targetZoom > maxRubberBandZoom && notches < 0) {
        const float room = engine::InverseLerp(static_cast<float>(maxCameraZoom), maxRubberBandZoom, targetZoom);
        step *= _zoomRubberBandCurve.Evaluate(room);
    }
    SetTargetZoomWithinLimits(targetZoom + step);
}

void CameraController::SetTargetZoomWithinLimits(float zoom) {
    targetZoom = glm::clamp(zoom, static_cast<float>(minCameraZoom), static_cast<float>(maxCameraZoom));
}

void CameraController::KeepInBounds() {
    // During a drag the target may stay beyond the rubber band bounds; once the drag is over it is
    // corrected here. The outer bounds below hold in every state.
    if (state != CameraState::Moving) {
        CheckBounds(targetPosition, targetPosition, _rubberBandBounds);
        EaseTowardsTarget(InsideBounds(CameraPosition(), _rubberBandBounds) ? smoothnessAfterDraging
                                                                            : smothnessRubberBand);
    }
    if (Vec3 corrected{0}; CheckBounds(CameraPosition(), corrected, _outerBounds)) {
        SetCameraPosition(corrected);
    }
}

void CameraController::EaseTowardsTarget(float rate) {
    // Covers a share of the remaining way: at rate 5 and 0.02 s that is a tenth, so from 0 towards
    // 10 the camera goes to 1, then 1.9. It runs at most once a frame, from UpdateMove or from
    // KeepInBounds.
    SetCameraPosition(engine::Lerp(CameraPosition(), targetPosition, rate * base::Clock::DeltaTime()));
}

void CameraController::EaseZoom() {
    const float zoom = CameraZoom();
    // The spring has its own rate and waits until zooming is over, so it does not work against the
    // player's fingers.
    const bool springsBack = state != CameraState::Zooming && (zoom < minRubberBandZoom || zoom > maxRubberBandZoom);
    const float rate = springsBack ? smoothnessZoomRuberBanding : smoothnessZoom;
    SetCameraZoom(engine::Lerp(zoom, targetZoom, rate * base::Clock::DeltaTime()));
}

}  // namespace tidecrown
