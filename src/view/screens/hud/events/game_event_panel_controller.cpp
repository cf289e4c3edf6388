/*
 * Shows a running event: its progress and milestone chests, the ways to earn points, and the
 * prizes by rank. The model keeps the selected event and which sections are open, and raises
 * separate events for the two. A new selection rebuilds the rows, while progress updates from the
 * event manager refresh texts, the progress bar and the chests in place. Spoiler clicks go to the
 * model first, and its event then brings the state back to the rows. PrepareModel has to run
 * before InitObjects, since the handlers read the model.
 */
#include "view/screens/hud/events/game_event_panel_controller.h"

#include "engine/animation/animator.h"
#include "engine/canvas/controls/scroll_rect.h"
#include "engine/scene/node.h"
#include "layouts/GameEventPanel.h"
#include "model/events/game_event_manager.h"
#include "model/game/game_manager.h"
#include "view/content/project_resources.h"
#include "view/screens/hud/events/event_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_GameEventPanel;

}  // namespace

// Selects an event and resets the sections to their defaults. There is no check for the same
// event, so selecting it again also resets them.
void GameEventModel::SetGameEventRunningInstanceData(const base::Ref<GameEventRunningInstanceData>& event) {
    gameEventRunningInstanceData = event;
    // Listeners rebuild their rows here while the section states are still those of the previous
    // selection. The second event, at the end, brings the fresh states to the new rows.
    OnSelectedGameEventChanged.Raise();
    challenegesSectionIsExpanded = true;
    milestoneSectionsExpandedState.clear();
    if (event) {
        // Index of the first tier not yet reached, counted from 0. With tier 1 reached and tier 2
        // not, it is 1; with all three reached it is -1 and no tier is opened.
        const int firstOpen = !event->IsMilestone1Achieved()   ? 0
                              : !event->IsMilestone2Achieved() ? 1
                              : !event->IsMilestone3Achieved() ? 2
                                                               : -1;
        if (firstOpen >= 0) {
            milestoneSectionsExpandedState[firstOpen] = true;
        }
    }
    rankSectionsExpandedState.clear();
    // Raised directly, because the fields above were changed without going through the setters
    // that would raise it.
    OnExpandedStateChanged.Raise();
}

// An unchanged value raises nothing, which spares the panel a layout rebuild.
void GameEventModel::SetChallenegesSectionIsExpanded(bool expanded) {
    if (expanded != challenegesSectionIsExpanded) {
        challenegesSectionIsExpanded = expanded;
        OnExpandedStateChanged.Raise();
    }
}

// Shared by the milestone and rank setters. An index missing from the map counts as a change even
// when the new value is false, so the first call for an index raises the event.
void GameEventModel::SetState(std::map<int, bool>& states, int index, bool expanded) {
    if (const auto found = states.find(index); found != states.end() && found->second == expanded) {
        return;
    }
    states[index] = expanded;
    OnExpandedStateChanged.Raise();
}

void GameEventModel::SetMilestoneSectionExpandedState(int index, bool expanded) {
    SetState(milestoneSectionsExpandedState, index, expanded);
}

// A section that was never set reads as closed. The lookup uses find, since operator[] would
// insert an entry and is not available on a const map.
bool GameEventModel::GetMilestoneSectionExpandedState(int index) const {
    const auto found = milestoneSectionsExpandedState.find(index);
    return found != milestoneSectionsExpandedState.end() && found->second;
}

void GameEventModel::SetRankSectionExpandedState(int index, bool expanded) {
    SetState(rankSectionsExpandedState, index, expanded);
}

bool GameEventModel::GetRankSectionExpandedState(int index) const {
    const auto found = rankSectionsExpandedState.find(index);
    return found != rankSectionsExpandedState.end() && found->second;
}

