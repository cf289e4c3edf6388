/*
 * Declares the task list that turns timers, rallies and idle queues into rows of one scrolling
 * list. Building it does the whole set-up, including the subscriptions; afterwards the owner only
 * tells it about visibility and changes of state.
 */
#pragma once

#include <map>
#include <string>

#include "base/event.h"
#include "model/city/buildings_manager.h"
#include "model/events/quests/idle_task_helper.h"
#include "model/game/game_flow_state.h"

namespace tidecrown {

class BaseComponent;
class BaseController;
class HUDModel;
class ListComponent;
class MarchData;
class RallyData;
class TaskComponent;
class TimerCalv;

/// The HUD's list of running timers, newest first, followed by the queues that stand idle.
class HUDTaskList final : public base::Object {
public:
    static constexpr const char* PLAYER_PREF_TASKS_EXTENDED = "tasksExtended";
    // Used both to work out how many rows fit and to place the buttons, so the two stay
    // consistent.
    static constexpr int LIST_MARGIN = 5;

    /// Until the player chooses, the list is extended in the city and collapsed on the map.
    static void LoadExtension(HUDModel& model);

    // Reads the game's managers and subscribes to them, so they must exist by then.
    HUDTaskList(BaseController& hud, base::Ref<HUDModel> model);

    void SetVisible(bool visible);
    void SetAllIdleTaskState(bool allowed);
    void RefreshTimerVisibility(GameFlowState state);

    // Raised at the end of AddTaskRow for a timer of subtype gather_static.
    base::Event<> OnGatheringStarted;

private:
    using TimerRef = base::Ref<TimerCalv>;

    void Measure();
    void Subscribe();

    void OnTimerCreate(const TimerRef& timer);
    void OnTimerFinish(const TimerRef& timer);
    void OnPlayerJoinedRally(const base::Ref<RallyData>& rally, const base::Ref<MarchData>& march);
    void OnPlayerLeftRally(const base::Ref<RallyData>& rally, const base::Ref<MarchData>& march);
    void OnRallyUpdate(const base::Ref<RallyData>& rally);
    void AddTaskRow(const TimerRef& timer);
    void RemoveTaskRow(const std::string& timerId);

    void SetIdleTasks();
    void OnBuildingUpgrade(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void RefreshIdleTasks(std::initializer_list<IdleTask> kinds);
    // Here allowed false hides the row outright, while true still asks whether the queue has work.
    void SetIdleTasksByTimer(const TimerCalv& timer, bool allowed);
    void SetIdleTaskState(IdleTask kind, bool show);

    void SetExtended(bool extended);
    void UpdateTasksContainer();

    base::Ref<HUDModel> _model;
    base::Ref<BaseComponent> _root;
    base::Ref<BaseComponent> _buttonTaskExtend;
    base::Ref<BaseComponent> _buttonTaskUnextend;
    base::Ref<BaseComponent> _timersContainer;
    base::Ref<ListComponent> _timersList;

    std::map<std::string, base::Ref<TaskComponent>> _timers;  // by timer id
    // One row for each kind except NONE, filled during construction and never erased.
    std::map<IdleTask, base::Ref<TaskComponent>> _idleTasks;
    int _rowHeight = 0;
    // Rows shown while collapsed, never below 2. More visible rows than this bring up a button.
    int _amountOfRowsBeforeExtension = 0;
    // The most rows the list grows to when extended; the height stops there even if more are
    // visible.
    int _maxExtension = 0;
};

}  // namespace tidecrown
