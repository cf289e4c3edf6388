/*
 * Keeps the HUD's task rows in step with the running timers and with the queues that have none.
 * Timer events add and remove rows in _timers, while the idle rows are made once and then only
 * shown or hidden. A queue's idle row is hidden when its timer gets a row, and considered again
 * when the timer ends. Rally events matter too, because joining or leaving decides whether
 * somebody else's timer concerns the player. Changes to the rows end in UpdateTasksContainer,
 * which sizes the list and places the extend buttons from the number of visible rows.
 */
#include "view/screens/hud/hud_task_list.h"

#include "engine/canvas/rect_transform.h"
#include "layouts/HUD.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/screens/hud/hud_controller.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/hud/hud_model.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using enum IdleTask;

// SetIdleTasks adds the rows in this order, so it is also the order on the screen. NONE is left
// out and has no row, which is why code that looks up a row must rule it out first.
constexpr std::array IDLE_KINDS = {BUILD, RESEARCH, TRAIN, SUMMON, REGULAR_CARGO, ALLIANCE_CARGO};

/// The player's own timers, and those of a rally that the player has joined.
bool IsTimerOfInterest(const TimerCalv& timer) {
    // A timer seen in neither the city nor the sea map could never have a visible row.
    if (!timer.IsSeenInState(GameFlowState::VILLAGE) && !timer.IsSeenInState(GameFlowState::KINGDOM)) {
        return false;
    }
    if (Game().user->IsPlayer(timer.UserId()) && timer.timerSubType() != TimerSubType::gather_static) {
        return true;
    }
    // What is left is mostly other players' timers, and of those only a rally's own march can
    // matter. Marches on their way to join a rally are dropped here.
    if (timer.timerType() != TimerType::march || !timer.IsRallyMarch() ||
        timer.timerSubType() == TimerSubType::rally_join) {
        return false;
    }
    // Missing march data or an unknown rally leaves the pointer null, and the answer is then no.
    const auto march = timer.Data().GetExtraData<MarchBaseData>();
    const base::Ref<RallyData> rally = march ? Game().kingdom->RallyController->GetRallyById(march->rally_id) : nullptr;
    return rally && rally->armyGroup->HasArmyFromUser(Game().user->serverUserId());
}

// Names the queue that a timer keeps busy. Marches and other timers give NONE, so they get a row
// without touching the idle rows.
IdleTask QueueOf(const TimerCalv& timer) {
    switch (timer.timerType()) {
        case TimerType::building_building:
        case TimerType::building_upgrade:
            return BUILD;
        case TimerType::research_research:
            return RESEARCH;
        case TimerType::troops_train:
            // One timer type serves two queues; the subtype alone tells training from summoning.
            return timer.timerSubType() == TimerSubType::NONE ? TRAIN : SUMMON;
        case TimerType::cargo_quests:
            return REGULAR_CARGO;
        case TimerType::alliance_cargo_quests:
            return ALLIANCE_CARGO;
        default:
            return NONE;
    }
}

bool HasWork(IdleTask kind) {
    const auto offloads = [](CargoType type) {
        return Game().cargo->GetCargoQuestsNumber(type, CargoState::OFFLOAD) > 0;
    };
    switch (kind) {
        case BUILD:
            return IdleTaskHelper::HasQuests(BUILD);
        case RESEARCH:
            return IdleTaskHelper::HasBuilding(BuildingId::BLDACADEMY) && IdleTaskHelper::HasQuests(RESEARCH);
        case TRAIN:
            return IdleTaskHelper::HasBuilding(BuildingId::BLDBARRACKS);
        case SUMMON:
            // With 90 traps and a capacity of 100 there is still room, so the queue has work; at
            // 100 of 100 it has none.
            return Troops::TrapsInBarracks() <
                   IdleTaskHelper::GetCapacity(BuildingId::BLDWALL, BuildingsOtherAtrributes::TRAPCAPACITY);
        case REGULAR_CARGO:
            return offloads(CargoType::NORMAL);
        // Stands for ALLIANCE_CARGO. The membership test comes first, so the quests are not
        // counted for a player without an alliance.
        default:
            return Game().alliance->IsInAlliance() && offloads(CargoType::ALLIANCE);
    }
}

