#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "base/event.h"

namespace tidecrown {

/// Where the badge manager's counts are shown: elements of the HUD and of the screen opened last, found by their
/// path below the screen's root. The interface names the display; until it does, and in a program without one,
/// the counts are shown nowhere.
class BadgeDisplay {
public:
    enum class Screen { HUD, Active };
    /// How a count is written into the badge's number: "99+" from 99 on, or always in full.
    enum class Number { Capped, Full };

    /// Takes the HUD's screen for the HUD's badges.
    virtual void FollowHUD() = 0;
    /// Takes the screen shown now as the active one, or none.
    virtual void FollowActiveScreen(bool opened) = 0;
    /// Shows the badge when its count is above 0 and hides it otherwise. A screen that has closed, or that lacks
    /// the element, is skipped.
    virtual void Show(Screen screen, std::string_view path, int count, Number number) = 0;
    /// The same for the badge at `badge` below each row of the active screen's list at `list`, a count a row from
    /// the first, as far as both go.
    virtual void ShowInRows(std::string_view list, std::string_view badge, std::span<const int> counts) = 0;
    /// The same for the rows named by their "id" parameter; a row without a count is left alone.
    virtual void ShowInNamedRows(std::string_view list, std::string_view badge,
                                 const std::map<std::string, int>& counts) = 0;

    /// Raised once a frame, before it is laid out and drawn.
    base::Event<> OnBeforeDrawing;

protected:
    ~BadgeDisplay() = default;
};

/// The display of this run.
[[nodiscard]] BadgeDisplay& Badges();
/// Names the function that gives the display, for the rest of the run.
void SetBadgeDisplay(BadgeDisplay& (*current)());

}  // namespace tidecrown