void GameEventPanelController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _model = GetModel<GameEventModel>();
    // With no parameter, or with an object of another type, the model keeps its earlier selection.
    if (Parameters()->HasObject(PARAMETER_SELECTED_GAME_EVENT)) {
        if (const auto event =
                Parameters()->GetObject(PARAMETER_SELECTED_GAME_EVENT).TryAs<GameEventRunningInstanceData>()) {
            _model->SetGameEventRunningInstanceData(event);
        }
    }
}

// Looks up the controls, subscribes to the model, the manager and the scroll view, moves the
// chests onto their bounce instances, measures the header and then fills the screen. The fill
// comes last because it uses the chests and lists set up before it.
void GameEventPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _listComponent = Find<ListComponent>(Layout::PATH_POINTS_LIST);
    _rankRewardListComponent = Find<ListComponent>(Layout::PATH_RANK_PRIZES);
    _scrollViewComponent = Find<ScrollviewComponent>(Layout::PATH_SCROLL_VIEW);
    _imageContainer = Find(Layout::PATH_EVENT_IMAGE_CONTAINER);
    SetTitle(LM::_("EVENTS_RUNNING_EVENT"));
    _model->OnSelectedGameEventChanged.Add(this, &GameEventPanelController::OnSelectedEventChanged);
    _model->OnExpandedStateChanged.Add(this, &GameEventPanelController::OnExpandedStateChanged);
    Game().gameEventManager->OnGameEventRunningUpdate.Add(this, &GameEventPanelController::OnGameEventRunningUpdate);
    Game().gameEventManager->RequestGameEventsProgress(false);

    _scrollViewComponent->Scroll().OnValueChanged.Add(this, &GameEventPanelController::OnScrollValueChanged);
    Find<ButtonComponent>(Layout::PATH_INFO_ICON)
        ->SubscribeOnPressEvent(this, &GameEventPanelController::OnInfoIconClick);
    Find(Layout::PATH_COMING_SOON_TAG)->Hide();

    // Each tier chest rides on the first child of a bouncing instance, which hops while the prize waits.
    const base::Ref<engine::Node> bounce =
        ProjectResources::GetAsset<engine::Node>(std::string(Sprites::RESOURCES_PATH) + CHEST_BOUNCE_TEMPLATE);
    const std::pair<const char*, int> tiers[] = {
        {Layout::PATH_TIER_CHEST1, 1}, {Layout::PATH_TIER_CHEST2, 2}, {Layout::PATH_TIER_CHEST3, 3}};
    for (const auto& [path, tier] : tiers) {
        const ComponentRef chest = Find(path);
        // The instance goes under the chest's present parent. This has to come before the chest is
        // moved, since afterwards its parent is the instance's own child.
        const base::Ref<engine::Node> instance = bounce->Clone(chest->GetNode().Parent(), engine::Keep::Local);
        instance->SetName("EventChestBounce");
        // Keeping the world placement leaves the chest where the layout put it, although its
        // parent is now a different node.
        chest->GetNode().SetParent(instance->Child(0), engine::Keep::World);
        chest->SetRaycastTarget(true)->SubscribeToClick(this, &GameEventPanelController::OnMilestoneTierClick);
        // Tiers are numbered from 1 here. The shared click handler reads this number to tell the
        // three chests apart.
        chest->SetCustomParameter(PARAMETER_NAME_INT_1, tier);
        // Kept beside its chest, because each progress update switches the hopping on or off
        // through it.
        const base::Ref<engine::Animator> animator = instance->Get<engine::Animator>();
        (tier == 1 ? _tier1 : tier == 2 ? _tier2 : _tier3) = chest;
        (tier == 1 ? _tier1Animator : tier == 2 ? _tier2Animator : _tier3Animator) = animator;
    }
    // Taken before any event data is filled in, with the header still unfolded. Fold ignores
    // scroll events until this has run.
    MeasureDistances();
    // PrepareModel set the event before the subscriptions above existed, so nothing has drawn it
    // yet.
    OnSelectedEventChanged();
}

