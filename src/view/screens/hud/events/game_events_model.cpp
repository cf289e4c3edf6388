/*
 * Keeps the selected tab and one scroll offset per tab, and passes the event manager's changes on
 * as events of its own. A change of the running or the ended events is passed on only while their
 * tab is selected, because the other tab is filled afresh when it is next selected. The lists are
 * not held here but read from the manager at each call.
 */
#include "view/screens/hud/events/game_events_model.h"

#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {

GameEventsModel::GameEventsModel() {
    // The model lives as long as the screen manager keeps it, and listens all that time.
    Game().gameEventManager->OnGameEventHistoryChanged.Add(this, &GameEventsModel::OnGameEventHistoryChangedHandler);
    Game().gameEventManager->OnGameEventRunningChanged.Add(this, &GameEventsModel::OnGameEventRunningChangedHandler);
}

void GameEventsModel::SetSelectedTab(GameEventTab tab) {
    // Selecting the tab already shown raises nothing, so the list is not refilled.
    if (tab == _selectedTab) {
        return;
    }
    _selectedTab = tab;
    // Raised after the field is set, since listeners read SelectedTab() to learn what to show.
    OnSelectedTabChanged.Raise();
}

const std::vector<base::Ref<GameEventRunningInstanceData>>& GameEventsModel::GameEventRunningList() {
    return Game().gameEventManager->GameEventRunningInstanceDataList();
}

const base::OrderedMap<std::string, base::Ref<GameEventRunningInstanceData>>& GameEventsModel::GameEventRunningDict() {
    return Game().gameEventManager->GameEventRunningInstanceDataDict();
}

const std::vector<base::Ref<GameEventHistoryInstanceData>>& GameEventsModel::GameEventHistoryList() {
    return Game().gameEventManager->GameEventHistoryInstanceDataList();
}

void GameEventsModel::OnGameEventRunningChangedHandler() {
    if (_selectedTab == GameEventTab::RunningEvents) {
        OnSelectedTabContentChanged.Raise();
    }
}

void GameEventsModel::OnGameEventHistoryChangedHandler() {
    if (_selectedTab == GameEventTab::History) {
        OnSelectedTabContentChanged.Raise();
    }
}

// Files the offset under the tab selected now, so when the tab changes this has to be called
// before SetSelectedTab.
void GameEventsModel::SaveScrollPosition(float position) {
    if (_selectedTab == GameEventTab::RunningEvents) {
        _scrollPositionRunningEvents = position;
    } else if (_selectedTab == GameEventTab::History) {
        _scrollPositionHistory = position;
    }
}

float GameEventsModel::GetCurrentScrollPosition() const {
    switch (_selectedTab) {
        case GameEventTab::RunningEvents:
            return _scrollPositionRunningEvents;
        case GameEventTab::History:
            return _scrollPositionHistory;
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return 0;
}

void GameEventsModel::ResetScrollPosition() {
    _scrollPositionRunningEvents = 0;
    _scrollPositionHistory = 0;
}

}  // namespace tidecrown
