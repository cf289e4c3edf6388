/*
 * Follows one timer by its id and writes its remaining time into a child text. InitTimer
 * subscribes to the timers manager and looks for a running match; after that the manager's events
 * drive everything. Created timers may take over the tracking, updates refresh the text, and
 * completion and cancelling both end it. SetState turns these changes into visibility and a call
 * to the listener.
 */
#include "view/ui/components/display/countdown_component.h"

#include <algorithm>

#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {

void CountdownComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    timeText = GetChild(TIME);
}

bool CountdownComponent::IsCopyable() const {
    return typeid(*this) == typeid(CountdownComponent);
}

void CountdownComponent::WhenCopied(const Behaviour& original, const engine::CloneMap& clones) {
    BaseComponent::WhenCopied(original, clones);
    timeText = GetChild(TIME);
    state = static_cast<const CountdownComponent&>(original).state;
}

void CountdownComponent::Clear() {
    BaseComponent::Clear();
    Unsubscribe();
}

// The filter must hold a function, since it is called for each timer created later. Unsubscribing
// first keeps a repeated call from doubling the handlers.
void CountdownComponent::InitTimer(Filter accepts, base::Action<bool> onState) {
    Unsubscribe();
    filter = std::move(accepts);
    stateAction = std::move(onState);

    _timers = Game().timers;
    _timers->SubscribeToTimerUpdates(this, &CountdownComponent::OnTimerUpdated);
    _timers->SubscribeToTimerComplete(this, &CountdownComponent::OnTimerEnded);
    _timers->SubscribeToTimerCreate(this, &CountdownComponent::OnTimerCreated);
    _timers->SubscribeToTimerCancel(this, &CountdownComponent::OnTimerEnded);

    const auto found = std::ranges::find_if(TimersManager::Timers(), filter);
    _trackedId = found == TimersManager::Timers().end() ? std::nullopt : std::optional((*found)->TimerId());
    // Set directly, because SetState does nothing when the state is unchanged: a new component
    // without a match is already false and would otherwise stay visible.
    SetVisible(_trackedId.has_value());
    SetState(_trackedId.has_value());
}

void CountdownComponent::Unsubscribe() {
    // Emptying the reference makes a second call harmless, and a manager that is already gone is
    // skipped.
    if (const base::Ref<TimersManager> timers = std::exchange(_timers, nullptr)) {
        timers->UnsubscribeFromTimerUpdates(this, &CountdownComponent::OnTimerUpdated);
        timers->UnsubscribeFromTimerComplete(this, &CountdownComponent::OnTimerEnded);
        timers->UnsubscribeFromTimerCreate(this, &CountdownComponent::OnTimerCreated);
        timers->UnsubscribeFromTimerCancel(this, &CountdownComponent::OnTimerEnded);
    }
}

void CountdownComponent::SetState(bool value) {
    if (std::exchange(state, value) != value) {
        SetVisible(value);
        base::CallIfSet(stateAction, value);
    }
}

bool CountdownComponent::IsTracked(const base::Ref<TimerCalv>& timer) const {
    // With nothing tracked the comparison is false for any timer.
    return _trackedId == timer->TimerId();
}

void CountdownComponent::OnTimerCreated(const base::Ref<TimerCalv>& timer) {
    if (filter(timer)) {
        // A newer match replaces a timer still being tracked; the older one's end is then ignored,
        // as its id no longer fits.
        _trackedId = timer->TimerId();
        SetState(true);
    }
}

void CountdownComponent::OnTimerUpdated(const base::Ref<TimerCalv>& timer) {
    if (IsTracked(timer)) {
        timeText->SetText(Formatter::FormatTimeSpan(timer->TimeLeft()));
    }
}

void CountdownComponent::OnTimerEnded(const base::Ref<TimerCalv>& timer) {
    if (IsTracked(timer)) {
        _trackedId.reset();
        SetState(false);
    }
}

}  // namespace tidecrown
