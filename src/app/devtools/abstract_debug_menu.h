#pragma once

#include <functional>
#include <string_view>
#include <typeindex>

#include "base/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"

namespace tidecrown {

/// A page of the developer panel. Pages stand in a stack on the root page's node; only the top one is enabled, and
/// each frame's GUI pass draws the enabled page: its background, the page, then its "Back" button.
class AbstractDebugMenu : public engine::Behaviour {
public:
    /// Pushes the page of class `T` on `prevMenu`; the page is made on first use and kept for the process.
    template <class T>
    static void Show(AbstractDebugMenu* prevMenu) {
        ShowPage(typeid(T), prevMenu, [](engine::Node& node) -> AbstractDebugMenu* { return node.Add<T>().Get(); });
    }

    /// Shows or hides the scene camera, when there is one.
    static void EnableCamera(bool enable);

    void TryDrawBackground();
    void TryDrawGoBackButton();

protected:
    [[nodiscard]] virtual bool ShouldDrawBackground() const = 0;
    virtual void DrawGUI() = 0;

    void WhenWoken() override;

private:
    static void ShowPage(std::type_index type, AbstractDebugMenu* prevMenu,
                         const std::function<AbstractDebugMenu*(engine::Node&)>& make);
    void GoBack();
    void OnGuiPass();

    base::Weak<AbstractDebugMenu> _prevMenu;
};

/// The drawing shortcuts of the pages that place their controls by rectangles.
class AbstractDebugMenuGuiShortcuts : public AbstractDebugMenu {
public:
    /// Pixels from the top left of the screen.
    static void DrawButton(int x, int y, int width, int height, std::string_view text,
                           const std::function<void()>& onClick);
    static void DrawLabel(int x, int y, int width, int height, std::string_view text);
};

}  // namespace tidecrown