// Undoes the subscriptions to the model and the event manager, which are not parts of this
// screen's layout, before the base class tears the screen down.
void GameEventPanelController::Destroy() {
    _model->OnSelectedGameEventChanged.Remove(this, &GameEventPanelController::OnSelectedEventChanged);
    _model->OnExpandedStateChanged.Remove(this, &GameEventPanelController::OnExpandedStateChanged);
    Game().gameEventManager->OnGameEventRunningUpdate.Remove(this, &GameEventPanelController::OnGameEventRunningUpdate);
    BreadcrumbsController::Destroy();
}

void GameEventPanelController::MeasureDistances() {
    // The background of the progress bar is the floor, so the header can fold until the bar
    // reaches the top of the picture mask, and the bar is not pushed past it. It is also in the
    // list of rising elements; without that it would stay in place while the mask shrinks over it.
    _header.Measure(_imageContainer, Find(Layout::PATH_EVENT_IMAGE), Find(Layout::PATH_SCROLL_VIEW),
                    Find(Layout::PATH_PROGRESS_BAR_BG),
                    {Find(Layout::PATH_PROGRESS_BAR_BG), Find(Layout::PATH_PROGRESS_BAR),
                     Find(Layout::PATH_PROGRESS_BAR_SEPARATORS), Find(Layout::PATH_TOP_CELL),
                     Find(Layout::PATH_EVENT_CATEGORY), Find(Layout::PATH_EVENT_TITLE), Find(Layout::PATH_INFO_ICON)});
}

float GameEventPanelController::GetCurrentScrollPosition() const {
    return _scrollViewComponent->Content().AnchoredPosition().y;
}

// Rebuilds the whole screen for the selected event. With no event it leaves the screen as it is.
void GameEventPanelController::OnSelectedEventChanged() {
    const base::Ref<GameEventRunningInstanceData>& event = _model->GetGameEventRunningInstanceData();
    if (!event) {
        return;
    }
    Find(Layout::PATH_FINAL_TOP_SECTION_BAR)->SetText(LM::_(event->Name));
    Find(Layout::PATH_EVENT_CATEGORY)->SetText(GameEventHelper::GetCategoryText(event->Category));
    Find(Layout::PATH_EVENT_IMAGE)->SetImage(event->Image ? event->Image : Sprites::PaxW);
    Find(Layout::PATH_ENDS_IN_TEXT)->SetText(LM::_("EVENTS_ENDS_IN"));
    Find(Layout::PATH_MY_POINTS_TEXT)->SetText(LM::_("EVENTS_MY_POINTS"));
    _listComponent->ClearRows();
    _rankRewardListComponent->ClearRows();
    // Must add the first row of the list: the expansion and spoiler handlers take row 0 for the
    // challenges.
    AddChallengeElements();
    // Counts the cells filled so far, not the brackets looked at. AddLeaderboardElements advances
    // it only when it fills a cell, so a skipped bracket leaves no gap in the grid.
    int slot = 0;
    for (const base::Ref<GameEventLeaderboardRewardData>& bracket : event->LeaderboardRewardDataList) {
        AddLeaderboardElements(bracket, slot);
    }
    // The rows are in place now, so the progress values and then the open or closed state can be
    // applied.
    OnGameEventRunningUpdate();
    OnExpandedStateChanged();
}

// Adds the section on how to earn points, with one line per challenge. It reads the event without
// a null check; its caller has already returned if there is none.
void GameEventPanelController::AddChallengeElements() {
    const ComponentRef row = _listComponent->AddRow();
    const auto spoiler = row->Find<SpoilerComponent>("Spoiler");
    spoiler->SubscribeOnPressEvent(
        Guarded([this](const base::Ref<SpoilerComponent>& pressed, bool shown) { OnSpoilerClick(pressed, shown); }));
    spoiler->Find("SpoilerText")->SetText(LM::_("EVENTS_HOW_TO_GET_POINTS"));
    spoiler->Find("CheckIcon")->Hide();
    const auto content = row->Find<ListComponent>("Content");
    // Starts from an empty list, so that the section holds this event's challenges and nothing
    // else.
    content->ClearRows();
    for (const base::Ref<GameEventChallengeData>& challenge :
         _model->GetGameEventRunningInstanceData()->ChallengeDataList) {
        const ComponentRef line = content->AddRow();
        line->Find("Value")->SetText(
            LM::_("EVENTS_PLUS_POINTS", {{"{NumberOfPoints}", Formatter::FormatNumber(challenge->Points)}}));
        // The description is a text key, and the challenge supplies the values for its
        // placeholders.
        line->Find("Name")->SetText(LM::_(challenge->Description, challenge->GetLocalizationParameters()));
        line->Find("Icon")->SetImage(challenge->Image ? challenge->Image : Sprites::PaxMock);
    }
}

