#pragma once

#include "view/ui/components/base_component.h"

namespace tidecrown {

class TimerCalv;
class TimersManager;

/// Shows the time left of one timer in its child "Time", and hides itself while there is none.
class CountdownComponent : public BaseComponent {
public:
    static constexpr const char* TIME = "Time";

    using Filter = std::function<bool(const base::Ref<TimerCalv>&)>;

    /// Follows the first timer that `accepts`, and then each such timer that is created. `onState` is told
    /// whenever one comes or goes.
    void InitTimer(Filter accepts, base::Action<bool> onState = {});
    [[nodiscard]] bool State() const { return state; }
    void SetState(bool value);

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void Clear() override;
    [[nodiscard]] bool IsCopyable() const override;

private:
    void WhenCopied(const Behaviour& original, const engine::CloneMap& clones) override;
    void Unsubscribe();
    [[nodiscard]] bool IsTracked(const base::Ref<TimerCalv>& timer) const;
    void OnTimerCreated(const base::Ref<TimerCalv>& timer);
    void OnTimerUpdated(const base::Ref<TimerCalv>& timer);
    void OnTimerEnded(const base::Ref<TimerCalv>& timer);

    ComponentRef timeText;
    bool state = false;
    Filter filter;
    base::Action<bool> stateAction;
    std::optional<std::string> _trackedId;
    base::Weak<TimersManager> _timers;  // while subscribed
};

}  // namespace tidecrown
