#pragma once

#include <string>
#include <vector>

#include "base/enum_names.h"
#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"

namespace tidecrown {

class GameEventHistoryInstanceData;
class GameEventRunningInstanceData;

/// Which tab of the events list is shown, and where each tab was scrolled to. It outlives the list, so that
/// coming back from an event finds the list as it was left.
class GameEventsModel final : public base::Object {
public:
    NAMED_MEMBER_ENUM(GameEventTab, RunningEvents = 0, History = 1);

    GameEventsModel();

    [[nodiscard]] GameEventTab SelectedTab() const { return _selectedTab; }
    void SetSelectedTab(GameEventTab tab);

    [[nodiscard]] static const std::vector<base::Ref<GameEventRunningInstanceData>>& GameEventRunningList();
    [[nodiscard]] static const base::OrderedMap<std::string, base::Ref<GameEventRunningInstanceData>>&
    GameEventRunningDict();
    [[nodiscard]] static const std::vector<base::Ref<GameEventHistoryInstanceData>>& GameEventHistoryList();

    void SaveScrollPosition(float position);
    [[nodiscard]] float GetCurrentScrollPosition() const;
    void ResetScrollPosition();
    /// Without telling anyone.
    void ResetTab() { _selectedTab = GameEventTab::RunningEvents; }

    base::Event<> OnSelectedTabChanged;
    base::Event<> OnSelectedTabContentChanged;

private:
    void OnGameEventRunningChangedHandler();
    void OnGameEventHistoryChangedHandler();

    GameEventTab _selectedTab = GameEventTab::RunningEvents;
    float _scrollPositionRunningEvents = 0;
    float _scrollPositionHistory = 0;
};

}  // namespace tidecrown
