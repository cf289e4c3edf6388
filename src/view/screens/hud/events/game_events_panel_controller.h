#pragma once

#include "view/screens/hud/events/game_events_model.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class ListComponent;
class ScrollviewComponent;
class TabGroupComponent;

/// The events building's list: the events that run or are announced, and those that have ended. A row opens
/// the event, its announcement or its result.
class GameEventsPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAMETER_SELECTED_TAB = "selected_tab";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;
    void OnClose() override;

private:
    void OnSelectedTabChanged();
    void OnSelectTabRequest(const ButtonRef& tab);
    void OnSelectedtabContentChanged();
    void OnGameEventRunningUpdate();
    void ClearListItems();
    void AddRunningEventsListItems();
    /// Says so when no row of the tab is shown.
    void ShowWhetherEmpty();
    void UpdateRunningEventsListItems();
    void AddEventHistotyListItems();
    void OnListItemClicked(const ComponentRef& row);
    [[nodiscard]] float ContentPosition() const;

    base::Ref<TabGroupComponent> _tabGroupComponent;
    base::Ref<ListComponent> _eventListComponent;
    base::Ref<ScrollviewComponent> _scrollRect;
    base::Ref<GameEventsModel> _model;
    bool _redirectingToAnotherPanel = false;
};

}  // namespace tidecrown
