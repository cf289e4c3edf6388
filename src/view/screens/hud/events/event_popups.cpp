/*
 * Shows three kinds of event popup: the contents of a reward chest, a description of an event, and
 * a message that counts down to an event's start. The static show methods pack their arguments
 * into a parameter bag, and InitObjects unpacks them once the popup exists. For the chest popup,
 * the keys present in the bag decide between a milestone and a leaderboard bracket, and both cases
 * share the header and the reward list. The countdown message instead follows the event manager's
 * updates until the event starts, and then closes itself.
 */
#include "view/screens/hud/events/event_popups.h"

#include "layouts/EventChestPopup.h"
#include "layouts/EventInfoPopup.h"
#include "layouts/MessagePopUp.h"
#include "model/events/game_event_manager.h"
#include "model/events/quests/quests_helper.h"
#include "model/game/game_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Chest = CNST_EventChestPopup;

/// One milestone tier as the popup shows it.
struct Tier {
    bool achieved = false;
    bool claimed = false;
    int points = 0;
    // Points into the event's data rather than copying it, so a Tier must not outlive the event it
    // was made from. Null means there is nothing to list.
    const RewardItems* rewards = nullptr;
    const SpriteConfig* chest = Sprites::Tier1_Chest_Locked;
};

// The chest sprite follows the claim, not the achievement: a tier that is reached but not yet
// collected still shows a locked chest.
Tier TierOf(const GameEventRunningInstanceData& event, int index) {
    switch (index) {
        case 1:
            return {event.IsMilestone1Achieved(), event.Milestone1Claimed, event.RequiredMilestonePoints1,
                    &event.Milestone1Reward,
                    event.Milestone1Claimed ? Sprites::Tier1_Chest_Unlocked : Sprites::Tier1_Chest_Locked};
        case 2:
            return {event.IsMilestone2Achieved(), event.Milestone2Claimed, event.RequiredMilestonePoints2,
                    &event.Milestone2Reward,
                    event.Milestone2Claimed ? Sprites::Tier2_Chest_Unlocked : Sprites::Tier2_Chest_Locked};
        case 3:
            return {event.IsMilestone3Achieved(), event.Milestone3Claimed, event.RequiredMilestonePoints3,
                    &event.Milestone3Reward,
                    event.Milestone3Claimed ? Sprites::Tier3_Chest_Unlocked : Sprites::Tier3_Chest_Locked};
        default:
            // An index outside 1 to 3 gives the defaults: not achieved, zero points, the locked
            // first-tier chest and no rewards.
            return {};
    }
}

}  // namespace

// Ranks 1 to 3 have a chest of their own, and every other value, zero and negatives included, gets
// the fourth.
const SpriteConfig* RankChestSprite(int rank) {
    switch (rank) {
        case 1:
            return Sprites::Rank1_Chest;
        case 2:
            return Sprites::Rank2_Chest;
        case 3:
            return Sprites::Rank3_Chest;
        default:
            return Sprites::Rank4_Chest;
    }
}

// The milestone index under its own key is what makes InitObjects choose the milestone case, so it
// must always go in together with the event.
void EventChestPopupController::ShowForMilestoneReward(const base::Ref<GameEventRunningInstanceData>& event,
                                                       int milestone) {
    UI().ShowPopUp(PaxUINames::EVENT_CHEST_POPUP, ControllerType("EventChestPopupController"),
                   ControllerParameters::Empty()
                       ->AddParameter(PARAMETER_GAME_EVENT, event)
                       ->AddParameter(PARAMETER_MILESTONE_INDEX, milestone),
                   true);
}

// The two ranks bound the bracket. For a bracket of a single rank, `second` may equal `first` or
// be below 1.
void EventChestPopupController::ShowForLeaderboardReward(const base::Ref<GameEventLeaderboardRewardData>& bracket,
                                                         int first, int second) {
    UI().ShowPopUp(PaxUINames::EVENT_CHEST_POPUP, ControllerType("EventChestPopupController"),
                   ControllerParameters::Empty()
                       ->AddParameter(PARAMETER_LEADERBOARD_REWARD, bracket)
                       ->AddParameter(PARAMETER_LEADERBOARD_INDEX, first)
                       ->AddParameter(PARAMETER_LEADERBOARD_INDEX_2, second),
                   true);
}

void EventChestPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    const ControllerParameters& bag = *Parameters();
    // The milestone key is tested first, so it wins if a bag holds both. The object that goes with
    // the key is dereferenced at once and must be in the bag.
    if (bag.HasInteger(PARAMETER_MILESTONE_INDEX)) {
        InitializeMilestoneCase(*bag.GetObject<GameEventRunningInstanceData>(PARAMETER_GAME_EVENT),
                                bag.GetInteger(PARAMETER_MILESTONE_INDEX));
    } else if (bag.HasInteger(PARAMETER_LEADERBOARD_INDEX)) {
        InitializeLeaderboardCase(*bag.GetObject<GameEventLeaderboardRewardData>(PARAMETER_LEADERBOARD_REWARD),
                                  bag.GetInteger(PARAMETER_LEADERBOARD_INDEX),
                                  bag.GetInteger(PARAMETER_LEADERBOARD_INDEX_2));
    }
    // The root has to accept raycasts for a tap on it to count, which lets the player close the
    // popup without aiming for a button.
    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnButtonClose);
    // Both button layouts are wired whichever case applies, since the cases only switch their
    // containers on and off.
    Find<ButtonComponent>(Chest::PATH_BUTTON)->SubscribeOnPressEvent(this, &BasePopUpController::OnButtonClose);
    Find<ButtonComponent>(Chest::PATH_BUTTON1)->SubscribeOnPressEvent(this, &BasePopUpController::OnButtonClose);
    Find<ButtonComponent>(Chest::PATH_BUTTON2)
        ->SubscribeOnPressEvent(this, &EventChestPopupController::OnGoToRwardShipClick);
}

// Sorts the tier into three states: claimed, waiting to be collected, and not reached. Only the
// waiting state shows the green text and the pair of buttons, one of which leads to the gift ship;
// the others show a single close button.
void EventChestPopupController::InitializeMilestoneCase(const GameEventRunningInstanceData& event, int index) {
    const Tier tier = TierOf(event, index);
    InitHeaderImage(tier.chest, tier.achieved);
    TextParameters parameters = {{"{n}", base::ToText(index)}};
    const FontConfiguration* font = Fonts::PaxDesc;
    std::string title;
    std::string status;
    const bool waiting = tier.achieved && !tier.claimed;
    if (tier.achieved && tier.claimed) {
        title = LM::_("EVENTS_TIER_COMPLETED", parameters);
        status = LM::_("EVENTS_REWARDS_CLAIMED", parameters);
    } else if (waiting) {
        title = LM::_("EVENTS_TIER_COMPLETED", parameters);
        status = LM::_("EVENTS_WAITING_REWARDS", parameters);
        font = Fonts::PaxTitleGreen2;
    } else {
        // Only the title of an unreached tier needs the points, so {p} is added in this branch.
        // For tier 2 at 500 points, {n} is 2 and {p} is the formatted 500.
        parameters.emplace_back("{p}", Formatter::FormatNumber(tier.points));
        title = LM::_("EVENTS_REWARDS_AND_POINTS", parameters);
        status = LM::_("EVENTS_REWARDS_LOCATION", parameters);
    }
    Find(Chest::PATH_POPUP_NAME)->SetText(title);
    Find(Chest::PATH_INFO_CONTAINER)->SetText(status)->SetFont(font);
    Find(Chest::PATH_ONE_BUTTON_CONTAINER)->SetVisible(!waiting);
    Find(Chest::PATH_TWO_BUTTONS_CONTAINER)->SetVisible(waiting);
    InitRewardItemList(tier.rewards);
}

void EventChestPopupController::InitializeLeaderboardCase(const GameEventLeaderboardRewardData& bracket, int first,
                                                          int second) {
    InitHeaderImage(RankChestSprite(first), false);
    // A single rank is shown alone, and a real range in ascending order whichever way it was
    // passed: 3 and 0 give "3", while 4 and 10, or 10 and 4, give "4-10".
    const std::string rank = first == second || second < 1
                                 ? Formatter::FormatNumber(first)
                                 : fmt::format("{}-{}", std::min(first, second), std::max(first, second));
    Find(Chest::PATH_POPUP_NAME)->SetText(LM::_("POP_UP_RANK_REWARD", {{"{n}", rank}}));
    Find(Chest::PATH_INFO_CONTAINER)->SetText(LM::_("EVENTS_REWARDS_LOCATION"));
    // Both containers are set explicitly, so the result does not depend on which one the layout
    // leaves visible. A bracket is only being previewed here, so there is no button to collect it.
    Find(Chest::PATH_ONE_BUTTON_CONTAINER)->Show();
    Find(Chest::PATH_TWO_BUTTONS_CONTAINER)->Hide();
    // Passes the address of the bracket's own content, which is read before this call returns and
    // not kept.
    InitRewardItemList(&bracket.Content);
}

