#pragma once

#include "view/scene/camera_controller.h"

namespace tidecrown {

/// The city's camera. It keeps the view over the island, travels to what the player taps, and holds
/// still under a screen. With `lockCamera` the player cannot pan or zoom during an animation; a new
/// animation replaces the one that runs.
class VillageCamera final : public CameraController {
public:
    enum class CameraState { Locked, Normal, Animation };

    /// Null while the city is not loaded.
    static base::Ref<VillageCamera> Instance();

    /// Frees the camera, but lets a flight asked for before the city was shown, as a tutorial step's at a start, go
    /// on to its end. One under way when the city is left ends there.
    void Activate() override;
    void Deactivate() override { Unlock(); }
    void Lock() override { cameraState = CameraState::Locked; }
    void Unlock() override;
    void ZoomToDefaultZoom() override { ZoomTo(defaultCameraZoom, false); }
    void OnUpdate() override;
    bool CheckBounds(engine::Vec3 camPosition, engine::Vec3& correctedPoistion, const BoundingBox& collider) override;
    bool InsideBounds(engine::Vec3 position, const BoundingBox& collider) override;
    float GetOutSideRubberBandRatio() override;

    /// Locked or animating.
    [[nodiscard]] bool IsBusy() const { return cameraState != CameraState::Normal; }
    [[nodiscard]] float FocusTargetZoom() const override { return focusTargetZoom; }

    /// Zooms in on a point, whatever the bounds, and stays locked there until `Unlock`.
    void FocusAt(engine::Vec3 worldPoint, bool lockCamera, base::Action<> onFinished = {});
    void FocusAt(engine::Vec3 worldPoint, engine::Vec2 viewportPoint, bool lockCamera, base::Action<> onFinished = {});
    /// Also moves as far as the wider view needs to stay in bounds, unless the player drags meanwhile.
    void ZoomTo(float zoom, bool lockCamera, base::Action<> onFinished = {});
    void TranslateZoomLinearTo(engine::Vec3 position, float orthographicSize, bool lockCamera,
                               base::Action<> onFinished = {});
    /// Plays the last animation from its start.
    void StartAnimation();

    /// At once, and back within the bounds.
    void SetDefaultZoom();
    /// At once to where a focus on that point would end; the zoom stays.
    void SetPositionCentered(engine::Vec3 worldPoint);
    /// Where the camera shows a point at that place of the viewport.
    [[nodiscard]] engine::Vec3 GetCenteredCameraPosition(engine::Vec3 worldPoint, float zoom) const;
    [[nodiscard]] engine::Vec3 GetCenteredCameraPosition(engine::Vec3 worldPoint, float zoom,
                                                         engine::Vec2 viewportPoint) const;
    /// The ground in view: its width, 1, and its depth.
    [[nodiscard]] engine::Vec3 CalculateCameraProjectionAtZoom(float zoom) const;

    void DescribeFields(engine::Fields& fields) override;

private:
    using AnimationFunction = void (VillageCamera::*)(float progress);

    void SetupCamera() override;
    void UpdateCameraProjectionCollider(engine::Vec3 cameraPosition);
    void UpdateColliders(float zoom);
    [[nodiscard]] engine::Vec3 GetCorrection(engine::Vec3 position, const BoundingBox& box, engine::Vec3 view) const;
    bool CheckBounds(engine::Vec3 position, engine::Vec3& corrected, const BoundingBox& box, engine::Vec3 view) const;

    void Animate(AnimationFunction function, engine::Vec3 position, float zoom, float duration, bool lockCamera,
                 base::Action<> onFinished);
    void UpdateAnimation();
    void CheckEndAnimation(float progress);
    void ZoomInputMoveEvent();
    void StopWatchingForDrag();
    void UpdatePostionZoomLinearly(float progress);
    void UpdatePostionZoomWithCurve(float progress);
    void UpdateZoomWithCurve(float progress);

    base::Weak<engine::Node> _colliderRubberBanding;
    engine::Vec3 _colliderRubberBandingSize{0};
    engine::Vec3 _colliderRubberBandingCenter{0};
    engine::Curve panAnimationCurve;
    engine::Curve zoomAnimationCurve;
    float focusTargetZoom = 60;
    engine::Vec2 focusViewportPosition{0.5F, 0.75F};
    float focusMoveDuration = 0.4F;  // seconds, like the other durations
    float translateZoomSpeed = 40;   // both speeds are units a second
    float translateMoveSpeed = 200;
    float translateDurationMax = 0.4F;
    float zoomTransitionDuration = 0.6F;

    BoundingBox _colliderCameraProjection;
    CameraState cameraState = CameraState::Normal;
    engine::Vec3 animStartPosition{0};
    engine::Vec3 animTargetPosition{0};
    float animStartZoom = 0;
    float animTargetZoom = 0;
    float animTimePassed = 0;
    float animDuration = 0;
    base::Action<> onAnimationFinished;
    AnimationFunction animationFunction = nullptr;
    bool lockCameraDuringAnim = false;
    bool lockCameraAtEnd = false;
};

}  // namespace tidecrown
