#pragma once

#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ConsumableComponent;
class ListComponent;
class TaskComponent;
class TimerCalv;

/// One running timer and the items that shorten it. It leads back by itself when the timer is over.
class SpeedUpPanelController final : public BreadcrumbsController {
public:
    /// A `TimerCalv`.
    static constexpr const char* PARAM_TASK_DATA = "TaskData";

    void InitObjects() override;

private:
    void BuildList();
    base::Ref<ConsumableComponent> AddRow();
    /// One item at a time: while a row's request is under way, the others wait.
    void SetButtonsState(ConsumableComponent& acting);
    void OnTimerAction();
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);

    base::Ref<ListComponent> listComponent;
    base::Ref<TaskComponent> task;
    base::Ref<TimerCalv> timerTask;
};

}  // namespace tidecrown
