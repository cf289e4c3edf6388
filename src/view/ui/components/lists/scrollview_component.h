#pragma once

#include "engine/canvas/controls/scroll_rect.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

/// Scrolls a column of its children.
class ScrollviewComponent : public BaseComponent {
public:
    /// For `SetHeightByComponents`.
    static constexpr float OWN_HEIGHT = -1;

    [[nodiscard]] engine::ScrollRect& Scroll() const { return *GetNode().Get<engine::ScrollRect>(); }
    [[nodiscard]] engine::RectTransform& Content() const { return *Scroll().Content(); }
    /// 1 is the top and 0 the bottom.
    [[nodiscard]] float GetVScroll() const { return Scroll().VerticalPosition(); }
    ScrollviewComponent* SetVScroll(float position);
    void SetMovementType(engine::MovementType type) { Scroll().SetMovementType(type); }
    void StopMovement() { Scroll().StopMovement(); }

    /// Makes its present height the least that a layout gives it.
    ScrollviewComponent* SetLayoutElement();
    ScrollviewComponent* ResizeHeight(float newHeight);
    /// Takes what the visible children of `parent`, other scroll views aside, leave of a height.
    ScrollviewComponent* SetHeightByComponents(const ComponentRef& parent, float initialHeight = OWN_HEIGHT);
    /// The height of an element's visible children together.
    [[nodiscard]] static float GetChildrenSize(const ComponentRef& parent);

    [[nodiscard]] engine::Node& GetContainerForChildren() const override { return Content().GetNode(); }
    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;

protected:
    void RebuildElement() override;
    /// Whether another element is of this one's class, or of a derived one.
    [[nodiscard]] virtual bool IsSameOrSubclass(const ComponentRef& other) const;
};

/// Scrolls a row of its children.
class HScrollViewComponent : public BaseComponent {
public:
    [[nodiscard]] engine::ScrollRect& Scroll() const { return *GetNode().Get<engine::ScrollRect>(); }
    /// The horizontal position: 0 is the left end and 1 the right.
    [[nodiscard]] float GetVScroll() const { return Scroll().HorizontalPosition(); }

    [[nodiscard]] engine::Node& GetContainerForChildren() const override { return Scroll().Content()->GetNode(); }

protected:
    void ConfigurePadding(const PaxSymbol& symbol) override { ApplyPadding(GetContainerForChildren(), symbol); }
    void ConfigureSpacing(const PaxSymbol& symbol) override;
};

}  // namespace tidecrown