void GameEventPanelController::AddMilestoneElements(int milestone, const RewardItems* rewards, bool achieved) {
    if (!rewards || rewards->empty()) {
        return;
    }
    const ComponentRef row = _listComponent->AddRow();
    const auto spoiler = row->Find<SpoilerComponent>("Spoiler");
    spoiler->Find("SpoilerText")->SetText(LM::_("EVENTS_PRIZES_TIER", {{"{TierNumber}", milestone}}));
    spoiler->Find("CheckIcon")->SetVisible(achieved);
    spoiler->SubscribeOnPressEvent(
        Guarded([this](const base::Ref<SpoilerComponent>& pressed, bool shown) { OnSpoilerClick(pressed, shown); }));
    const auto content = row->Find<ListComponent>("Content");
    content->ClearRows();
    for (const auto& [id, reward] : *rewards) {
        const ComponentRef line = content->AddRow();
        line->Find("Value")->SetText(LM::_("x{Value}", {{"{Value}", reward.amount}}));
        line->Find("Name")->SetText(reward.title);
        line->Find("Icon")->SetImage(reward.Icon);
    }
}

// Puts one rank bracket into a grid of three chests per row, creating the section and the rows as
// they are needed. A null bracket or one without content is skipped and uses no slot.
void GameEventPanelController::AddLeaderboardElements(const base::Ref<GameEventLeaderboardRewardData>& bracket,
                                                      int& slot) {
    if (!bracket || bracket->Content.empty()) {
        return;
    }
    // The first filled slot creates the heading and the grid. An event with no usable bracket
    // therefore gets no rank section at all.
    if (slot == 0) {
        const ComponentRef section = _rankRewardListComponent->AddRow();
        section->Find("Spoiler/SpoilerText")->SetText(LM::_("EVENTS_RANK_PRIZES"));
        section->Find<ListComponent>("RankList")->ClearRows();
    }
    const auto rows = _rankRewardListComponent->GetRow(0)->Find<ListComponent>("RankList");
    // Slots 0, 3, 6 and so on start a new row. Its three chests begin hidden, and each is shown
    // when filled, so a last row with fewer brackets shows no empty chests.
    if (slot % 3 == 0) {
        const ComponentRef row = rows->AddRow();
        for (const char* chest : {"RankChest1", "RankChest2", "RankChest3"}) {
            row->Find(chest)->Hide();
        }
    }
    // Slot 4 gives row 4 / 3 = 1 and chest 4 % 3 + 1 = 2, so the fifth bracket lands in RankChest2
    // of the second row.
    const ComponentRef cell = rows->GetRow(slot / 3)->Find(fmt::format("RankChest{}", slot % 3 + 1));
    // The bracket's HighestRank picks the chest: a bracket with LowestRank 2 and HighestRank 3
    // gets the chest of place 3.
    cell->Find("Chest")->SetImage(RankChestSprite(bracket->HighestRank));
    const std::string rank = LM::_("AllianceMembersList_Rank");
    // A bracket of one place shows a single number. With LowestRank 4 and HighestRank 10 the label
    // ends in 4-10.
    cell->Find("Rank/Text")
        ->SetText(bracket->HighestRank == bracket->LowestRank
                      ? fmt::format("{} {}", rank, bracket->HighestRank)
                      : fmt::format("{} {}-{}", rank, bracket->LowestRank, bracket->HighestRank));
    // The cell carries its bracket, so the click handler needs no index into the reward list,
    // which would differ from the slot once a bracket is skipped.
    cell->Show()->SetCustomParameter(PARAMETER_NAME_OBJECT_1, bracket);
    // Removes an earlier subscription first, so that a cell filled again still answers a click
    // once.
    cell->UnsubscribeToEvent<PaxEventPointerClickHandler>(this, &GameEventPanelController::OnRankTierClick);
    cell->SubscribeToClick(this, &GameEventPanelController::OnRankTierClick);
    ++slot;
}

