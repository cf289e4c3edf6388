/*
 * Small display elements: a text that lays itself out again on request, a two-row text that joins
 * or alternates its rows, an element placed by depth, and a mask that redirects its children. The
 * switching text decides in SetText whether both rows fit, and its frame step alternates them only
 * while a second row is left.
 */
#include "view/ui/components/display/display_components.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/canvas/graphic.h"

namespace tidecrown {
namespace {

constexpr std::string_view SINGLELINE_DELIM = " ";
constexpr std::string_view SHORT_SUFFIX = "...";
constexpr double TEXT_DISPLAY_TIME = 3;  // seconds
// Widths are estimated per character and not measured: 240 units count as 20 characters.
constexpr int CHAR_SIZE = 12;            // layout units

}  // namespace

void DynamicTextComponent::RebuildElement() {
    engine::Layout::RebuildNow(GetRect());
}

SwitchingTextComponent* SwitchingTextComponent::SetText(std::string_view row1, std::string_view row2) {
    const int maxLength = base::ToInt(Symbol().size.x) / CHAR_SIZE;
    _row1 = row1;
    _row2 = row2;
    if (base::Utf16Length(_row2) > maxLength) {
        // Leaves room for the dots: of 20 characters 17 are kept. Below three characters nothing
        // but the dots remains.
        const int kept = std::max(maxLength - static_cast<int>(SHORT_SUFFIX.size()), 0);
        _row2 = base::TruncateUtf16(row2, kept).append(SHORT_SUFFIX);
    }
    if (std::string joined = std::string(row1).append(SINGLELINE_DELIM) + _row2;
        base::Utf16Length(joined) <= maxLength) {
        _row1 = std::move(joined);
        // An empty second row tells EachFrame that there is nothing to alternate.
        _row2.clear();
    }
    SetText(_row1);
    return this;
}

void SwitchingTextComponent::EachFrame() {
    if (_row2.empty()) {
        return;
    }
    _time += base::Clock::DeltaTime();
    if (_time >= TEXT_DISPLAY_TIME) {
        _time = 0;
        _showRow2 = !_showRow2;
        SetText(_showRow2 ? _row2 : _row1);
    }
}

void DepthComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    // Replaces z alone; x and y stay as the base class left them.
    GetNode().SetLocalPosition({engine::Vec2(GetNode().LocalPosition()), Symbol().depth});
}

engine::Node& MaskComponent::GetContainerForChildren() const {
    // The node must have a Mask on it or below it, since the result is used unchecked.
    return GetNode().GetInChildren<engine::Mask>(engine::Search::All)->GetNode();
}

}  // namespace tidecrown
