#pragma once

#include "base/ref.h"
#include "model/social/notifications/badge_display.h"

namespace tidecrown {

class BaseController;

/// The badges of the HUD and of the screen opened last, as their elements in those screens' trees.
class ScreenBadges final : public BadgeDisplay {
public:
    void FollowHUD() override;
    void FollowActiveScreen(bool opened) override;
    void Show(Screen screen, std::string_view path, int count, Number number) override;
    void ShowInRows(std::string_view list, std::string_view badge, std::span<const int> counts) override;
    void ShowInNamedRows(std::string_view list, std::string_view badge,
                         const std::map<std::string, int>& counts) override;

private:
    base::Weak<BaseController> _HUDController;
    base::Weak<BaseController> _activeController;
    // Owns the frame's listener: a new HUD starts it again.
    base::Ref<base::Object> _frameScope;
};

}  // namespace tidecrown
