/*
 * Writes notification counts onto badge elements, found by path in the HUD or in the screen opened
 * last. FollowHUD and FollowActiveScreen set which screens those are, and the Show methods look
 * the path up again on every call. Screens are held weakly, so a closed one is skipped and is not
 * kept alive.
 */
#include "view/ui/hud/screen_badges.h"

#include <algorithm>

#include "base/text.h"
#include "engine/loop/loop.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

constexpr std::string_view NUMBER = "NotificationNumber";

/// Null when the screen has closed or lacks the element.
ComponentRef ElementOf(const base::Weak<BaseController>& screen, std::string_view path) {
    const base::Ref<BaseController> controller = screen.Lock();
    ComponentRef element = controller ? controller->RootComponent() : nullptr;
    const std::vector<std::string> ids = base::Split(path, "/");
    // The first part of the path stands for the root itself, so the walk starts at the second:
    // Root/Menu/Badge looks up Menu, then Badge.
    for (size_t depth = 1; element && depth < ids.size(); ++depth) {
        element = element->HasChild(ids[depth]) ? element->GetChild(ids[depth]) : nullptr;
    }
    return element;
}

void ShowCount(const ComponentRef& badge, int count, BadgeDisplay::Number number = BadgeDisplay::Number::Capped) {
    if (!badge) {
        return;
    }
    // Zero hides the badge, but its number is still written.
    badge->SetVisible(count > 0);
    if (number == BadgeDisplay::Number::Full) {
        badge->GetChild(NUMBER)->SetText(std::to_string(count));
    } else {
        badge->GetChild(NUMBER)->SetBubbleText(count);
    }
}

std::vector<ComponentRef> RowsOf(const ComponentRef& list) {
    return list ? list->GetChildren() : std::vector<ComponentRef>();
}

}  // namespace

void ScreenBadges::FollowHUD() {
    _HUDController = base::Ref<BaseController>(UI().HUDController());
    _frameScope = base::Make<base::Object>();
    engine::Loop::Events().OnLayout.Add(_frameScope.Get(), [this] { OnBeforeDrawing.Raise(); });
}

void ScreenBadges::FollowActiveScreen(bool opened) {
    // With no screen open the reference becomes empty, and later calls for the active screen do
    // nothing.
    _activeController = opened ? UI().CurrentController() : nullptr;
}

void ScreenBadges::Show(Screen screen, std::string_view path, int count, Number number) {
    ShowCount(ElementOf(screen == Screen::HUD ? _HUDController : _activeController, path), count, number);
}

void ScreenBadges::ShowInRows(std::string_view list, std::string_view badge, std::span<const int> counts) {
    const auto rows = RowsOf(ElementOf(_activeController, list));
    // Counts and rows pair up by position, and the surplus on either side is left alone: 5 counts
    // for 3 rows fill three badges.
    for (size_t index = 0; index < std::min(counts.size(), rows.size()); ++index) {
        ShowCount(rows[index]->Find(badge), counts[index]);
    }
}

void ScreenBadges::ShowInNamedRows(std::string_view list, std::string_view badge,
                                   const std::map<std::string, int>& counts) {
    for (const ComponentRef& row : RowsOf(ElementOf(_activeController, list))) {
        // A row whose id has no entry keeps its badge as it was; hiding it takes an explicit 0.
        if (const auto count = counts.find(row->GetCustomParameter<std::string>("id")); count != counts.end()) {
            ShowCount(row->GetChild(badge), count->second);
        }
    }
}

}  // namespace tidecrown
