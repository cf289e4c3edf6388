/*
 * Runs a carousel in which one item is selected, enlarged and moved to the middle. Scroll
 * positions are shares of the overflow, the content's width minus the view's, and SetScroll turns
 * them into an offset. Selecting changes the target, and the frame step glides there unless a drag
 * is under way; dragging moves the row directly and passes the selection on. Items must be added
 * before one is selected.
 */
#include "view/ui/components/lists/h_scroll_snap_component.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "base/numbers.h"
#include "engine/canvas/layout/layout_groups.h"

namespace tidecrown {
namespace {

// Halving the distance would go on in ever smaller steps, so within this share of the overflow the
// row lands on its target.
constexpr float SNAP_DISTANCE = 0.01F;

}  // namespace

void HScrollSnapComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    Scroll().SetEnabled(false);  // the carousel alone moves the row
    GetContainerForChildren().Get<engine::HorizontalLayoutGroup>()->SetChildAlignment(symbol->align);
    BaseComponent::Build(symbol, mode);
}

void HScrollSnapComponent::BuildChildren(BuildMode mode) {
    // Outside the preview the layer's children serve just as a pattern, and items come from
    // AddElement.
    if (mode == BuildMode::Preview) {
        BaseComponent::BuildChildren(mode);
    }
}

void HScrollSnapComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    KeepSubscribed<PaxEventBeginDragHandler>(this, &HScrollSnapComponent::HandleOnDragStart);
    KeepSubscribed<PaxEventDragHandler>(this, &HScrollSnapComponent::HandleOnDrag);
    KeepSubscribed<PaxEventEndDragHandler>(this, &HScrollSnapComponent::HandleOnDragEnd);
}

ComponentRef HScrollSnapComponent::AddElement() {
    const base::Ref<PaxSymbol> pattern = RowPattern();
    if (!pattern) {
        return nullptr;
    }
    ComponentRef item = MakeRepeated(pattern, _itemsMade, _itemPattern);
    CompleteRow(*item, fmt::format("ListRow_{}", ItemCount()));
    UpdateStretchOf(*item);
    return item;
}

void HScrollSnapComponent::SetCurrentSelectedIndex(int index) {
    const ComponentRef selected = Children().at(index);
    for (const ComponentRef& item : Children()) {
        item->GetRect().SetSizeDelta(item->Symbol().size * (item == selected ? enlargeCoef : engine::Vec2(1)));
    }
    // The new sizes must be laid out first, because the scroll position depends on the content's
    // width.
    engine::Layout::RebuildNow(*Scroll().Content());
    // The first selection jumps into place; later ones leave the way to EachFrame.
    if (std::exchange(currentSelectedIndex, index) < 0) {
        SetScroll(ScrollPosForIndex(index));
    }
    onSelectionChanged.Raise(selected);
}

float HScrollSnapComponent::Overflow() const {
    return Scroll().Content()->Width() - GetRect().Width();
}

float HScrollSnapComponent::ScrollPosForIndex(int index) const {
    // Without overflow there is nothing to scroll, and the division below would be by zero.
    if (Scroll().Content()->Width() == 0 || Overflow() == 0) {
        return 0;
    }
    const float halfView = GetRect().Width() / 2 / Overflow();
    // Takes the item's middle, with all items counted as equally wide, less half the view. For 5
    // items, content 1000 and view 600, the overflow is 400 and halfView 0.75: index 0 gives -0.5,
    // index 2 gives 0.5 and index 4 gives 1.5.
    return static_cast<float>(2 * index + 1) * (2 * halfView + 1) / static_cast<float>(2 * ItemCount()) - halfView;
}

int HScrollSnapComponent::IndexForScrollPos(float scroll) const {
    const auto count = static_cast<float>(ItemCount());
    const float halfItem = 1 / (2 * count);
    // Splits the range from -halfItem to 1 + halfItem into equal parts, one per item: for 5 items,
    // from -0.1 in steps of 0.24. Positions outside yield the first or last index.
    return std::clamp(base::ToInt((halfItem + scroll) / ((2 * halfItem + 1) / count)), 0, std::max(ItemCount() - 1, 0));
}

void HScrollSnapComponent::SetScroll(float scroll) {
    currentScroll = scroll;
    Scroll().Content()->SetAnchoredPosition({-scroll * Overflow(), 0});
}

// Half of the way in each frame.
void HScrollSnapComponent::EachFrame() {
    if (currentSelectedIndex >= 0 && ItemCount() > 0 && !isDragging) {
        const float target = ScrollPosForIndex(currentSelectedIndex);
        SetScroll(std::abs(target - currentScroll) < SNAP_DISTANCE ? target : (currentScroll + target) / 2);
    }
}

void HScrollSnapComponent::HandleOnDrag(const engine::PointerEvent& event, const ComponentRef& /*self*/) {
    if (currentSelectedIndex < 0) {
        return;
    }
    // In a row narrower than the view, later items have lower positions.
    const float forwards = Overflow() < 0 ? -1 : 1;
    // A share of the view's width on screen, negative when dragging left towards later items.
    const float travel = event.delta.x / GetRect().ScreenRect().width;
    const auto [lowest, highest] = std::minmax({ScrollPosForIndex(0), ScrollPosForIndex(ItemCount() - 1)});
    SetScroll(std::clamp(currentScroll - travel * forwards, lowest, highest));

    const float pastSelected = (currentScroll - ScrollPosForIndex(currentSelectedIndex)) * forwards;
    // The selection moves one neighbour per event, once the row has passed the selected item's
    // position in the direction of the drag. From 0.5 at index 2, a travel of -0.1 leads to 0.6
    // and selects index 3.
    if (travel < 0 && pastSelected > 0 && currentSelectedIndex < ItemCount() - 1) {
        SetCurrentSelectedIndex(currentSelectedIndex + 1);
    } else if (travel > 0 && pastSelected < 0 && currentSelectedIndex > 0) {
        SetCurrentSelectedIndex(currentSelectedIndex - 1);
    }
}

}  // namespace tidecrown
