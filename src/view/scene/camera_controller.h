#pragma once

#include "base/event.h"
#include "engine/animation/curve.h"
#include "engine/scene/behaviour.h"
#include "model/game/zoom_source.h"
#include "view/scene/bounding_box.h"

namespace engine {
class Camera;
}

namespace tidecrown {

enum class CameraState { Idle, CheckMove, Moving, Zooming, CustomAnimation };

/// Pans and zooms the tilted camera of a scene: dragging with inertia, pinch and wheel, rubber bands at
/// the limits, and following a node. A derived class supplies the bounds. The ground is the plane y = 0,
/// and a zoom is half the view's height in world units. Its fields are the settings below, by their names.
class CameraController : public engine::Behaviour, public ZoomSource {
public:
    virtual void Deactivate() {}
    virtual void Activate() {}
    virtual void Lock() {}
    virtual void Unlock() {}
    virtual void ZoomToDefaultZoom() {}
    /// Once a frame while this is the current camera.
    virtual void OnUpdate() {}

    /// True when a camera at that position would have to move to keep its view in the box.
    virtual bool CheckBounds(engine::Vec3 camPosition, engine::Vec3& correctedPoistion, const BoundingBox& collider);
    virtual bool InsideBounds(engine::Vec3 position, const BoundingBox& collider);
    /// 0 inside the rubber-band box, 1 at the outer one.
    virtual float GetOutSideRubberBandRatio() { return 0; }

    [[nodiscard]] float CameraZoom() const override;
    [[nodiscard]] engine::Vec3 CameraPosition() const;
    /// These two move the camera and its target at once.
    void SetZoom(float zoom);
    void SetPosition(engine::Vec3 position);
    void ResetZoom() { SetZoom(defaultCameraZoom); }

    [[nodiscard]] int PixelDistanceConsideredMove() const { return pixelDistanceConsideredMove; }
    [[nodiscard]] int MaxCameraZoom() const { return maxCameraZoom; }
    void SetMaxCameraZoom(int zoom) { maxCameraZoom = zoom; }
    /// Width and depth of the ground that is seen at the target zoom.
    [[nodiscard]] engine::Vec2 GetCameraProjectionOnGround() const;

    /// Turns the press under way into a drag.
    void StartMove();
    /// Ends a drag or a pinch.
    void EnterCustomAnimation() { SetState(CameraState::Idle); }

    void FollowTarget(const base::Ref<engine::Node>& target);
    void UnFollowTarget() { CurrentTarget = nullptr; }
    [[nodiscard]] bool IsFollowingTarget() const { return static_cast<bool>(CurrentTarget); }

    /// The zoom to return to, and the bounds that a pinch may stretch to.
    [[nodiscard]] float DefaultCameraZoom() const override { return defaultCameraZoom; }
    [[nodiscard]] float MinRubberBandZoom() const override { return minRubberBandZoom; }
    [[nodiscard]] float MaxRubberBandZoom() const override { return maxRubberBandZoom; }
    [[nodiscard]] base::Event<float>& ZoomChanges() override { return onCameraZoom; }

    /// These two call the method at once as well.
    template <class Owner, class Method>
    void RegisterForZoomEvent(Owner* owner, Method method) {
        onCameraZoom.Add(owner, method);
        (owner->*method)(CameraZoom());
    }
    template <class Owner, class Method>
    void RegisterForMoveEvent(Owner* owner, Method method) {
        onCameraMove.Add(owner, method);
        (owner->*method)(CameraPosition());
    }
    void UnregisterForZoomEvent(auto* owner, auto method) { onCameraZoom.Remove(owner, method); }
    void UnregisterForMoveEvent(auto* owner, auto method) { onCameraMove.Remove(owner, method); }

    void DescribeFields(engine::Fields& fields) override;

    base::Weak<engine::Camera> mainCamera;
    /// Draws the texts in the world, at the same zoom.
    base::Weak<engine::Camera> textCamera;
    base::Weak<engine::Node> CurrentTarget;

    /// Both are raised before the camera changes.
    base::Event<engine::Vec3> onCameraMove;
    base::Event<float> onCameraZoom;
    /// When the player begins to drag, pinch or wheel the view; not for the camera's own travels.
    base::Event<> onGestureStarted;

protected:
    /// Once, when the rig wakes. An override calls this first.
    virtual void SetupCamera();
    /// A frame of gestures, following, bounds and easing.
    void UpdateCamera();
    /// These two leave the targets as they are.
    void SetCameraZoom(float zoom);
    void SetCameraPosition(engine::Vec3 position);
    void SetState(CameraState newState);
    [[nodiscard]] engine::Node& CameraNode() const;

    // Easing rates are the share of the remaining way that a second would cover.
    int smothnessPan = 16;
    float smoothnessAfterDraging = 4;
    float smothnessRubberBand = 2;
    float smoothnessZoom = 0;
    float smoothnessZoomRuberBanding = 0;
    int pixelDistanceConsideredMove = 3;
    int minCameraZoom = 60;
    int maxCameraZoom = 200;
    float defaultCameraZoom = 95;
    float ruberBandingZoomRatio = 0.1F;  // of each limit
    float mouseSpeedZoomRatio = 1;       // of the zoom, for each notch
    float zoomStopTime = 0.2F;           // seconds of a still wheel that end its gesture
    float rubberZoneSizeRatioOfCamera = 0.4F;
    engine::Curve _moveRubberBandCurve;
    engine::Curve _zoomRubberBandCurve;

    CameraState state = CameraState::Idle;
    engine::Vec3 targetPosition{0};
    float targetZoom = 0;
    float minRubberBandZoom = 0;
    float maxRubberBandZoom = 0;
    engine::Vec3 projectedCamForward{0};
    /// From the camera to the ground at the centre of its view.
    engine::Vec3 cameraProjectionOffset{0};
    BoundingBox _rubberBandBounds;
    BoundingBox _outerBounds;

private:
    enum class ZoomState { ZoomIn, ZoomOut, NotZooming };

    void WhenWoken() final { SetupCamera(); }

    void DetectZoomGesture();
    void UpdateState();
    void UpdateMove();
    void StartPinch();
    void UpdateTouchZoom();
    void PinchInRubberBand(float candidate, ZoomState direction, ZoomState wayBack, float depth);
    void UpdateMouseZoom();
    void UpdateFollowPosition();
    void KeepInBounds();
    void EaseTowardsTarget(float rate);
    void EaseZoom();
    void SetTargetZoomWithinLimits(float zoom);

    engine::Vec2 onMouseDownPos{0};
    engine::Vec2 lastMousePosition{0};
    float zoomInactiveTimer = 0;

    bool _pinching = false;            // or else the wheel zooms
    float referenceZoomPixelSize = 0;  // between the fingers, when the zoom was `refZoom`
    float refZoom = 0;
    float lastZoomPixelSize = 0;
    float previousTargetZoom = 0;  // what the fingers asked for, before any damping
    ZoomState lastZoomState = ZoomState::ZoomIn;
};

}  // namespace tidecrown