/// When a queue's own timer has just ended, three kinds ask for less.
bool HasWorkAfterTimer(IdleTask kind) {
    switch (kind) {
        case TRAIN:
            return IdleTaskHelper::HasBuilding(BuildingId::BLDTOWNHALL);
        case REGULAR_CARGO:
            return !Game().cargo->addedCargoQuests.empty();
        case ALLIANCE_CARGO:
            return !Game().cargo->addedAllianceCargoQuests.empty();
        default:
            return HasWork(kind);
    }
}

// Looks at the manager's timers rather than the rows, so a queue counts as busy even if its timer
// has no row here. HasWork is asked only when no such timer is found.
bool IsIdle(IdleTask kind) {
    return std::ranges::none_of(TimersManager::Timers(),
                                [kind](const auto& timer) { return QueueOf(*timer) == kind; }) &&
           HasWork(kind);
}

// Covers a rally whose task is null, so the rally handlers need not test for it.
std::string TaskIdOf(const RallyData& rally) {
    return rally.task ? rally.task->_id : "";
}

}  // namespace

// Should run before the list is built, because the constructor already lays out the rows by these
// two flags. Each key has its own default, so a stored map that lacks one of them still works.
void HUDTaskList::LoadExtension(HUDModel& model) {
    const auto stored = PlayerPrefsManager::GetObject<base::OrderedMap<std::string, bool>>(PLAYER_PREF_TASKS_EXTENDED)
                            .value_or(base::OrderedMap<std::string, bool>());
    model.SetTaskExtended(stored.ValueOr(HUDModel::TASKS_EXDENTED_CITY_KEY, true),
                          stored.ValueOr(HUDModel::TASKS_EXDENTED_KINGDOM_KEY, false));
}

// The order of the steps matters. Measure comes first because the layout divides the space by its
// results, and the idle rows must exist before a timer row is added, since that looks up the idle
// row to hide it. Timers already running are passed through the same handler as new ones, and only
// then do the events start.
HUDTaskList::HUDTaskList(BaseController& hud, base::Ref<HUDModel> model)
    : _model(std::move(model)),
      _root(hud.Find("Tasks")),
      _buttonTaskExtend(hud.Find(CNST_HUD::PATH_EXTEND_BUTTON)),
      _buttonTaskUnextend(hud.Find(CNST_HUD::PATH_UNEXTEND_BUTTON)),
      _timersContainer(hud.Find(CNST_HUD::PATH_SCROLL_VIEW)),
      _timersList(_timersContainer->Find<ListComponent>("Tasks")) {
    _buttonTaskExtend.As<ButtonComponent>()->SubscribeOnPressEvent(this, [this] { SetExtended(true); });
    _buttonTaskUnextend.As<ButtonComponent>()->SubscribeOnPressEvent(this, [this] { SetExtended(false); });
    Measure();
    SetIdleTasks();
    for (const TimerRef& timer : TimersManager::TimerList(TimersManager::Timers())) {
        OnTimerCreate(timer);
    }
    Subscribe();
}

/// The layout says how many rows fit by where it draws the two buttons.
void HUDTaskList::Measure() {
    // Takes the height of the list's first child in the layout as that of every row, so the layout
    // must hold at least one row and its height must not be zero.
    _rowHeight = static_cast<int>(_timersList->Symbol().children.at(0)->size.y);
    const auto rowsAbove = [this](const BaseComponent& button) {
        return static_cast<int>(button.Symbol().position.y - _timersContainer->Symbol().position.y - LIST_MARGIN) /
               _rowHeight;
    };
    // Integer division keeps whole rows only. With rows 40 high, the list at 100 and a button at
    // 270, (270 - 100 - 5) / 40 gives 4. The collapsed list gets room for at least two rows
    // whatever the layout says.
    _amountOfRowsBeforeExtension = std::max(2, rowsAbove(*_buttonTaskExtend));
    _maxExtension = rowsAbove(*_buttonTaskUnextend);
}

