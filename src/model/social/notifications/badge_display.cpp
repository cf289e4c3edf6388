#include "model/social/notifications/badge_display.h"

#include "base/globals.h"

namespace tidecrown {
namespace {

/// Where no count is ever shown.
class QuietBadges final : public BadgeDisplay {
public:
    void FollowHUD() override {}
    void FollowActiveScreen(bool /*opened*/) override {}
    void Show(Screen /*screen*/, std::string_view /*path*/, int /*count*/, Number /*number*/) override {}
    void ShowInRows(std::string_view /*list*/, std::string_view /*badge*/, std::span<const int> /*counts*/) override {}
    void ShowInNamedRows(std::string_view /*list*/, std::string_view /*badge*/,
                         const std::map<std::string, int>& /*counts*/) override {}
};

BadgeDisplay& (*currentDisplay)() = nullptr;

}  // namespace

BadgeDisplay& Badges() {
    return currentDisplay ? currentDisplay() : base::Global<QuietBadges>();
}

void SetBadgeDisplay(BadgeDisplay& (*current)()) {
    currentDisplay = current;
    base::AtReset([] { currentDisplay = nullptr; });
}

}  // namespace tidecrown
