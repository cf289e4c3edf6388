/*
 * Scrolls a list by itself, either at constant speed to a row or eased to a normalized position,
 * and watches for pulls past an end. Both movements are coroutines started through
 * `StartScrolling`, which first ends the one under way, and both finish in `TryStopAutoScrolling`,
 * which raises the end event. `Build` finds the list that row scrolling measures, so it has to run
 * first. Position changes reach `OnValueChanged`, whatever caused them.
 */
#include "view/ui/components/lists/scroll_list_component.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/log.h"
#include "base/numbers.h"
#include "engine/canvas/layout/layout.h"
#include "model/game/coroutine_manager.h"

namespace tidecrown {

void ScrollListComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    ScrollviewComponent::Build(symbol, mode);
    if (const auto lists = GetChildrenOfType<ListComponent>(); lists.empty()) {
        base::Log::Error("ScrollList {} doesn't have a children of type List in SVG.", ID());
    } else {
        list = lists.front();
    }
}

void ScrollListComponent::OnBuildingComplete(BaseController* controller, BaseComponent* parent) {
    ScrollviewComponent::OnBuildingComplete(controller, parent);
    // Removed before it is added, so completing the build again does not subscribe twice.
    Scroll().OnValueChanged.RemoveAll(this);
    Scroll().OnValueChanged.Add(this, &ScrollListComponent::OnValueChanged);
    initialScrollType = Scroll().GetMovementType();
    // A new drag may begin while the content is still past an end; it counts as a fresh pull.
    KeepSubscribed<PaxEventBeginDragHandler>(this, &ScrollListComponent::RearmMargin);
}

void ScrollListComponent::Clear() {
    ScrollviewComponent::Clear();
    TryStopAutoScrolling();
    Scroll().OnValueChanged.RemoveAll(this);
}

// `SetHeightByComponents` asks this, so beside a scroll list a plain scroll view is subtracted
// like other elements, and only scroll lists are left out.
bool ScrollListComponent::IsSameOrSubclass(const ComponentRef& other) const {
    return static_cast<bool>(other.As<ScrollListComponent>());
}

void ScrollListComponent::OnValueChanged(engine::Vec2 position) {
    // The top is 1, so a falling position means later rows: 0.9 then 0.8 gives `Up`. An unchanged
    // position gives `Down`.
    _direction = position.y < std::exchange(lastY, position.y) ? ScrollDirection::Up : ScrollDirection::Down;
    const bool isPastAnEnd = position.y < 0 || position.y > 1;
    // Not as soon as the drag ends, or springing back would count as another pull.
    if (!isPastAnEnd && !Scroll().IsDragging()) {
        RearmMargin();
    } else if (isPastAnEnd && onReachedMargin.HasListeners() && !reachedMarginTriggered) {
        // Set before raising, so a listener that moves the content further past the end does not
        // raise the event again.
        reachedMarginTriggered = true;
        onReachedMargin.Raise(position.y > 1 ? ScrollDirection::Up : ScrollDirection::Down);
    }
}

int ScrollListComponent::GetNextIndex(int direction) const {
    const int last = std::max(static_cast<int>(list->Children().size()) - 1, 0);
    // With 11 children `last` is 10, and position 0.7 is row 3; a direction of 1 then gives 4. An
    // empty list gives 0, although it has no such row.
    const int current = base::RoundToInt((1 - engine::Clamp01(GetVScroll())) * static_cast<float>(last));
    return std::clamp(current + direction, 0, last);
}

void ScrollListComponent::AutoScroll(float speed, int index, ScrollAnchor anchor, float offsetToAnchor, ScrollEnd onEnd,
                                     base::Action<> onScroll) {
    if (!_autoScrolling && list) {
        StartScrolling(ScrollToRow(speed, index, anchor, offsetToAnchor, std::move(onEnd), std::move(onScroll)));
    }
}

void ScrollListComponent::ScrollTo(float normalizedPosition, float duration) {
    StartScrolling(MoveToPosition(normalizedPosition, duration));
}

