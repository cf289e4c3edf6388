/*
 * Drives a task row bound to one running timer, or to an idle queue. Both timer modes pass through
 * InitFromTimer, which stores the timer, writes time, progress and title, reports visibility
 * through SetState and then lays out the buttons. From there timer events keep the row current:
 * updates refresh the time, the progress and the offered action. In filter mode the end of the
 * shown timer hides the row and a newly created match fills it. SetComponentsTask must have bound
 * the children before a timer or an idle bar is set.
 */
#include "view/screens/hud/task_component.h"

#include "model/economy/items/consumable_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/messages/item_messages.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/formatter.h"
#include "view/screens/alliance/attack_rally_panel_controller.h"
#include "view/ui/hud/task_cancel.h"
#include "view/ui/hud/task_labels.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

// True for a rally march other than a join, whoever owns it. The row then shows an eye in place of
// the speed-up icon; OffersCancel tests the ownership separately.
bool LeadsARally(const TimerCalv& timer) {
    return timer.IsRallyMarch() && timer.timerSubType() != TimerSubType::rally_join;
}

// Returns and rally joins are refused outright, a shipment depends on its receiver, and a rally
// march on its owner. Other timers get the button without an ownership test.
bool OffersCancel(const TimerCalv& timer) {
    switch (timer.timerSubType()) {
        case TimerSubType::encamp_return:
        case TimerSubType::rally_join:
        case TimerSubType::return_march:
            return false;
        case TimerSubType::resource: {
            const base::Ref<MarchData> march = Game().kingdom->MarchOf(timer);
            const base::Ref<UserData> receiver = march ? march->destinationUser() : nullptr;
            // A shipment bound for the player gets no cancel button. An unknown march or receiver
            // gives null and ends in false as well.
            return receiver && !Game().user->IsPlayer(receiver->UserId);
        }
        default:
            return !LeadsARally(timer) || Game().user->IsPlayer(timer.UserId());
    }
}

bool CanAskForHelp(const TimerCalv& timer) {
    return timer.CanReceiveHelp() && Game().alliance->CanRequestHelp(timer.TimerId());
}

void ShowIfBound(const ButtonRef& button, bool visible) {
    if (button) {
        button->SetVisible(visible);
    }
}

}  // namespace

void TaskComponent::Build(const base::Ref<PaxSymbol>& symbol, BuildMode mode) {
    BaseComponent::Build(symbol, mode);
    SetComponentsTask();
}

void TaskComponent::Clear() {
    RemoveListeners();
    // SetTaskWithTimerLayout tests for this null after the state action has run, so a row that the
    // action cleared is not laid out again.
    _timerCalv = nullptr;
    BaseComponent::Clear();
}

TaskComponent* TaskComponent::SetComponentsTask() {
    _cancelButton = BindButton(BUTTON_PROGRESS_CANCEL, &TaskComponent::OnButtonProgressCancel);
    _speedUpButton = BindButton(BUTTON_PROGRESS_SPEEDUP, &TaskComponent::OnButtonProgressSpeedUp);
    _speedUpFreeButton = BindButton(BUTTON_PROGRESS_SPEEDUP_FREE, &TaskComponent::OnButtonProgressSpeedUp);
    _allianceHelpButton = BindButton(BUTTON_PROGRESS_HELP, &TaskComponent::OnButtonProgressSpeedUp);
    _goButton = BindButton(BUTTON_PROGRESS_GO, &TaskComponent::OnButtonProgressGo);
    // Help becomes visible only through OnTimerActionChanged and the go button only through
    // InitIdleBar, so a freshly bound row shows neither.
    ShowIfBound(_allianceHelpButton, false);
    ShowIfBound(_goButton, false);

    _leftIconHUD = TryGetChild(HUD_TASK_ICON).As<ButtonComponent>();
    _progress = GetChild<ProgressComponent>(PROGRESS_BAR);
    _titleText = GetChild<SwitchingTextComponent>(TASK_TEXT);
    _timeText = GetChild(TASK_TIME);
    return this;
}

ButtonRef TaskComponent::BindButton(const char* id, void (TaskComponent::*onPress)()) {
    const ButtonRef button = TryGetChild(id).As<ButtonComponent>();
    if (button) {
        // SetComponentsTask can run again on a row that is already built, as the deployed troops
        // list does. Unsubscribing first keeps one handler per button, so that one press acts
        // once.
        button->UnSubscribeOnPressEvent(this, onPress)->SubscribeOnPressEvent(this, onPress);
    }
    return button;
}

