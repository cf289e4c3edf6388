#pragma once

#include "view/ui/components/lists/scrollview_component.h"

namespace tidecrown {

/// A carousel of items made from the layer's first child (those after the first copied, when their elements allow). The
/// selected one is larger and glides to the middle; a drag hands the selection to its neighbour.
class HScrollSnapComponent : public HScrollViewComponent {
public:
    ComponentRef AddElement();

    /// Set it before the first selection.
    void SetSelectedEnlargeCoef(engine::Vec2 coefficient) { enlargeCoef = coefficient; }
    [[nodiscard]] engine::Vec2 SelectedEnlargeCoef() const { return enlargeCoef; }
    /// -1 before the first selection.
    [[nodiscard]] int CurrentSelectedIndex() const { return currentSelectedIndex; }
    /// Announced even when it does not change.
    void SetCurrentSelectedIndex(int index);

    /// The position that puts an item in the middle; it may lie outside 0..1.
    [[nodiscard]] float ScrollPosForIndex(int index) const;
    [[nodiscard]] int IndexForScrollPos(float scroll) const;

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;

    /// With the selected item.
    base::Event<const ComponentRef&> onSelectionChanged;

protected:
    void BuildChildren(BuildMode mode) override;

private:
    void EachFrame() override;
    [[nodiscard]] int ItemCount() const { return static_cast<int>(Children().size()); }
    [[nodiscard]] float Overflow() const;
    void SetScroll(float scroll);
    void HandleOnDragStart() { isDragging = true; }
    void HandleOnDrag(const engine::PointerEvent& event, const ComponentRef& self);
    void HandleOnDragEnd() { isDragging = false; }

    int currentSelectedIndex = -1;
    engine::Vec2 enlargeCoef{0};
    bool isDragging = false;
    float currentScroll = 0;
    int _itemsMade = 0;
    base::Ref<engine::NodePattern> _itemPattern;  // of the items after the first
};

}  // namespace tidecrown
