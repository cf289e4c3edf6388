#pragma once

#include "base/event.h"

namespace tidecrown {

/// A scene's camera as the model reads it: its zoom, the bounds and the default of it, and each change.
/// A zoom is half the view's height in world units.
class ZoomSource {
public:
    enum class Scene { City, Sea };

    [[nodiscard]] virtual float CameraZoom() const = 0;
    /// The zoom to return to, and the bounds that a pinch may stretch to.
    [[nodiscard]] virtual float DefaultCameraZoom() const = 0;
    [[nodiscard]] virtual float MinRubberBandZoom() const = 0;
    [[nodiscard]] virtual float MaxRubberBandZoom() const = 0;
    /// Where a focus on a building brings the zoom; 0 for a camera that never focuses one.
    [[nodiscard]] virtual float FocusTargetZoom() const { return 0; }
    /// Raised with the new zoom.
    [[nodiscard]] virtual base::Event<float>& ZoomChanges() = 0;

    /// The camera of that scene now, or null while the scene has none, as the interface names it. Until it does,
    /// and in a program without one, no scene has a camera.
    [[nodiscard]] static ZoomSource* Of(Scene scene);
    /// Names the function that finds the cameras, for the rest of the run.
    static void SetFinder(ZoomSource* (*find)(Scene scene));

protected:
    ~ZoomSource() = default;
};

}  // namespace tidecrown