void EventChestPopupController::InitHeaderImage(const SpriteConfig* chest, bool achieved) {
    Find(Chest::PATH_CHEST_ICON)->SetImage(chest);
    // The chest icon and the rays behind it each carry their own info and check icons, so both are
    // updated to keep them in agreement.
    for (const char* header : {Chest::PATH_CHEST_ICON, Chest::PATH_CHEST_RAYS}) {
        const ComponentRef part = Find(header);
        part->Find("InfoIcon")->Hide();
        part->Find("CheckIcon")->SetVisible(achieved);
    }
}

void EventChestPopupController::InitRewardItemList(const RewardItems* rewards) {
    const auto list = Find<ListComponent>(Chest::PATH_ITEM_LIST);
    // Cleared before the null check, so a tier without rewards shows an empty list and not the
    // rows that were there before.
    list->ClearRows();
    if (!rewards) {
        return;
    }
    for (const auto& [id, reward] : *rewards) {
        const ComponentRef row = list->AddRow();
        row->Find("Icon")->SetImage(reward.Icon);
        row->Find("ItemNameText")->SetText(reward.title);
        row->Find("AmountText")->SetText(LM::_("X_VALUE", {{"{Value}", reward.amount}}));
    }
}

// Reached from the second button of the pair, which is visible only while a milestone reward waits
// to be collected.
void EventChestPopupController::OnGoToRwardShipClick() {
    QuestsHelper::GoToPresetBuilding(BuildingId::BLDGIFTSHIP);
}

// Name and description travel as text keys and are translated when the popup opens, so callers
// must not pass finished text. The category is stored as an integer and cast back to the enum in
// InitObjects.
void EventInfoPopupController::Show(const std::string& nameKey, GameEventCategory category,
                                    const std::string& descriptionKey) {
    UI().ShowPopUp(PaxUINames::EVENT_INFO_POPUP, ControllerType("EventInfoPopupController"),
                   ControllerParameters::Empty()
                       ->AddParameter(PARAMETER_EVENT_NAME, nameKey)
                       ->AddParameter(PARAMETER_EVENT_CATEGORY, static_cast<int>(category))
                       ->AddParameter(PARAMETER_EVENT_DESCRIPTION, descriptionKey),
                   true);
}

void EventInfoPopupController::InitObjects() {
    using Info = CNST_EventInfoPopup;
    BasePopUpController::InitObjects();
    const ControllerParameters& bag = *Parameters();
    Find(Info::PATH_TEXT)->SetText(LM::_(bag.GetString(PARAMETER_EVENT_NAME)));
    Find(Info::PATH_CATEGORY_TEXT)
        ->SetText(
            GameEventHelper::GetCategoryText(static_cast<GameEventCategory>(bag.GetInteger(PARAMETER_EVENT_CATEGORY))));
    Find(Info::PATH_DESC)->SetText(LM::_(bag.GetString(PARAMETER_EVENT_DESCRIPTION)));
    Find<ButtonComponent>(Info::PATH_BUTTON)->SubscribeOnPressEvent(this, &BasePopUpController::OnButtonClose);
    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnButtonClose);
}

void GameEventMessageController::InitObjects() {
    MessagePopUpController::InitObjects();
    Game().gameEventManager->OnGameEventRunningUpdate.Add(this, &GameEventMessageController::OnGameEventUpdate);
    gameEventRunningInstanceData = Parameters()->GetObject<GameEventRunningInstanceData>(PARAM_GAME_EVENT);
}

// Removes the handler added in InitObjects, so the event manager, which is not owned by this
// popup, does not keep calling a destroyed controller.
void GameEventMessageController::Destroy() {
    MessagePopUpController::Destroy();
    Game().gameEventManager->OnGameEventRunningUpdate.Remove(this, &GameEventMessageController::OnGameEventUpdate);
}

// Rewrites the description with the time left at each update from the event manager. The update
// that finds the event started or already over also closes the popup.
void GameEventMessageController::OnGameEventUpdate() {
    // Updates can still arrive between the request to close and Destroy, which ends the
    // subscription. This check keeps them from asking to close a second time.
    if (_closing) {
        return;
    }
    const GameEventRunningInstanceData& event = *gameEventRunningInstanceData;
    Find(CNST_MessagePopUp::PATH_DESC)
        ->SetText(LM::_("EVENTS_STARTS_IN") + " " +
                  Formatter::GetGameEventTimeLeftText(static_cast<std::int64_t>(event.GetSecondsLeft()), false));
    if (event.HasEventStarted() || event.HasEventPassed()) {
        // Only this popup, and only once: the newest one may be another.
        _closing = true;
        CloseThis();
    }
}

}  // namespace tidecrown
