/*
 * Plays the cargo ship and the timed events from the city: a building is tapped, its screen opens,
 * and what it shows is held against the client's model and the sandbox's stored record. Hours are
 * skipped with LetTimePass, so a test first causes something, then moves time on, waits for the
 * model to catch up and reads the screen last. The cargo offer is turned into the same text from
 * both sides, which lets a plain comparison of two maps tell whether client and record agree.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "engine/world/box_collider.h"
#include "layouts/AllianceJoin.h"
#include "layouts/ChoicePopUp.h"
#include "layouts/EventChestPopup.h"
#include "layouts/GameEventHistoryPanel.h"
#include "layouts/GameEventPanel.h"
#include "layouts/GameEventsPanel.h"
#include "layouts/HUD.h"
#include "layouts/MessagePopUp.h"
#include "layouts/TimedQuestPanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/shortcuts_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_manager.h"
#include "model/events/gift_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "support/player.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/slot.h"
#include "view/guidance/quest_navigation.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using Cargo = CNST_TimedQuestPanel;

class HudEventsJourney : public testing::Test {
protected:
    /// Brings the building into the middle of the view and taps it.
    void TapBuilding(BuildingId building) {
        // Where several buildings share the id, the one with the highest level is taken.
        const base::Ref<BuildingInfo> info = Game().buildings->GetBuildingMaxLevelOfId(building);
        // A failed ASSERT leaves this helper alone; the caller carries on to its own wait for the
        // screen.
        ASSERT_TRUE(info);
        const base::Ref<Slot> slot = CityController::Instance()->GetSlot(info->slot_id);
        // A slot without a visual is aimed at by its own node.
        const engine::Node& node = slot->buildingVisual ? slot->buildingVisual->GetNode() : slot->GetNode();
        const auto collider = node.GetInChildren<engine::BoxCollider>();
        // The tap has to hit the collider, whose centre may lie away from the node's origin. The
        // origin is the fallback when there is no collider.
        const engine::Vec3 middle = collider ? collider->WorldBounds().center : node.Position();
        VillageCamera& camera = *VillageCamera::Instance();
        // {0.5, 0.5} is the middle of the view, and the present zoom is kept.
        camera.SetPosition(camera.GetCenteredCameraPosition(middle, camera.CameraZoom(), {0.5F, 0.5F}));
        // The camera gets time to come to rest, because the tap aims at a world point as the
        // camera then sees it.
        player.Wait(1s);
        player.TapWorld(middle);
    }
    /// Then its function button.
    void OpenFunctionOf(BuildingId building, std::string_view label) {
        TapBuilding(building);
        // The function buttons are on this panel and are found by the text they show, so the label
        // must match it.
        player.WaitForScreen(PaxUINames::WELCOME_PANEL);
        player.TapText(label);
    }

    /// The go buttons of the cargo rows, in the order shown.
    static std::vector<ButtonRef> GoButtons() {
        std::vector<ButtonRef> buttons;
        const auto list = UI().CurrentController()->Find<ListComponent>(Cargo::PATH_QUESTS_LIST);
        for (int row = 0; row < list->Count(); ++row) {
            // Hidden buttons are collected too, so an index in the result is also the row's index
            // in the list.
            buttons.push_back(list->GetRow(row)->Find<ButtonComponent>("QuestTop/GoButton"));
        }
        return buttons;
    }

    /// The sandbox's offer of one kind, as index and rarity and duration.
    std::map<std::string, std::string> StoredOffer(const char* kind) {
        std::map<std::string, std::string> offer;
        const base::json::Value record = sandbox.StoredPlayer();
        for (const auto& [index, each] : record.At("events").At("cargo").At(kind).AsObject()) {
            // A cargo that is running or waiting to be collected is no longer on offer and is left
            // out.
            if (each.At("status").AsString() == "AVAILABLE") {
                // The cast drops the JSON number's floating type, so that rarity 2 with a time of
                // 600 reads "2 600", the form ClientOffer builds.
                offer[index] =
                    fmt::format("{} {}", static_cast<int>(each.At("rarity").AsDouble()), each.At("time").AsDouble());
            }
        }
        return offer;
    }
    // The client's side of StoredOffer: OFFLOAD is the state that answers to AVAILABLE in the
    // record, and the map is keyed by the same index.
    static std::map<std::string, std::string> ClientOffer(const TimedQuestsManager::CargoQuests& list) {
        std::map<std::string, std::string> offer;
        for (const auto& [index, quest] : list) {
            if (quest->cargoState == CargoState::OFFLOAD) {
                offer[index] = fmt::format("{} {}", quest->questItem.rarity, quest->questItem.time);
            }
        }
        return offer;
    }

    // The shortcut has to be present in the model and its icon visible on the HUD. Without a
    // "CARGO" shortcut in the model the answer is false.
    static bool CargoShortcutShows() {
        // Slots count from 1, and the same number ends the icon's node name: slot 3 is shown by
        // CustomIcon3.
        for (int slot = 1; slot <= ShortcutsManager::RIGHT_COUNT; ++slot) {
            const base::Ref<ShortcutInfo> shortcut = Game().shortcuts->GetRightShortcut(slot);
            if (shortcut && shortcut->dataId == "CARGO") {
                const auto icon =
                    UI().HUDController()->Find(fmt::format("{}/CustomIcon{}", CNST_HUD::PATH_CUSTOM_ICONS_LEFT, slot));
                return icon->IsVisible();
            }
        }
        return false;
    }

    /// The row of the events list that shows `name`.
    static ComponentRef EventRow(std::string_view name) {
        const auto list = UI().CurrentController()->Find<ListComponent>(CNST_GameEventsPanel::PATH_EVENT_LIST);
        for (int row = 0; row < list->Count(); ++row) {
            const ComponentRef found = list->GetRow(row);
            // Rows that are hidden are skipped, so a leftover title in one of them cannot match.
            if (found->IsVisible() && found->Find("EventTitle/FinalTopSectionBar")->GetText() == name) {
                return found;
            }
        }
        // The list may not be filled yet, so callers wait for a row before they use it.
        return nullptr;
    }

    // Declared ahead of the player, which is built from it and destroyed before it.
    test::Sandbox sandbox;
    test::Player player{sandbox, {.gameEvents = true}};
};

TEST_F(HudEventsJourney, AnOffloadBlocksTheOthersAndItsRewardsArriveOnceThenANewOfferComes) {
    OpenFunctionOf(BuildingId::BLDBLACKMARKETSHIP, "Cargo");
    player.WaitForScreen(PaxUINames::TIMED_QUEST_PANEL);
    EXPECT_EQ(player.TextOf("Root/top_bar/TitleText"), "Cargo");
    std::vector<ButtonRef> buttons = GoButtons();
    // One cargo is started and at least one other is needed to see it blocked.
    ASSERT_GE(buttons.size(), 2U);
    player.Screenshot("cargo_offered");

    // The quest is held rather than its row, because rows change places and the quest's state is
    // followed to the end.
    const auto quest = buttons[0]->GetCustomParameter<CargoQuestInstanceItem>(BaseController::PARAMETER_NAME_OBJECT_1);
    player.TapNode(&buttons[0]->GetNode());
    player.Settle();
    ASSERT_EQ(quest->cargoState, CargoState::OFFLOADING);
    // Read again after the start, as the rows have been reordered.
    buttons = GoButtons();
    EXPECT_FALSE(buttons[0]->IsVisible()) << "the running cargo comes first, without a button";
    for (size_t row = 1; row < buttons.size(); ++row) {
        EXPECT_FALSE(buttons[row]->GetEnabledState()) << "row " << row;
    }
    EXPECT_TRUE(player.Find(Cargo::PATH_TASK));
    player.Screenshot("cargo_offloading");
    EXPECT_FALSE(CargoShortcutShows());

    // One second past the cargo's duration: a time of 600 means that 601 seconds go by.
    player.LetTimePass(std::chrono::seconds(static_cast<int>(quest->questItem.time)) + 1s);
    ASSERT_EQ(quest->cargoState, CargoState::COLLECT);
    EXPECT_TRUE(CargoShortcutShows());
    buttons = GoButtons();
    EXPECT_EQ(buttons[0]->GetCustomParameter<CargoQuestInstanceItem>(BaseController::PARAMETER_NAME_OBJECT_1), quest);
    EXPECT_EQ(buttons[0]->GetText(), "Collect");
    // The others are free again as soon as the offload is over, even though its reward has not
    // been collected.
    for (size_t row = 1; row < buttons.size(); ++row) {
        EXPECT_TRUE(buttons[row]->GetEnabledState()) << "row " << row;
    }

    const std::string wine = "Resource1";
    const double before = Game().resources->GetCurrentStorageFor(wine);
    player.TapNode(&buttons[0]->GetNode());
    // The second tap comes before the first has settled, and must not send another request. The
    // count below proves it.
    player.TapNode(&buttons[0]->GetNode());
    player.Settle();
    player.Wait(3s);  // the reward's flight
    EXPECT_EQ(sandbox.Requests("/cargo_quests/collect_cargo").size(), 1U);
    // The client's amount may differ from the stored one by up to one unit, so the two are
    // compared with a tolerance.
    EXPECT_NEAR(Game().resources->GetCurrentStorageFor(wine),
                sandbox.StoredPlayer().At("resources").At(wine).AsDouble(), 1);
    EXPECT_GT(Game().resources->GetCurrentStorageFor(wine), before);
    // The quests are keyed by their index written as text, and a collected one leaves the list.
    EXPECT_FALSE(Game().cargo->addedCargoQuests.contains(std::to_string(quest->index)));

    const auto old = ClientOffer(Game().cargo->addedCargoQuests);
    // Jumps to two seconds after the running generator timer ends, whatever time it has left, so
    // that a new offer is due.
    player.LetTimePass(std::chrono::seconds(static_cast<int>(
                           Game()
                               .timers->GetTimersByType(TimerOwner::my_user, {TimerType::cargo_quests_generator})
                               .back()
                               ->TimeLeft())) +
                       2s);
    player.Settle();
    EXPECT_EQ(ClientOffer(Game().cargo->addedCargoQuests), StoredOffer("normal"));
    // The open panel must have followed the new offer too, with one row for each quest.
    EXPECT_EQ(GoButtons().size(), Game().cargo->addedCargoQuests.size());
    player.Screenshot("cargo_new_offer");
    (void)old;
}

// Visits the ship twice: outside an alliance the function leads to joining one, and afterwards to
// the cargo itself.
TEST_F(HudEventsJourney, WithoutAnAllianceTheShipOffersToJoinAndThenOpensTheAllianceCargo) {
    // The whole path rests on this starting point, so the test stops here if the player already
    // belongs to an alliance.
    ASSERT_FALSE(Game().alliance->UserAlliance()->IsInAlliance());
    OpenFunctionOf(BuildingId::BLDBLACKMARKETSHIP, "Alliance Cargo");
    player.WaitForScreen(PaxUINames::CHOICE_POP_UP);
    player.Screenshot("cargo_join_first");
    player.Tap(CNST_ChoicePopUp::PATH_BUTTON_LEFT);
    player.WaitForScreen(PaxUINames::ALLIANCE_JOIN);
    player.Tap(CNST_AllianceJoin::PATH_JOIN_BUTTON);
    player.Settle();
    ASSERT_TRUE(Game().alliance->UserAlliance()->IsInAlliance());
    // Joining is answered before the alliance's cargo is there, so its arrival is awaited on its
    // own.
    player.WaitUntil([] { return !Game().cargo->addedAllianceCargoQuests.empty(); }, "the alliance's cargo");
    // Back to the city, since the ship can be tapped there and not under a panel.
    UI().Close();
    player.Settle();

    OpenFunctionOf(BuildingId::BLDBLACKMARKETSHIP, "Alliance Cargo");
    player.WaitForScreen(PaxUINames::TIMED_QUEST_PANEL);
    EXPECT_EQ(player.TextOf("Root/top_bar/TitleText"), "Alliance Cargo");
    const std::vector<ButtonRef> buttons = GoButtons();
    // Without this the loop below would also pass on an empty list.
    ASSERT_EQ(buttons.size(), Game().cargo->addedAllianceCargoQuests.size());
    for (const ButtonRef& button : buttons) {
        const auto quest = button->GetCustomParameter<CargoQuestInstanceItem>(BaseController::PARAMETER_NAME_OBJECT_1);
        EXPECT_EQ(quest->cargoType, CargoType::ALLIANCE);
    }
    EXPECT_EQ(ClientOffer(Game().cargo->addedAllianceCargoQuests), StoredOffer("alliance"));
    EXPECT_TRUE(player.Find("Root/VG/Scrollview/QuestsList/Quest/Rewards") == nullptr) << "rows start folded";
    player.Screenshot("alliance_cargo");
}

TEST_F(HudEventsJourney, AnAnnouncedEventCountsDownToItsStartAndTheEndedOneIsInTheHistory) {
    // A reference to the manager's own list, so the wait below sees the events as they come in.
    const auto& running = Game().gameEventManager->GameEventRunningInstanceDataList();
    player.WaitUntil([&] { return running.size() == 2; }, "the announced and the running event");
    TapBuilding(BuildingId::BLDEVENTSBUILDING);
    player.WaitForScreen(PaxUINames::GAME_EVENTS_PANEL);
    player.WaitUntil([] { return EventRow("Allied Fleets") && EventRow("Master Builders"); }, "both rows");
    const ComponentRef announced = EventRow("Allied Fleets");
    EXPECT_TRUE(announced->Find("ComingSoonTag")->IsVisible());
    EXPECT_EQ(announced->Find("TimeText")->GetText(), "Starts in");
    EXPECT_FALSE(EventRow("Master Builders")->Find("ComingSoonTag")->IsVisible());
    EXPECT_EQ(EventRow("Master Builders")->Find("TimeText")->GetText(), "Ends in");
    player.Screenshot("events_running");

    // An event that has not begun answers with a message instead of its own panel.
    player.TapNode(&announced->GetNode());
    player.WaitForScreen(PaxUINames::MESSAGE_POP_UP);
    EXPECT_EQ(player.TextOf(CNST_MessagePopUp::PATH_TEXT), "Event not started yet.");
    // One frame, so that the popup has written its countdown before the text is read.
    player.Step();
    // A copy, because the popup goes on changing its text.
    const std::string first = player.TextOf(CNST_MessagePopUp::PATH_DESC);
    EXPECT_TRUE(first.starts_with("Starts in ")) << first;
    player.LetTimePass(1min);
    EXPECT_NE(player.TextOf(CNST_MessagePopUp::PATH_DESC), first) << "the popup counts down";
    player.Screenshot("event_announced");
    // Together with the minute above, 71 minutes have gone by, which is past the announced start.
    player.LetTimePass(1h + 10min);
    EXPECT_FALSE(player.IsOpen(PaxUINames::MESSAGE_POP_UP)) << "it closes itself at the start";
    EXPECT_TRUE(player.IsOpen(PaxUINames::GAME_EVENTS_PANEL)) << "and only itself";
    // Searched for again, since the start of the event may have rebuilt the rows.
    EXPECT_FALSE(EventRow("Allied Fleets")->Find("ComingSoonTag")->IsVisible());

    // Long enough for the running event to end and move to the history.
    player.LetTimePass(48h);
    player.WaitUntil([] { return !Game().gameEventManager->GameEventHistoryInstanceDataList().empty(); },
                     "an ended event");
    player.TapText("History");
    // Both tabs are read through the same list path, so the wait also covers the change from one
    // to the other.
    player.WaitUntil([] { return EventRow("Master Builders") != nullptr; }, "the ended event's row");
    const ComponentRef ended = EventRow("Master Builders");
    EXPECT_EQ(ended->Find("TimeText")->GetText(), "Ended on");
    // The player has done nothing for this event, hence neither a rank nor a milestone.
    EXPECT_EQ(ended->Find("MilestonesCompleted/Top")->GetText(), "Not ranked");
    EXPECT_EQ(ended->Find("MilestonesCompleted/MilestonesCompletedText")->GetText(), "No milestone reached");
    player.Screenshot("events_history");
}

TEST_F(HudEventsJourney, PointsFillATierWhoseChestHopsUntilItsPrizeIsClaimedAndLeadsToTheGiftShip) {
    // The prize stays unclaimed, so that the chest waits for it.
    sandbox.Force({.path = "/quest/claim-event-reward", .times = -1, .code = 10001});
    // Sent straight to the server without going through the barracks' screens. The trained troops
    // earn the event's points, and the lambda reports a refusal with its code.
    Requests().SendTrainAction({.troops = {{"HOPLITE_T1", 20}}}, {},
                               [](int code) { ADD_FAILURE() << "refused with " << code; });
    player.Settle();
    // Gives the training time to finish, as the points depend on it.
    player.LetTimePass(2h);
    player.WaitUntil(
        [] {
            const auto running = Game().gameEventManager->GetGameEventRunningElement("solo_builders_0");
            // The event may not be known to the client yet, so it is checked before its milestone
            // is read.
            return running && running->IsMilestone1Achieved();
        },
        "the first tier");

    TapBuilding(BuildingId::BLDEVENTSBUILDING);
    player.WaitForScreen(PaxUINames::GAME_EVENTS_PANEL);
    player.WaitUntil([] { return EventRow("Master Builders") != nullptr; }, "the running event's row");
    player.TapNode(&EventRow("Master Builders")->GetNode());
    player.WaitForScreen(PaxUINames::GAME_EVENT_PANEL);
    EXPECT_EQ(player.TextOf(CNST_GameEventPanel::PATH_FINAL_TOP_SECTION_BAR), "Master Builders");
    // The tier's number is put at the end, so the first chest is at TierChestContainer1.
    const std::string tiers = "Root/EventHeader/ProgressBarContainer/ProgressBarSeparators/TierChestContainer";
    const auto bounce = [&](int tier) {
        return player.Find(fmt::format("{}{}", tiers, tier))->GetInChildren<engine::Animator>();
    };
    // The animator's flag is set while a frame runs, so one has to pass first.
    player.Step();
    EXPECT_TRUE(bounce(1)->GetBool("CanBeOpened"));
    EXPECT_FALSE(bounce(2)->GetBool("CanBeOpened"));
    // The flag is set at once, but the change of state takes a moment. The flag and the state are
    // therefore checked separately.
    player.Wait(1s);
    EXPECT_TRUE(bounce(1)->IsInState("Bounce"));
    // The second tier has not been reached and serves as the counterpart: its chest must stay
    // still.
    EXPECT_TRUE(bounce(2)->IsInState("Idle"));
    player.Screenshot("event_tier_reached");

    // The tap goes to a node two levels below the animator's.
    player.TapNode(bounce(1)->GetNode().Child(0)->Child(0));
    player.WaitForScreen(PaxUINames::EVENT_CHEST_POPUP);
    EXPECT_EQ(player.TextOf(CNST_EventChestPopup::PATH_POPUP_NAME), "Tier 1 Reached");
    player.Screenshot("event_tier_chest");
    // This button closes the popup and sets off the guided way to the gift ship.
    player.Tap(CNST_EventChestPopup::PATH_BUTTON2);
    // The prize is no gift yet, so the ship stays away, and no arrow points at the water where it would be.
    ASSERT_TRUE(Game().giftManager->GiftItemList().empty());
    // No current task means that the guidance has finished, so an arrow it wanted to show would be
    // there by now.
    player.WaitUntil([] { return !QuestNavigationHelper::Current().CurrentTask(); }, "the way's end");
    // Looked for by name across the scenes, because the arrow need not belong to the city's own
    // nodes.
    EXPECT_EQ(engine::Node::FindInScenes(AddHighlightTask::HIGHLIGHT_ARROW_NAME), nullptr);
    EXPECT_TRUE(CityController::Instance()) << "in the city";
    EXPECT_FALSE(UI().IsPanelOpen());
}

// The two rivals are placed around the player, one far above and one just below, so the player
// comes second of three.
TEST_F(HudEventsJourney, TheLeaderboardOfAnEndedEventMarksThePlayersRow) {
    for (const int points : {900, 5}) {
        const std::string rival = sandbox.AddPlayer(fmt::format("Rival{}", points));
        // Doubled braces are how fmt writes a single one, so the one plain pair is where the
        // points go. The last argument sends the patch to the rival instead of the player.
        sandbox.EditPlayer(
            fmt::format(R"({{"events": {{"launches": {{"solo_builders_0": {{"progress": {}}}}}}}}})", points), rival);
    }
    Requests().SendTrainAction({.troops = {{"HOPLITE_T1", 20}}}, {},
                               [](int code) { ADD_FAILURE() << "refused with " << code; });
    player.Settle();
    // The training has to end while the event is still running for its points to count, and the
    // event itself ends in the second, longer jump.
    player.LetTimePass(2h);
    player.LetTimePass(48h);
    player.WaitUntil(
        [] {
            const auto ended = Game().gameEventManager->GetGameEventHistoryDataById("solo_builders_0");
            // The place is worked out after the end, so the entry may exist before its rank is
            // right.
            return ended && ended->Rank == 2;
        },
        "the player's place");

    TapBuilding(BuildingId::BLDEVENTSBUILDING);
    player.WaitForScreen(PaxUINames::GAME_EVENTS_PANEL);
    player.TapText("History");
    player.WaitUntil([] { return EventRow("Master Builders") != nullptr; }, "the ended event's row");
    EXPECT_EQ(EventRow("Master Builders")->Find("MilestonesCompleted/Top")->GetText(), "2");
    player.TapNode(&EventRow("Master Builders")->GetNode());
    player.WaitForScreen(PaxUINames::GAME_EVENT_HISTORY_PANEL);
    const auto list = [] {
        return UI().CurrentController()->Find<ListComponent>(CNST_GameEventHistoryPanel::PATH_TOP_LIST);
    };
    // The panel opens before its rows are in, and the loop below indexes three of them.
    player.WaitUntil([&] { return list()->Count() == 3; }, "the leaderboard");
    EXPECT_EQ(player.TextOf(CNST_GameEventHistoryPanel::PATH_TOP), "2");
    const engine::Color marked = Colors::ROW_HIGHLIGHT->Color();
    for (int row = 0; row < 3; ++row) {
        const engine::Color color = list()->GetRow(row)->FindComponent<engine::Image>()->GetColor();
        // Checks both directions at once: row 1, the second place, must have the highlight colour,
        // and rows 0 and 2 must not.
        EXPECT_EQ(color == marked, row == 1) << "row " << row << ": " << list()->GetRow(row)->Find("Name")->GetText();
    }
    player.Screenshot("event_history");
    // Row 0 is the rival with 900 points. A row opens the rewards of its rank, whoever holds it.
    player.TapNode(&list()->GetRow(0)->GetNode());
    player.WaitForScreen(PaxUINames::EVENT_CHEST_POPUP);
    EXPECT_EQ(player.TextOf(CNST_EventChestPopup::PATH_POPUP_NAME), "Rank 1 Rewards");
}

}  // namespace
}  // namespace tidecrown
