#pragma once

#include "engine/math.h"
#include "engine/scene/behaviour.h"

namespace engine {
class RectTransform;
}

namespace tidecrown {

/// Keeps the screens inside the device's safe area and at most twice as tall as wide, with a strip above
/// and below them. It sits on the root canvas, whose scaling it chooses.
class SafeArenaHelper final : public engine::Behaviour {
public:
    static constexpr float MAX_ASPECT_RATIO = 2;

    /// While a loading screen shows, the screens are drawn over it and the scaling is the default one.
    static void SetLoadingState(bool loading);

    base::Weak<engine::RectTransform> MainCanvas;
    base::Weak<engine::RectTransform> TopCanvas;
    base::Weak<engine::RectTransform> BottomCanvas;
    base::Weak<engine::RectTransform> ParentCanvas;

private:
    void WhenStarted() override;
    void EachFrame() override;
    void ApplySafeArea();
    void UpdateMatchRatio();
    /// The tutorial hides the HUD, and the strips with it.
    [[nodiscard]] static bool GetIsHUDHidden();

    engine::Rect _safeArea;
    bool _isHUDHidden = false;
};

}  // namespace tidecrown
