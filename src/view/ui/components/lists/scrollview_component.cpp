/*
 * Sets up a vertical scroll view whose children live in its content node, and sizes the view to
 * the room its neighbours leave. Padding, alignment and, for the horizontal kind, spacing
 * therefore go to the content and not to the element's own node. The stretch is updated on
 * building, on completion and at every change of size.
 */
#include "view/ui/components/lists/scrollview_component.h"

#include "engine/canvas/layout/layout_groups.h"

namespace tidecrown {

ScrollviewComponent* ScrollviewComponent::SetVScroll(float position) {
    Scroll().SetVerticalPosition(position);
    return this;
}

ScrollviewComponent* ScrollviewComponent::SetLayoutElement() {
    GetNode().GetOrAdd<engine::LayoutElement>()->SetMinHeight(GetRect().Height());
    return this;
}

ScrollviewComponent* ScrollviewComponent::ResizeHeight(float newHeight) {
    GetRect().SetSize(engine::VERTICAL, newHeight);
    return this;
}

// Counts direct children only, without the spacing or padding between them.
float ScrollviewComponent::GetChildrenSize(const ComponentRef& parent) {
    float height = 0;
    for (const ComponentRef& child : parent->Children()) {
        height += child->IsVisible() ? child->GetRect().Height() : 0;
    }
    return height;
}

bool ScrollviewComponent::IsSameOrSubclass(const ComponentRef& other) const {
    return static_cast<bool>(other.As<ScrollviewComponent>());
}

// From 800, a header of 100 and a footer of 60 leave 640. Nothing stops the result from going
// below zero when the neighbours need more than there is.
ScrollviewComponent* ScrollviewComponent::SetHeightByComponents(const ComponentRef& parent, float initialHeight) {
    float height = initialHeight == OWN_HEIGHT ? GetRect().Height() : initialHeight;
    for (const ComponentRef& child : parent->Children()) {
        // The class test also leaves out this view itself when it is a child of `parent`.
        if (child->IsVisible() && !IsSameOrSubclass(child)) {
            const float own = child->GetRect().Height();
            // An element without a height of its own is measured by its visible children.
            height -= own != 0 ? own : GetChildrenSize(child);
        }
    }
    return ResizeHeight(height);
}

void ScrollviewComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    ApplyPadding(GetContainerForChildren(), *symbol);
    UpdateStretch();
    GetRect().OnSizeChanged.Add(this, [this] { UpdateStretch(); });
}

void ScrollviewComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    BaseComponent::OnBuildingComplete(controller, parent);
    UpdateStretch();
    if (Symbol().hasAnchor) {
        GetContainerForChildren().Get<engine::VerticalLayoutGroup>()->SetChildAlignment(Symbol().anchor);
    }
}

void ScrollviewComponent::RebuildElement() {
    engine::Layout::RebuildNow(GetRect());
    engine::Layout::RebuildNow(Content());
}

void HScrollViewComponent::ConfigureSpacing(const PaxSymbol& symbol) {
    GetContainerForChildren().Get<engine::HorizontalLayoutGroup>()->SetSpacing(symbol.spacing);
}

}  // namespace tidecrown