void ScrollListComponent::StartScrolling(base::Task routine) {
    TryStopAutoScrolling();
    _isAnimating = true;
    // The routine may end in its first step, and its `onEnd` may by then have started another
    // movement. Keeping the finished handle would overwrite the newer one.
    if (const base::TaskHandle started = CoroutineManager::Instance().StartCoroutine(std::move(routine));
        started.IsRunning()) {
        _scrollCoroutine = started;
    }
}

bool ScrollListComponent::TryStopAutoScrolling() {
    // The flag is cleared before the event is raised, so a listener that calls this again gets
    // false and no second event.
    if (!std::exchange(_isAnimating, false)) {
        return false;
    }
    CoroutineManager::Instance().StopCoroutine(std::exchange(_scrollCoroutine, {}));
    OnEndAutoScroll.Raise();
    return true;
}

float ScrollListComponent::OffsetOfRow(int index, ScrollAnchor anchor, float offsetToAnchor) const {
    // Measured, not summed: the rows may be spaced, and other elements may stand above the list.
    engine::Layout::RebuildNow(Content());
    const engine::RectTransform& row = list->GetRow(index)->GetRect();
    // Local y grows upwards, so the row's upper edge is negated to give how far the content must
    // rise.
    const float top = -Content().ScreenToLocal(row.ScreenRect().Max()).y;
    // Negative when the row is shorter than the view. For a row of 100 in a view of 400 with `top`
    // at 1000, `Center` gives 850 and `Bottom` 700 without an offset.
    const float spare = row.Height() - GetRect().Height();
    switch (anchor) {
        case ScrollAnchor::Center:
            return top + spare / 2 + offsetToAnchor;
        case ScrollAnchor::Bottom:
            return top + spare + offsetToAnchor;
        default:
            return top;
    }
}

base::Task ScrollListComponent::ScrollToRow(float speed, int index, ScrollAnchor anchor, float offsetToAnchor,
                                            ScrollEnd onEnd, base::Action<> onScroll) {
    OnStartAutoScroll.Raise();
    // Leaving here still raises the end event, but `onEnd` is not called.
    if (list->Children().size() < 2 || !list->GetRow(index)) {
        TryStopAutoScrolling();
        co_return;
    }
    // Inertia and leftover velocity would move the content as well, against the positions set
    // below.
    Scroll().SetInertia(false);
    StopMovement();
    _autoScrolling = true;

    const float initial = Content().AnchoredPosition().y;
    const float target = OffsetOfRow(index, anchor, offsetToAnchor);
    // 600 units at a speed of 300 take 2 seconds. The speed must be above zero, or the loop would
    // not end. A row already in place skips the loop and goes straight to `onEnd`.
    const float duration = std::abs(target - initial) / speed;
    for (float counter = 0; counter < duration;) {
        counter += base::Clock::DeltaTime();
        Content().SetAnchoredPosition(
            {Content().AnchoredPosition().x, engine::Lerp(initial, target, counter / duration)});
        base::CallIfSet(onScroll);
        OnAutoScroll.Raise();
        co_await base::NextFrame();
    }

    // Restored before `onEnd`, which could not start another `AutoScroll` while this flag is set.
    _autoScrolling = false;
    StopMovement();
    Scroll().SetInertia(true);
    const base::TaskHandle own = _scrollCoroutine;
    base::CallIfSet(onEnd, this, index);
    if (_scrollCoroutine == own) {  // `onEnd` may have started the next movement
        TryStopAutoScrolling();
    }
}

base::Task ScrollListComponent::MoveToPosition(float normalizedPosition, float duration) {
    OnStartAutoScroll.Raise();
    const float startPosition = GetVScroll();
    const double startTime = base::Clock::RealTime();
    for (float progress = 0; progress < 1;) {
        co_await base::NextFrame();
        progress =
            duration > 0 ? engine::Clamp01(static_cast<float>(base::Clock::RealTime() - startTime) / duration) : 1;
        // The polynomial starts and ends slowly: a quarter of the time covers about 0.16 of the
        // way, and half the time covers half.
        SetVScroll(engine::Lerp(startPosition, normalizedPosition, progress * progress * (3 - 2 * progress)));
        OnAutoScroll.Raise();
    }
    SetVScroll(normalizedPosition);
    TryStopAutoScrolling();
}

}  // namespace tidecrown