// Refreshes what changes while the event runs. It adds and removes no rows, so open sections and
// the scroll position are not reset by an update.
void GameEventPanelController::OnGameEventRunningUpdate() {
    const base::Ref<GameEventRunningInstanceData>& event = _model->GetGameEventRunningInstanceData();
    if (!event) {
        return;
    }
    Find(Layout::PATH_EVENT_TIME)
        ->SetText(Formatter::GetGameEventTimeLeftText(static_cast<std::int64_t>(event->GetSecondsLeft()),
                                                      !event->IsAnnouncementActive()));
    Find<ProgressComponent>(Layout::PATH_PROGRESS_BAR)->SetValue(event->GetProgressValue());
    Find(Layout::PATH_EVENT_POINTS1)->SetText(Formatter::FormatGameEventPoints(event->RequiredMilestonePoints1));
    Find(Layout::PATH_EVENT_POINTS2)->SetText(Formatter::FormatGameEventPoints(event->RequiredMilestonePoints2));
    Find(Layout::PATH_EVENT_POINTS3)->SetText(Formatter::FormatGameEventPoints(event->RequiredMilestonePoints3));
    Find(Layout::PATH_MY_POINTS_NUMBER)->SetText(Formatter::FormatGameEventPoints(event->PointsReceived));
    // Ranks count from 1, and a lower value shows the text for an unranked player.
    Find(Layout::PATH_TOP)
        ->SetText(event->RankPosition >= 1
                      ? LM::_("EVENTS_RANK_VALUE", {{"{Position}", Formatter::FormatNumber(event->RankPosition)}})
                      : LM::_("EVENTS_NOT_RANKED"));
    // One entry per tier, so the loop below treats the three alike. The chest and animator are
    // references to the controller's members, and the table lives for this call only.
    const struct {
        const ComponentRef& chest;
        const base::Ref<engine::Animator>& animator;
        bool achieved;
        bool claimed;
        const SpriteConfig* unlocked;
        const SpriteConfig* locked;
    } tiers[] = {
        {_tier1, _tier1Animator, event->IsMilestone1Achieved(), event->Milestone1Claimed, Sprites::Tier1_Chest_Unlocked,
         Sprites::Tier1_Chest_Locked},
        {_tier2, _tier2Animator, event->IsMilestone2Achieved(), event->Milestone2Claimed, Sprites::Tier2_Chest_Unlocked,
         Sprites::Tier2_Chest_Locked},
        {_tier3, _tier3Animator, event->IsMilestone3Achieved(), event->Milestone3Claimed, Sprites::Tier3_Chest_Unlocked,
         Sprites::Tier3_Chest_Locked},
    };
    for (const auto& tier : tiers) {
        // Reaching a tier and claiming it show separately. Not reached: info icon, locked chest,
        // no hopping. Reached but unclaimed: check mark, locked chest, hopping. Reached and
        // claimed: check mark, unlocked chest, no hopping.
        tier.chest->Find("CheckIcon")->SetVisible(tier.achieved);
        tier.chest->Find("InfoIcon")->SetVisible(!tier.achieved);
        tier.chest->SetImage(tier.claimed ? tier.unlocked : tier.locked);
        tier.animator->SetBool(ANIMATION_PARAMETER_CAN_BE_OPENED, tier.achieved && !tier.claimed);
    }
}