TaskComponent* TaskComponent::InitTimer(Filter filter, base::Action<> stateAction) {
    _filter = std::move(filter);
    _stateAction = std::move(stateAction);
    // Timers already running are searched once, here. Later ones arrive through OnTimerCreate,
    // which applies the stored filter. Without a match null is passed on, and the row hides.
    const auto found = std::ranges::find_if(TimersManager::Timers(), _filter);
    InitFromTimer(found == TimersManager::Timers().end() ? nullptr : *found);

    RemoveListeners();
    TimersManager& timers = *Game().timers;
    timers.SubscribeToTimerUpdates(this, &TaskComponent::OnTimerUpdate);
    timers.SubscribeToTimerComplete(this, &TaskComponent::OnTimerFinish);
    timers.SubscribeToTimerCreate(this, &TaskComponent::OnTimerCreate);
    timers.SubscribeToTimerCancel(this, &TaskComponent::OnTimerFinish);
    return this;
}

TaskComponent* TaskComponent::InitTimer(const TimerRef& timer, base::Action<> stateAction) {
    _stateAction = std::move(stateAction);
    return InitTimer(timer);
}

TaskComponent* TaskComponent::InitTimer(const TimerRef& timer) {
    InitFromTimer(timer);
    // Clears the handlers of filter mode too. If OnTimerCreate stayed subscribed, a new match for
    // the old filter would replace the single timer chosen here.
    RemoveListeners();
    Game().timers->SubscribeToTimerUpdates(this, &TaskComponent::OnTimerUpdate);
    Game().alliance->SubscribeToAllianceHelpRequested(this, &TaskComponent::OnHelpRequested);
    return this;
}

TaskComponent* TaskComponent::InitIdleBar(IdleTask idleTask) {
    _idleTask = idleTask;
    _goButton->Show();
    for (const ComponentRef& unused : std::initializer_list<ComponentRef>{_progress, _speedUpButton, _speedUpFreeButton,
                                                                          _allianceHelpButton, _timeText}) {
        unused->Hide();
    }
    _titleText->SetText(TaskLabels::IdleTitle(idleTask), "");
    CentreTitleVertically();
    _leftIconHUD->SetImage(TaskLabels::IdleIcon(idleTask));
    return this;
}

void TaskComponent::CentreTitleVertically() {
    // The title stands above the time in a timer's row; with no time below it, it takes the middle.
    engine::RectTransform& title = _titleText->GetRect();
    // With both vertical anchors and the pivot at 0.5 and a y offset of 0, the title's centre
    // falls on the middle of its parent. The x values are read back unchanged, which keeps the
    // horizontal layout.
    title.SetAnchors({title.AnchorMin().x, 0.5F}, {title.AnchorMax().x, 0.5F});
    title.SetPivot({title.Pivot().x, 0.5F});
    title.SetAnchoredPosition({title.AnchoredPosition().x, 0});
}

void TaskComponent::RemoveListeners() {
    // Covers the handlers of both InitTimer modes, whichever was used last. Without a timers
    // manager nothing is unsubscribed, the alliance handler included.
    if (const base::Ref<TimersManager> timers = Game().timers) {
        timers->UnsubscribeFromTimerUpdates(this, &TaskComponent::OnTimerUpdate);
        timers->UnsubscribeFromTimerComplete(this, &TaskComponent::OnTimerFinish);
        timers->UnsubscribeFromTimerCreate(this, &TaskComponent::OnTimerCreate);
        timers->UnsubscribeFromTimerCancel(this, &TaskComponent::OnTimerFinish);
        Game().alliance->UnsubscribeFromAllianceHelpRequested(this, &TaskComponent::OnHelpRequested);
    }
}

void TaskComponent::SetState(bool state) {
    // _taskState starts empty, and an empty optional differs from false as well as from true. The
    // first call therefore sets the visibility and runs the action even for false: a filter that
    // finds nothing goes from empty to false and reports once, and a second false does nothing.
    if (std::exchange(_taskState, state) != state) {
        SetVisible(state);
        base::CallIfSet(_stateAction);
    }
}