void HUDTaskList::Subscribe() {
    GameManager& game = Game();
    game.timers->SubscribeToTimerCreate(this, &HUDTaskList::OnTimerCreate);
    game.timers->SubscribeToTimerCancel(this, &HUDTaskList::OnTimerFinish);
    // A cancelled timer and a completed one are treated alike: either way the queue is free again.
    game.timers->SubscribeToTimerComplete(this, &HUDTaskList::OnTimerFinish);

    KingdomRalliesController& rallies = *game.kingdom->RallyController;
    rallies.onPlayerJoinedRally.Add(this, &HUDTaskList::OnPlayerJoinedRally);
    rallies.onPlayerLeftRally.Add(this, &HUDTaskList::OnPlayerLeftRally);
    rallies.OnRallyStatusUpdate.Add(this, &HUDTaskList::OnRallyUpdate);

    game.buildings->SubscribeToBuildingUpdates(this, &HUDTaskList::OnBuildingUpgrade);
    // Troop events refresh both queues, as either may have changed.
    game.troops->onTroopEvent.Add(this, [this] { RefreshIdleTasks({TRAIN, SUMMON}); });
    game.research->onResearchEvent.Add(this, [this] { RefreshIdleTasks({RESEARCH}); });
    game.alliance->onJoinAlliance.Add(this, [this] { RefreshIdleTasks({ALLIANCE_CARGO}); });
    game.alliance->onLeaveAlliance.Add(this, [this] { RefreshIdleTasks({ALLIANCE_CARGO}); });
}

// Hiding turns the idle rows off as well; showing does not simply turn them on, but tests each
// queue anew.
void HUDTaskList::SetVisible(bool visible) {
    _root->SetVisible(visible);
    SetAllIdleTaskState(visible);
}

void HUDTaskList::OnTimerCreate(const TimerRef& timer) {
    if (IsTimerOfInterest(*timer)) {
        AddTaskRow(timer);
    }
}

void HUDTaskList::OnTimerFinish(const TimerRef& timer) {
    // The finished timer is named directly, so the idle row is decided without searching the
    // running timers. It comes before the removal so that the layout made there counts the idle
    // row too.
    SetIdleTasksByTimer(*timer, true);
    RemoveTaskRow(timer->TimerId());
}

// When the rally's timer was created the player may not have been in it, and the timer was then
// passed over. The row is made up for here, if the rally has a timer at all.
void HUDTaskList::OnPlayerJoinedRally(const base::Ref<RallyData>& rally, const base::Ref<MarchData>& march) {
    if (const TimerRef timer = Game().timers->GetTimerById(TaskIdOf(*rally));
        timer && Game().user->IsPlayer(march->OwnerUser->UserId)) {
        AddTaskRow(timer);
    }
}

void HUDTaskList::OnPlayerLeftRally(const base::Ref<RallyData>& rally, const base::Ref<MarchData>& march) {
    if (Game().user->IsPlayer(march->OwnerUser->UserId)) {  // the rally goes on when somebody else leaves
        RemoveTaskRow(TaskIdOf(*rally));
    }
}

void HUDTaskList::OnRallyUpdate(const base::Ref<RallyData>& rally) {
    if (!rally->Active()) {
        RemoveTaskRow(TaskIdOf(*rally));
    }
}

void HUDTaskList::AddTaskRow(const TimerRef& timer) {
    // The same timer can arrive both from its creation and from joining its rally, and must not
    // get a second row.
    if (_timers.contains(timer->TimerId())) {
        return;
    }
    const auto row = _timers[timer->TimerId()] = _timersList->AddRowOnTop().As<TaskComponent>();
    row->InitTimer(timer)->SetVisible(timer->IsSeenInState(Flow().CurrentState()));
    // Hides the queue's idle row before the layout is computed, so that the two are not both
    // counted.
    SetIdleTasksByTimer(*timer, false);
    UpdateTasksContainer();
    if (timer->timerSubType() == TimerSubType::gather_static) {
        OnGatheringStarted.Raise();
    }
}

// An id without a row is ignored, so callers need not know whether the timer ever had one. The
// extracted entry keeps the row referenced until the list has let go of it.
void HUDTaskList::RemoveTaskRow(const std::string& timerId) {
    if (const auto entry = _timers.extract(timerId)) {
        _timersList->RemoveRow(entry.mapped());
        UpdateTasksContainer();
    }
}

// The timer rows follow the state passed in, but the idle rows ask HUDController::IsIn, so the two
// agree only if both mean the same state. The layout is redone at the end of SetAllIdleTaskState.
void HUDTaskList::RefreshTimerVisibility(GameFlowState state) {
    for (const auto& [id, row] : _timers) {
        row->SetVisible(row->Timer()->IsSeenInState(state));
    }
    SetAllIdleTaskState(true);
}

