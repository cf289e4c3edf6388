#pragma once

#include <string_view>

#include "base/ref.h"

namespace tidecrown {

class BaseComponent;
class BaseController;

/// The HUD's shortcut icons: a column at the side, and a row at the top of the sea map.
class HUDShortcuts final : public base::Object {
public:
    static constexpr const char* CUSTOM_ICON = "CustomIcon";

    explicit HUDShortcuts(BaseController& hud);

    /// False for an empty or unknown id.
    [[nodiscard]] static bool IsShortcutAvailable(std::string_view shortcutId);

    void UpdateTopButtons(bool hudIsVisible);
    void UpdateRightButtons(bool hudIsVisible);

private:
    using Icon = base::Ref<BaseComponent>;

    void BindIcons(const Icon& container, int first, int last);
    void SetCustomIconsVisible();

    Icon _customRightContainer;
    Icon _customTopContainer;
    Icon _recenter;
    Icon _hide;
    bool _isShowingCustomIcons = true;  // counts only outside the city
};

}  // namespace tidecrown
