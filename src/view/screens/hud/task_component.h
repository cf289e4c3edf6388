#pragma once

#include "model/events/quests/idle_task_helper.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

class ProgressComponent;
class SwitchingTextComponent;
class TimerCalv;
struct AllianceHelpData;

/// One running timer, with its progress and whatever can be done about it; or an idle queue.
/// The progress bar, the title and the time are required children, the buttons optional.
class TaskComponent final : public BaseComponent {
public:
    static constexpr const char* HUD_TASK_ICON = "HUDTaskIcon";
    static constexpr const char* PROGRESS_BAR = "ProgressBar";
    static constexpr const char* TASK_TEXT = "TaskText";
    static constexpr const char* TASK_TIME = "TaskTime";
    static constexpr const char* BUTTON_PROGRESS_CANCEL = "ProgressButtonCancel";
    static constexpr const char* BUTTON_PROGRESS_SPEEDUP = "ProgressButtonSpeedUp";
    static constexpr const char* BUTTON_PROGRESS_SPEEDUP_FREE = "ProgressButtonSpeedUp_free";
    static constexpr const char* BUTTON_PROGRESS_HELP = "ProgressButtonHelp";
    static constexpr const char* BUTTON_PROGRESS_GO = "ProgressButtonGo";

    enum class TimerAction { Default, Speedup, AllianceHelp, FreeSpeedup };
    using TimerRef = base::Ref<TimerCalv>;
    using Filter = std::function<bool(const TimerRef&)>;

    void Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) override;
    void Clear() override;
    TaskComponent* SetComponentsTask();

    /// Shows the first timer that the filter accepts, now or later, and hides the row while there is none.
    /// `stateAction` runs whenever `State` changes.
    TaskComponent* InitTimer(Filter filter, base::Action<> stateAction);
    /// Shows this one timer; whoever owns the row takes it away at the timer's end.
    TaskComponent* InitTimer(const TimerRef& timer, base::Action<> stateAction);
    TaskComponent* InitTimer(const TimerRef& timer);
    TaskComponent* InitIdleBar(IdleTask idleTask);

    void SetSingleLineText() { SetTaskText(true); }
    /// Runs when the server has granted a cancel.
    void SubscribeToOnCancel(base::Action<> callback) { _onCancel = std::move(callback); }

    /// True while a timer is shown.
    [[nodiscard]] bool State() const { return _taskState.value_or(false); }
    void SetState(bool state);
    [[nodiscard]] const TimerRef& Timer() const { return _timerCalv; }
    [[nodiscard]] IdleTask GetIdleTask() const { return _idleTask; }
    [[nodiscard]] bool IsIdleTask() const { return _idleTask != IdleTask::NONE; }

private:
    ButtonRef BindButton(const char* id, void (TaskComponent::*onPress)());
    void RemoveListeners();
    void CentreTitleVertically();
    [[nodiscard]] bool IsShowing(const TimerRef& timer) const;

    void InitFromTimer(const TimerRef& timer);
    void SetTaskWithTimerLayout();
    void SetTaskText(bool singleLine);
    void SetCanceledStateButtons();
    void SetButtonsLoading(bool loading);
    [[nodiscard]] TimerAction GetCurrentTimerAction() const;
    void OnTimerActionChanged(TimerAction action);

    void OnTimerCreate(const TimerRef& timer);
    void OnTimerUpdate(const TimerRef& timer);
    void OnTimerFinish(const TimerRef& timer);
    void OnHelpRequested(const AllianceHelpData& help);

    void OnButtonProgressGo();
    void OnButtonProgressSpeedUp();
    void OnButtonProgressCancel();
    void OnProceedProgressCancel();
    void OnResponseButtons() { SetButtonsLoading(false); }

    base::Ref<ProgressComponent> _progress;
    base::Ref<SwitchingTextComponent> _titleText;
    ComponentRef _timeText;
    ButtonRef _leftIconHUD;
    ButtonRef _cancelButton;
    ButtonRef _speedUpButton;
    ButtonRef _speedUpFreeButton;
    ButtonRef _allianceHelpButton;
    ButtonRef _goButton;

    TimerRef _timerCalv;
    Filter _filter;
    base::Action<> _stateAction;
    base::Action<> _onCancel;
    std::optional<bool> _taskState;
    TimerAction _timerAction = TimerAction::Default;
    bool _helpRequested = false;
    bool _seeTroops = false;  // the speed-up button shows a rally's troops instead
    IdleTask _idleTask = IdleTask::NONE;
};

}  // namespace tidecrown