void HUDTaskList::SetIdleTasks() {
    for (const IdleTask kind : IDLE_KINDS) {
        _idleTasks[kind] = _timersList->AddRow<TaskComponent>()->InitIdleBar(kind);
    }
    SetAllIdleTaskState(true);
}

void HUDTaskList::SetAllIdleTaskState(bool allowed) {
    for (const IdleTask kind : IDLE_KINDS) {
        // With allowed false, IsIdle is not evaluated and the row is just hidden.
        SetIdleTaskState(kind, allowed && IsIdle(kind));
    }
    UpdateTasksContainer();
}

void HUDTaskList::RefreshIdleTasks(std::initializer_list<IdleTask> kinds) {
    for (const IdleTask kind : kinds) {
        SetIdleTaskState(kind, IsIdle(kind));
    }
    UpdateTasksContainer();
}

void HUDTaskList::OnBuildingUpgrade(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent) {
    static const std::map<BuildingId, IdleTask> OPENED = {
        {BuildingId::BLDWALL, SUMMON}, {BuildingId::BLDBARRACKS, TRAIN}, {BuildingId::BLDACADEMY, RESEARCH}};

    const BuildingId id = building->building_code;
    // The first wall, barracks or academy opens its queue, so the row is shown at once without
    // asking IsIdle. The refresh of BUILD below then also brings the layout up to date.
    if (action == BuildAction::Construct && OPENED.contains(id) && IdleTaskHelper::IsFirstBuilding(id)) {
        SetIdleTaskState(OPENED.at(id), true);
    }
    RefreshIdleTasks({BUILD});
}

void HUDTaskList::SetIdleTasksByTimer(const TimerCalv& timer, bool allowed) {
    if (const IdleTask kind = QueueOf(timer); kind != NONE) {
        SetIdleTaskState(kind, allowed && HasWorkAfterTimer(kind));
    }
}

/// Timer rows go on top, so the idle rows keep their order below them.
void HUDTaskList::SetIdleTaskState(IdleTask kind, bool show) {
    _idleTasks.at(kind)->SetVisible(show && HUDController::IsIn(GameFlowState::VILLAGE) &&
                                    HUDController::ShowsGuidance());
}

// City and sea map each keep their own choice, but both are stored together under one key. In any
// other state neither choice changes.
void HUDTaskList::SetExtended(bool extended) {
    if (HUDController::IsIn(GameFlowState::VILLAGE)) {
        _model->SetTasksExtendedOnCity(extended);
    } else if (HUDController::IsIn(GameFlowState::KINGDOM)) {
        _model->SetTasksExtendedOnKingdom(extended);
    }
    PlayerPrefsManager::SetObject(PLAYER_PREF_TASKS_EXTENDED, _model->TasksExtended());
    UpdateTasksContainer();
}

// Say rows are 40 high, 3 fit collapsed and 8 extended. Five visible rows give a height of 120
// collapsed or 200 extended, with one of the two buttons below. Three rows give 120 and no button,
// and no rows give 0. Rows hidden in the current state are not counted.
void HUDTaskList::UpdateTasksContainer() {
    const auto isShown = [](const auto& entry) { return entry.second->IsVisible(); };
    const auto count =
        static_cast<int>(std::ranges::count_if(_timers, isShown) + std::ranges::count_if(_idleTasks, isShown));
    const bool extended = HUDController::IsIn(GameFlowState::KINGDOM) ? _model->GetTasksExtendedOnKingdom()
                                                                      : _model->GetTasksExtendedOnCity();
    const auto height =
        static_cast<float>(std::min(count, extended ? _maxExtension : _amountOfRowsBeforeExtension) * _rowHeight);

    const PaxSymbol& view = _timersContainer->Symbol();
    _timersContainer->GetRect().SetSizeDelta({view.size.x, height});
    // The layout's y grows downwards and the anchored position's upwards, hence the minus sign.
    // Both buttons get the same place, as at most one of them is visible.
    const engine::Vec2 below = {_buttonTaskExtend->Symbol().position.x, -(view.position.y + height + LIST_MARGIN)};
    const bool overflows = count > _amountOfRowsBeforeExtension;
    _buttonTaskExtend->SetVisible(overflows && !extended)->GetRect().SetAnchoredPosition(below);
    _buttonTaskUnextend->SetVisible(overflows && extended)->GetRect().SetAnchoredPosition(below);
    _timersList->MarkForRebuild();
}

}  // namespace tidecrown
