#pragma once

#include "view/ui/components/lists/list_component.h"
#include "view/ui/components/lists/scrollview_component.h"

namespace tidecrown {

/// A scroll view around a list. It can scroll by itself, and tells when the player pulls past an end.
class ScrollListComponent : public ScrollviewComponent {
public:
    enum class ScrollAnchor { Top, Center, Bottom };
    /// The way the content moves: `Up` is towards later rows.
    enum class ScrollDirection { Down = -1, None = 0, Up = 1 };
    using ScrollEnd = base::Action<const base::Ref<ScrollviewComponent>&, int>;

    [[nodiscard]] const base::Ref<ListComponent>& List() const { return list; }
    /// Of the last movement.
    [[nodiscard]] ScrollDirection Direction() const { return _direction; }
    /// The row at the present position, moved on by `direction` rows. Cached rows count.
    [[nodiscard]] int GetNextIndex(int direction) const;

    /// Brings a row to a place in the view, at `speed` units a second. Does nothing while `AutoScrolling`.
    void AutoScroll(float speed, int index, ScrollAnchor anchor, float offsetToAnchor = 0, ScrollEnd onEnd = {},
                    base::Action<> onScroll = {});
    /// Eases to a position in `duration` real seconds.
    void ScrollTo(float normalizedPosition, float duration);
    /// Stops either movement. It leaves `AutoScrolling` and the inertia as they are.
    bool TryStopAutoScrolling();
    [[nodiscard]] bool AutoScrolling() const { return _autoScrolling; }
    void SetAutoScrolling(bool autoScrolling) { _autoScrolling = autoScrolling; }
    void ResetScrollType() { SetMovementType(initialScrollType); }

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void OnBuildingComplete(BaseController* controller, BaseComponent* parent) override;
    void Clear() override;

    /// Once for each drag: `Up` past the top, `Down` past the bottom.
    base::Event<ScrollDirection> onReachedMargin;
    base::Event<> OnStartAutoScroll;
    base::Event<> OnAutoScroll;
    base::Event<> OnEndAutoScroll;

protected:
    [[nodiscard]] bool IsSameOrSubclass(const ComponentRef& other) const override;

private:
    void OnValueChanged(engine::Vec2 position);
    void RearmMargin() { reachedMarginTriggered = false; }
    void StartScrolling(base::Task routine);
    [[nodiscard]] float OffsetOfRow(int index, ScrollAnchor anchor, float offsetToAnchor) const;
    base::Task ScrollToRow(float speed, int index, ScrollAnchor anchor, float offsetToAnchor, ScrollEnd onEnd,
                           base::Action<> onScroll);
    base::Task MoveToPosition(float normalizedPosition, float duration);

    base::Ref<ListComponent> list;
    float lastY = 0;
    ScrollDirection _direction = ScrollDirection::None;
    engine::MovementType initialScrollType = engine::MovementType::Elastic;
    bool reachedMarginTriggered = false;
    bool _autoScrolling = false;
    bool _isAnimating = false;  // true from before the routine's first step, which may end it
    base::TaskHandle _scrollCoroutine;
};

}  // namespace tidecrown
