/*
 * Fits the main canvas between two strips whose heights follow from the screen's safe area. The
 * layout is computed at start, when a frame finds the safe area or the HUD's hidden state changed,
 * and when the loading state is set. The loading flag and the current helper are global, which
 * lets the static setter reach the running instance.
 */
#include "view/ui/screens/safe_arena_helper.h"

#include "base/globals.h"
#include "engine/canvas/canvas.h"
#include "engine/loop/screen.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using engine::Screen;
using engine::Vec2;

constexpr float MATCH_WIDTH = 0;
constexpr float MATCH_BOTH = 0.5F;

struct SafeAreaState {
    base::Weak<SafeArenaHelper> current;
    bool loading = false;
};

void SizeStrip(engine::RectTransform& strip, float height) {
    strip.SetSizeDelta({strip.SizeDelta().x, height});
    strip.GetNode().SetActive(height > 0);
}

}  // namespace

void SafeArenaHelper::SetLoadingState(bool loading) {
    auto& state = base::Global<SafeAreaState>();
    // Stored before the layout, since `UpdateMatchRatio` reads it. With no current helper the flag
    // waits for `WhenStarted`.
    state.loading = loading;
    if (state.current) {
        state.current->ApplySafeArea();
    }
    if (const base::Ref<engine::Canvas> canvas = UI().Canvas()) {
        loading ? canvas->GetNode().MoveToLast() : canvas->GetNode().MoveToFirst();
    }
}

void SafeArenaHelper::WhenStarted() {
    base::Global<SafeAreaState>().current = this;
    ApplySafeArea();
}

void SafeArenaHelper::EachFrame() {
    const bool isHUDHidden = GetIsHUDHidden();
    // The exchange stands left of `||` so that the new flag is stored every frame, before
    // `ApplySafeArea` reads it.
    if (std::exchange(_isHUDHidden, isHUDHidden) != isHUDHidden || Screen::SafeArea() != _safeArea) {
        ApplySafeArea();
    }
}

bool SafeArenaHelper::GetIsHUDHidden() {
    return Game().tutorial && Game().tutorial->IsLocked("Hud_Visibility") && !UI().IsPanelOpen();
}

void SafeArenaHelper::ApplySafeArea() {
    UpdateMatchRatio();  // first, since the insets are in the canvas's units
    _safeArea = Screen::SafeArea();
    const Vec2 unitsPerPixel = ParentCanvas->Size() / Vec2(Screen::Size());
    Vec2 lowerInset = _safeArea.Min() * unitsPerPixel;
    Vec2 upperInset = (Vec2(Screen::Size()) - _safeArea.Max()) * unitsPerPixel;

    const Vec2 usable = _safeArea.Size() * unitsPerPixel;
    // Height beyond twice the width is split between the strips: a usable 400 by 900 gives (900 -
    // 800) / 2 = 50 each.
    const float extra = std::max(usable.y - MAX_ASPECT_RATIO * usable.x, 0.0F) / 2;
    // With the HUD hidden both strips collapse to zero and are switched off; the side insets stay.
    lowerInset.y = _isHUDHidden ? 0 : lowerInset.y + extra;
    upperInset.y = _isHUDHidden ? 0 : upperInset.y + extra;

    SizeStrip(*TopCanvas, upperInset.y);
    SizeStrip(*BottomCanvas, lowerInset.y);
    MainCanvas->SetAnchors({0, 0}, {1, 1});
    MainCanvas->SetOffsets(lowerInset, -upperInset);
}

void SafeArenaHelper::UpdateMatchRatio() {
    const Vec2 screen = Screen::Size();
    // 1080 by 2400 gives 2.22 and follows the width; 1080 by 1920 gives 1.78 and does not.
    const bool followsWidth = !base::Global<SafeAreaState>().loading && screen.y / screen.x > MAX_ASPECT_RATIO;
    GetNode().Get<engine::CanvasScaler>()->SetMatch(followsWidth ? MATCH_WIDTH : MATCH_BOTH);
    GetNode().Get<engine::Canvas>()->FitToScreen();
}

}  // namespace tidecrown