// Carries the section states from the model to the spoilers. It runs after each rebuild of the
// rows and whenever the model reports a changed state.
void GameEventPanelController::OnExpandedStateChanged() {
    const base::Ref<GameEventRunningInstanceData>& event = _model->GetGameEventRunningInstanceData();
    // Without rows there is no row 0 to read below, so an empty list ends the call here.
    if (!event || _listComponent->Count() == 0) {
        return;
    }
    _listComponent->GetRow(0)->Find<SpoilerComponent>("Spoiler")->SetShown(_model->ChallenegesSectionIsExpanded());
    const int milestones = event->GetMillestonesNumber();
    if (_listComponent->Count() > milestones + 1) {
        for (int index = 0; index < std::ssize(event->LeaderboardRewardDataList); ++index) {
            if (milestones + 1 + index < _listComponent->Count()) {
                _listComponent->GetRow(milestones + 1 + index)
                    ->Find<SpoilerComponent>("Spoiler")
                    ->SetShown(_model->GetRankSectionExpandedState(index));
            }
        }
    }
    // Opening or closing a section changes its height, so the layout is rebuilt after the states
    // are set.
    RootComponent()->RebuildLayout();
}

// Finds the pressed spoiler by comparing it with the one in each row, since the press reports the
// spoiler and not its row. The new state goes into the model, which raises its event if the state
// changed.
void GameEventPanelController::OnSpoilerClick(const base::Ref<SpoilerComponent>& spoiler, bool shown) {
    const base::Ref<GameEventRunningInstanceData>& event = _model->GetGameEventRunningInstanceData();
    if (!event) {
        return;
    }
    for (int row = 0; row < _listComponent->Count(); ++row) {
        if (_listComponent->GetRow(row)->Find("Spoiler") != spoiler) {
            continue;
        }
        // The row number is turned into an index that starts at 0 within its group: row 2 is
        // milestone index 1, and row 5 is rank index 1. A row past the end of the reward list
        // changes nothing.
        if (row == 0) {
            _model->SetChallenegesSectionIsExpanded(shown);
        } else if (row <= 3) {
            _model->SetMilestoneSectionExpandedState(row - 1, shown);
        } else if (row - 4 < std::ssize(event->LeaderboardRewardDataList)) {
            _model->SetRankSectionExpandedState(row - 4, shown);
        }
        return;
    }
}

// The value is unused; Fold works from the offsets of the scroll view and its content.
void GameEventPanelController::OnScrollValueChanged(engine::Vec2 /*value*/) {
    _header.Fold(*_scrollViewComponent);
}

// Serves all three chests. The tier passed on is the number from 1 to 3 that InitObjects stored on
// the chest.
void GameEventPanelController::OnMilestoneTierClick(const ComponentRef& chest) {
    if (_model->GetGameEventRunningInstanceData() && chest->HasParameter(PARAMETER_NAME_INT_1)) {
        EventChestPopupController::ShowForMilestoneReward(_model->GetGameEventRunningInstanceData(),
                                                          chest->GetCustomParameter<int>(PARAMETER_NAME_INT_1));
    }
}

void GameEventPanelController::OnRankTierClick(const ComponentRef& slot) {
    if (_model->GetGameEventRunningInstanceData() && slot->HasParameter(PARAMETER_NAME_OBJECT_1)) {
        const auto bracket = slot->GetCustomParameter<GameEventLeaderboardRewardData>(PARAMETER_NAME_OBJECT_1);
        // The bracket can be used without a null check because AddLeaderboardElements stores no
        // null one on a cell. Both ranks are passed, so the popup gets the whole range.
        EventChestPopupController::ShowForLeaderboardReward(bracket, bracket->LowestRank, bracket->HighestRank);
    }
}

void GameEventPanelController::OnInfoIconClick() {
    if (const auto& event = _model->GetGameEventRunningInstanceData()) {
        // Name and description are passed as text keys, not translated here, because Show takes
        // keys.
        EventInfoPopupController::Show(event->Name, event->Category, event->Description);
    }
}

}  // namespace tidecrown