bool TaskComponent::IsShowing(const TimerRef& timer) const {
    // Compared by id, so a different object that describes the same timer still counts as shown.
    return _timerCalv && _timerCalv->TimerId() == timer->TimerId();
}

void TaskComponent::InitFromTimer(const TimerRef& timer) {
    if (!timer) {
        return SetState(false);
    }
    // Stored before SetState, so that the state action can already read the new timer through
    // Timer().
    _timerCalv = timer;
    _progress->SetValue(timer->GetProgress());
    _timeText->SetText(Formatter::FormatTaskTimer(static_cast<float>(timer->TimeLeft())));
    // Writes the title with the single-line form off. A caller that wants one line must call
    // SetSingleLineText after InitTimer, or this line overwrites it.
    SetTaskText(false);
    SetState(true);
    SetTaskWithTimerLayout();
}

void TaskComponent::SetTaskWithTimerLayout() {
    if (!_timerCalv) {
        return;  // the state action has closed the screen
    }
    // The flag belongs to the timer shown before. Left set, it would keep the help button from the
    // new one.
    _helpRequested = false;
    _seeTroops = LeadsARally(*_timerCalv);
    if (_leftIconHUD) {
        _leftIconHUD->SetImage(TaskLabels::GetHudIconTask(*_timerCalv));
    }
    if (_speedUpButton) {
        // The symbol's own image brings the speed-up icon back when the row passes from a rally to
        // another timer.
        _speedUpButton->SetImage(_seeTroops ? Sprites::Common_eye : _speedUpButton->Symbol().image);
    }
    ShowIfBound(_cancelButton, OffersCancel(*_timerCalv));
    // A row may be set up again while a cancel is still unanswered; the buttons then go back to
    // loading.
    SetCanceledStateButtons();
    OnTimerActionChanged(GetCurrentTimerAction());
}

void TaskComponent::SetTaskText(bool singleLine) {
    if (_timerCalv) {
        // The controller is tested first, because a row without one still needs its title.
        const bool inRallyPanel = Controller() && Controller()->UIObjectType() == PaxUINames::ATTACK_RALLY_PANEL;
        _titleText->SetText(TaskLabels::Title(*_timerCalv, singleLine, inRallyPanel));
    }
}

void TaskComponent::SetCanceledStateButtons() {
    if (_cancelButton && TaskCancel::IsPending(*_timerCalv)) {
        SetButtonsLoading(true);
    }
}

void TaskComponent::SetButtonsLoading(bool loading) {
    for (const ButtonRef& button : {_cancelButton, _speedUpButton, _speedUpFreeButton, _allianceHelpButton}) {
        if (button && loading) {
            button->StartLoading();
        } else {
            ButtonComponent::TryStopLoading(button);
        }
    }
}

TaskComponent::TimerAction TaskComponent::GetCurrentTimerAction() const {
    if (!_timerCalv) {
        return TimerAction::Default;
    }
    // The order is the priority: finishing for free comes before asking for help, and help before
    // an ordinary speed-up. A gather_static timer that is neither free nor open to help gives
    // Default.
    if (_timerCalv->IsFree()) {
        return TimerAction::FreeSpeedup;
    }
    if (!_helpRequested && CanAskForHelp(*_timerCalv)) {
        return TimerAction::AllianceHelp;
    }
    return _timerCalv->timerSubType() == TimerSubType::gather_static ? TimerAction::Default : TimerAction::Speedup;
}

void TaskComponent::OnTimerActionChanged(TimerAction action) {
    _timerAction = action;
    // At most one of these three buttons is visible, and Default hides them all.
    ShowIfBound(_allianceHelpButton, action == TimerAction::AllianceHelp);
    ShowIfBound(_speedUpFreeButton, action == TimerAction::FreeSpeedup);
    ShowIfBound(_speedUpButton, action == TimerAction::Speedup);
    _progress->SetForegroundImage(action == TimerAction::AllianceHelp  ? Sprites::PaxProgress_Foreground_Help
                                  : action == TimerAction::FreeSpeedup ? Sprites::PaxProgress_Foreground_Free
                                                                       : Sprites::PaxProgress_Foreground);
}

void TaskComponent::OnTimerCreate(const TimerRef& timer) {
    if (_filter(timer)) {
        InitFromTimer(timer);
    }
}

