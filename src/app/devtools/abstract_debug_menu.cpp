/*
 * Keeps the stack of developer pages and draws the enabled one. Show ends in ShowPage, which finds
 * or makes the page, links it to the one below through _prevMenu and swaps which of the two is
 * enabled; GoBack undoes the link and the swap. Every page listens to the GUI pass from the moment
 * it wakes, so OnGuiPass itself decides whether to draw.
 */
#include "app/devtools/abstract_debug_menu.h"

#include <map>

#include "engine/gui/immediate_gui.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "model/game/game_manager.h"
#include "view/scene/camera_controller.h"
#include "view/scene/camera_manager.h"

namespace tidecrown {
namespace {

using engine::ImmediateGui;

/// One page of each class, for the life of the process.
std::map<std::type_index, base::Weak<AbstractDebugMenu>>& Menus() {
    static std::map<std::type_index, base::Weak<AbstractDebugMenu>> menus;
    return menus;
}

constexpr engine::Color YELLOW{1, 0.92F, 0.016F, 1};

}  // namespace

// A page is looked up by its class and, when there is none or the old one has gone, made on the
// node of prevMenu. The registry holds weak references, so it doesn't keep a page alive.
void AbstractDebugMenu::ShowPage(std::type_index type, AbstractDebugMenu* prevMenu,
                                 const std::function<AbstractDebugMenu*(engine::Node&)>& make) {
    if (!prevMenu) {
        base::Log::Error("parameter prevMenu == null");
        return;
    }
    base::Weak<AbstractDebugMenu>& known = Menus()[type];
    if (!known) {
        known = make(prevMenu->GetNode());
    }
    AbstractDebugMenu* page = known.Get();
    // A set _prevMenu marks a page that is in the stack. Pushing it again would overwrite that
    // link and could turn the stack into a ring, from which "Back" finds no way out.
    if (page->_prevMenu) {
        base::Log::Error("{} already in stack", type.name());
        return;
    }
    page->_prevMenu = prevMenu;
    prevMenu->SetEnabled(false);
    page->SetEnabled(true);
}

void AbstractDebugMenu::EnableCamera(bool enable) {
    if (!Game().cameraManager) {
        return;
    }
    // The current camera and its main camera are held weakly and may be absent; the call then does
    // nothing.
    const base::Ref<CameraController> controller = Game().cameraManager->CurrentCamera.Lock();
    if (controller && controller->mainCamera) {
        controller->mainCamera.Lock()->GetNode().SetActive(enable);
    }
}

void AbstractDebugMenu::WhenWoken() {
    ImmediateGui::OnGui().Add(this, &AbstractDebugMenu::OnGuiPass);
}

void AbstractDebugMenu::OnGuiPass() {
    // The event reaches disabled pages as well. Without this check the pages lower in the stack
    // would draw over the top one.
    if (!IsEnabled() || !GetNode().IsActiveInScene()) {
        return;
    }
    TryDrawBackground();
    DrawGUI();
    TryDrawGoBackButton();
}

void AbstractDebugMenu::GoBack() {
    if (const base::Ref<AbstractDebugMenu> below = _prevMenu.Lock()) {
        below->SetEnabled(true);
    }
    // Clearing the link takes the page out of the stack, so that ShowPage accepts it the next
    // time.
    _prevMenu = nullptr;
    SetEnabled(false);
}

void AbstractDebugMenu::TryDrawBackground() {
    if (!ShouldDrawBackground()) {
        return;
    }
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    engine::GuiSkin& skin = ImmediateGui::Skin();
    // The skin is shared by all GUI drawing, so the box colour is put back once the background is
    // done.
    const engine::Color box = std::exchange(skin.boxBackground, engine::Color{0, 0, 0, 0.6F});
    // One layer of 0.6 alpha lets 0.4 of the scene through; three let through 0.4 * 0.4 * 0.4 =
    // 0.064, which leaves the text readable.
    for (int layer = 0; layer < 3; ++layer) {
        ImmediateGui::Box(screen);
    }
    skin.boxBackground = box;
}

void AbstractDebugMenu::TryDrawGoBackButton() {
    if (!_prevMenu) {
        return;
    }
    // Along the bottom, where no page places its own controls.
    const int height = engine::Screen::Height() / 20;
    const engine::Color tint = std::exchange(ImmediateGui::Tint(), YELLOW);
    const bool pressed = ImmediateGui::Button(
        {static_cast<float>(engine::Screen::Width() / 100), static_cast<float>(engine::Screen::Height() - height - 10),
         static_cast<float>(engine::Screen::Width() / 3), static_cast<float>(height)},
        "Back");
    // The tint is restored before GoBack runs, so nothing drawn afterwards turns yellow.
    ImmediateGui::Tint() = tint;
    if (pressed) {
        GoBack();
    }
}

// The click handler runs inside this call, before it returns, so callers may capture their locals
// by reference.
void AbstractDebugMenuGuiShortcuts::DrawButton(int x, int y, int width, int height, std::string_view text,
                                               const std::function<void()>& onClick) {
    if (ImmediateGui::Button(
            {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)},
            text)) {
        onClick();
    }
}

void AbstractDebugMenuGuiShortcuts::DrawLabel(int x, int y, int width, int height, std::string_view text) {
    ImmediateGui::Label(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)}, text);
}

}  // namespace tidecrown
