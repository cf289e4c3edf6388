#pragma once

#include <map>
#include <vector>

#include "model/events/game_event_instance_data.h"
#include "view/screens/hud/events/game_event_history_panel_controller.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace engine {
class Animator;
}

namespace tidecrown {

class GameEventLeaderboardRewardData;
class GameEventRunningInstanceData;
class ListComponent;
class ScrollviewComponent;
class SpoilerComponent;

/// The running event that the panel shows, and which of its sections are open. It outlives the panel.
class GameEventModel final : public base::Object {
public:
    [[nodiscard]] const base::Ref<GameEventRunningInstanceData>& GetGameEventRunningInstanceData() const {
        return gameEventRunningInstanceData;
    }
    /// Opens the challenges and the first tier not reached, and closes the rank sections.
    void SetGameEventRunningInstanceData(const base::Ref<GameEventRunningInstanceData>& event);
    [[nodiscard]] bool ChallenegesSectionIsExpanded() const { return challenegesSectionIsExpanded; }
    void SetChallenegesSectionIsExpanded(bool expanded);
    void SetMilestoneSectionExpandedState(int index, bool expanded);
    [[nodiscard]] bool GetMilestoneSectionExpandedState(int index) const;
    void SetRankSectionExpandedState(int index, bool expanded);
    [[nodiscard]] bool GetRankSectionExpandedState(int index) const;

    base::Event<> OnSelectedGameEventChanged;
    base::Event<> OnExpandedStateChanged;

private:
    void SetState(std::map<int, bool>& states, int index, bool expanded);

    base::Ref<GameEventRunningInstanceData> gameEventRunningInstanceData;
    bool challenegesSectionIsExpanded = false;
    std::map<int, bool> milestoneSectionsExpandedState;
    std::map<int, bool> rankSectionsExpandedState;
};

/// One running event: its countdown, the three tiers as chests that hop while their prize waits, the
/// player's points and place, how points are earned, and the rank prizes. The header folds up as the body
/// scrolls.
class GameEventPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* PARAMETER_SELECTED_GAME_EVENT = "selectedGameEvent";
    static constexpr const char* ANIMATION_PARAMETER_CAN_BE_OPENED = "CanBeOpened";
    static constexpr const char* CHEST_BOUNCE_TEMPLATE = "UI/ui_anim/_ChestIcon/EventChestBounce";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

    /// A milestone's prizes as a section of the challenge list; nothing for an empty map.
    void AddMilestoneElements(int milestone, const RewardItems* rewards, bool achieved);
    /// Of the body's first child.
    [[nodiscard]] float GetCurrentScrollPosition() const;

private:
    void MeasureDistances();
    void OnSelectedEventChanged();
    void AddChallengeElements();
    void AddLeaderboardElements(const base::Ref<GameEventLeaderboardRewardData>& bracket, int& slot);
    void OnGameEventRunningUpdate();
    void OnExpandedStateChanged();
    void OnSpoilerClick(const base::Ref<SpoilerComponent>& spoiler, bool shown);
    void OnScrollValueChanged(engine::Vec2 value);
    void OnMilestoneTierClick(const ComponentRef& chest);
    void OnRankTierClick(const ComponentRef& slot);
    void OnInfoIconClick();

    base::Ref<ListComponent> _listComponent;
    base::Ref<ListComponent> _rankRewardListComponent;
    base::Ref<ScrollviewComponent> _scrollViewComponent;
    ComponentRef _imageContainer;
    base::Ref<GameEventModel> _model;
    CollapsingHeader _header;
    ComponentRef _tier1, _tier2, _tier3;
    base::Ref<engine::Animator> _tier1Animator, _tier2Animator, _tier3Animator;
};

}  // namespace tidecrown