void TaskComponent::OnTimerUpdate(const TimerRef& timer) {
    if (!IsShowing(timer)) {
        return;
    }
    _timeText->SetText(Formatter::FormatTaskTimer(static_cast<float>(timer->TimeLeft())));
    _progress->SetValue(timer->timerType() == TimerType::march ? timer->GetRelativeProgress() : timer->GetProgress());
    // The passing of time alone can change the action, so it is worked out at every update, but
    // the buttons and the bar's image are touched only when it differs.
    if (const TimerAction action = GetCurrentTimerAction(); action != _timerAction) {
        OnTimerActionChanged(action);
    }
}

void TaskComponent::OnTimerFinish(const TimerRef& timer) {
    if (IsShowing(timer)) {
        // The state changes first, so the state action can still read the finished timer. Clearing
        // it afterwards makes later updates of the same timer pass by.
        SetState(false);
        _timerCalv = nullptr;
    }
}

void TaskComponent::OnHelpRequested(const AllianceHelpData& help) {
    // The request may come from elsewhere than this row; only the timer's id decides whether it
    // concerns the row.
    if (_timerCalv && _timerCalv->TimerId() == help.task_id) {
        _helpRequested = true;
        OnTimerActionChanged(GetCurrentTimerAction());
    }
}

void TaskComponent::OnButtonProgressGo() {
    IdleTaskHelper::GoToTargetPosition(_idleTask);
}

void TaskComponent::OnButtonProgressSpeedUp() {
    // The speed-up, free and help buttons share this handler, so the branch follows from the
    // timer's state and not from the button pressed.
    if (_seeTroops) {
        if (const auto march = _timerCalv->Data().GetExtraData<MarchBaseData>(); march && !march->rally_id.empty()) {
            AttackRallyPanelController::Show(march->rally_id);
        }
    } else if (_timerCalv->IsFree()) {
        const auto stopLoading = Guarded([this](const auto&) { ButtonComponent::TryStopLoading(_speedUpFreeButton); });
        if (_speedUpFreeButton) {
            _speedUpFreeButton->StartLoading();
        }
        Requests().UseSpeedUpItemAction({_timerCalv->TimerId(), ConsumableManager::FREE_SPEEDUP, 1}, stopLoading,
                                        stopLoading);
    } else if (CanAskForHelp(*_timerCalv) && _allianceHelpButton && _allianceHelpButton->IsVisible()) {
        Game().alliance->RequestAllianceHelp(_timerCalv->TimerId(), base::EnumName(_timerCalv->timerType()), nullptr);
        // Set without waiting for an answer, so the action moves at once from AllianceHelp to
        // Speedup, or to Default for gather_static.
        _helpRequested = true;
        OnTimerActionChanged(GetCurrentTimerAction());
    } else {
        Controller()->CallNextPanel(PaxUINames::SPEED_UP_PANEL,
                                    ControllerParameters::Empty()->AddParameter("TaskData", _timerCalv));
    }
}

void TaskComponent::OnButtonProgressCancel() {
    PaxUIManager::ShowChoice(LM::_("POP_UP_WARNING_TITLE"), TaskCancel::Question(*_timerCalv), LM::_("YES_BUTTON"),
                             base::Bind(this, &TaskComponent::OnProceedProgressCancel), LM::_("NO_BUTTON"), nullptr,
                             ControllerParameters::Empty()
                                 ->AddBoolParameter("CanBeClosed", false)
                                 ->AddBoolParameter(ChoicePopUpController::PARAM_ACTION_LOSES, true));
}

void TaskComponent::OnProceedProgressCancel() {
    // The timer may end while the question is still open, and then there is nothing left to
    // cancel.
    if (!_timerCalv) {
        return;
    }
    // A granted cancel runs _onCancel and then ends the loading. A failed one goes straight to
    // OnResponseButtons, so the subscriber hears nothing.
    const auto onGranted = Guarded([this] {
        base::CallIfSet(_onCancel);
        OnResponseButtons();
    });
    // The buttons start loading only when Send reports true; with false no answer is awaited that
    // could release them again.
    if (TaskCancel::Send(*_timerCalv, onGranted, base::Bind(this, &TaskComponent::OnResponseButtons))) {
        SetButtonsLoading(true);
    } else {
        PaxUIManager::ShowMessage("Cancel not implemented");
    }
}

}  // namespace tidecrown
