/*
 * Plays alliance journeys on the kingdom map, where one player's taps and other players' requests
 * meet in the same sandbox. Fleets reinforce an ally's port, gather in rallies and show up in the
 * lists of those they concern. Argonauts sets up the player and Circe as allies and switches
 * between their phones, so the screens and getters such as Garrisons(), Rallies() and Me() speak
 * for whoever holds the phone at that moment. Other players act through crew.Act alone, without
 * screens. Since sailing takes game time, the journeys wait with SailUntil for a state before they
 * check what follows from it.
 */
#include "base/numbers.h"
#include "base/text.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "journeys/argonauts.h"
#include "layouts/AttackRallyPanel.h"
#include "layouts/HUD.h"
#include "layouts/IncomingMarches.h"
#include "layouts/MapPopup.h"
#include "layouts/NpcPopup.h"
#include "layouts/Rallies.h"
#include "layouts/SendMarch.h"
#include "layouts/StartRallyPopup.h"
#include "layouts/TradingPost.h"
#include "model/city/buildings_manager.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/text/lm.h"
#include "view/screens/alliance/attack_rally_panel_controller.h"
#include "view/screens/kingdom/rallies/reinforce_panel_controller.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {
namespace {

// Adds to the kingdom journeys a way to read the troop limit off the send screen, for comparison
// with the room that the model reports.
class MarchAllianceJourney : public KingdomJourney {
protected:
    /// The most that the screen lets the player choose, from its counter " chosen/most", whose figures are grouped.
    int MostOnTheCounter() {
        // The part after the slash is the limit: from " 0/1,650" this takes "1,650", the next line
        // leaves "1650" and the result is 1650.
        std::string most = base::Split(player.TextOf(CNST_SendMarch::PATH_TROOPS_SELECTED_TEXT), "/").back();
        std::erase_if(most, [](char c) { return c < '0' || c > '9'; });
        // A counter without a readable figure gives -1, which no real room equals, so the caller's
        // comparison fails.
        return base::ParseInt(most).value_or(-1);
    }
};

TEST_F(MarchAllianceJourney, AnAllysPortTakesWhatItsEmbassyHoldsOnceAndSendsTheTroopsHome) {
    Argonauts crew(sandbox, player);
    // Another ally's fleet is already on its way to her port, and takes part of its room.
    const std::string medea = sandbox.AddPlayer("Medea");
    crew.Act(medea, "/clans/smart_join", fmt::format(R"({{"clan_id":"{}"}})", crew.allianceId));
    // These five hoplites make the port's occupied room more than zero, which the check of the
    // counter below rests on. The doubled braces are how fmt writes a single one.
    crew.Act(medea, "/marches/reinforce",
             fmt::format(R"({{"dest_kingdom_id": {}, "dest_tile_id": {}, "troops": {{"HOPLITE_T1": 5}},
                 "with_hero": false}})",
                         Game().user->KingdomId(), crew.circesPort));
    OpenMap();
    const int port = crew.circesPort;
    TapTile(port);
    EXPECT_TRUE(player.Sees("Ship resources"));
    player.TapText("Reinforce");
    player.WaitForText("Reinforcement capacity");
    player.TapText("Reinforce");  // in the choice, which lies over the port's popup
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    const base::Ref<ReinforceData> room = Garrisons().GetReinforceData(port);
    ASSERT_GT(room->maxCapacity, 0);
    // With nothing occupied, the room left would equal the full capacity, and a counter that
    // ignored Medea's fleet would pass unnoticed.
    ASSERT_GT(room->occupiedCapacity, 0);
    // The limit has to be what is left over: if the port held 100 and 5 were taken, the counter
    // would have to end in 95.
    EXPECT_EQ(MostOnTheCounter(), room->maxCapacity - room->occupiedCapacity) << "below the town hall's own";
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    EXPECT_FALSE(sandbox.Requests("/marches/reinforce").back().body.At("with_hero").AsBool()) << "the captain stays";
    // The fleet's row in the task list names its destination in full, clear of its time.
    player.WaitForText("to an allied city");
    const auto tasks = UI().HUDController()->GetDescendant(CNST_HUD::PATH_HUDROOT_TASKS_SCROLLVIEW_TASKS);
    const auto placeOf = [](const ComponentRef& row, std::string_view name) {
        return engine::RectTransform::Of(row->TryGetChild(name)->GetNode()).ScreenRect();
    };
    for (int i = 0; i < tasks.As<ListComponent>()->Count(); ++i) {
        const ComponentRef row = tasks.As<ListComponent>()->GetRow(i);
        if (row->TryGetChild("TaskTime")->GetNode().IsActiveInScene()) {  // an idle row has no time
            EXPECT_FALSE(placeOf(row, "TaskText").Overlaps(placeOf(row, "TaskTime"))) << "row " << i;
        }
    }
    player.Screenshot("reinforcing_fleet_task");
    // Waits for the arrival: from here on the player's fleet stands in the port, which is the
    // state the refusal below is checked in.
    SailUntil([&] { return Garrisons().HasStaticReinforcementsAt(port, crew.self); });

    // A second fleet for the same port is refused before any is chosen.
    UI().ShowPanel(
        PaxUINames::SEND_MARCH,
        ControllerParameters::Empty()->AddParameter("TileData", port)->AddParameter("TileType", MarchType::REINFORCE));
    player.WaitForText("You already reinforce this port.");
    player.PressBack();

    crew.OnCircesPhone();
    SailUntil([&] { return Garrisons().HasStaticReinforcementsAt(port, medea); });  // she sends both home at once
    const auto embassy = Game().buildings->GetUniqueBuildingWithId(BuildingId::BLDEMBASSY);
    ASSERT_TRUE(embassy);
    // The controller is named because rallies use this panel too, with AttackRallyPanelController
    // behind it; here ReinforcePanelController is given the embassy instead.
    UI().ShowPanel(PaxUINames::ATTACK_RALLY_PANEL, ControllerType::Of<ReinforcePanelController>(),
                   ControllerParameters::Empty()->AddParameter("BuildingData", embassy));
    player.WaitForText("In a rally against");
    player.Tap(CNST_AttackRallyPanel::PATH_DISMISS_ALL_BUTTON);
    player.Settle();
    player.WaitUntil([] { return !Garrisons().IsUserReinforced(); }, "the embassy to empty");

    crew.OnMyPhone();
    // The fleet may still be sailing when the phone changes hands, so the port is looked at after
    // the player's last march has ended.
    SailUntil([] { return !Me().HasAnyMarches(); });
    EXPECT_FALSE(Garrisons().HasReinforcementsAt(port, crew.self));
}

TEST_F(MarchAllianceJourney, ARallyAgainstARaiderFillsAsAnAllyJoinsAndLeavesTheListWhenItHasSailed) {
    Argonauts crew(sandbox, player);
    OpenMap();
    const int raider = Closest<NPCData>(1);
    TapTile(raider);
    player.Tap(CNST_NpcPopup::PATH_RALLY_BUTTON);
    player.WaitForScreen(PaxUINames::START_RALLY_POPUP);
    player.Tap(CNST_StartRallyPopup::PATH_BUTTON2);
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    EXPECT_EQ(sandbox.Requests("/marches/rally/create").back().body.At("waiting_time").AsDouble(), FIVE_MINUTES);
    const base::Ref<RallyData> rally = Rallies().GetRallyByOwner(crew.self);
    ASSERT_TRUE(rally);
    // The id is kept as a copy because both phones look the rally up by it, and at the end it
    // still serves to ask whether the rally is gone.
    const std::string rallyId = rally->rally_id;

    // An ally's fleet that sets out to join while the leader watches what comes at his port shows there once. It
    // leaves less room in the rally than a fleet of Circe's holds.
    const std::string medea = sandbox.AddPlayer("Medea");
    sandbox.EditPlayer(WAR_PORT, medea);
    sandbox.EditPlayer(R"({"troops": {"alive": {"HOPLITE_T1": 600}}})", medea);
    crew.Act(medea, "/clans/smart_join", fmt::format(R"({{"clan_id":"{}"}})", crew.allianceId));
    // The list is opened before Medea sets out, so her fleet has to appear in it through an update
    // and not through a fresh load.
    UI().ShowPanel(PaxUINames::INCOMING_MARCHES, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::INCOMING_MARCHES);
    crew.Act(medea, "/marches/rally/join",
             fmt::format(R"({{"rally_id": "{}", "troops": {{"HOPLITE_T1": 600}}}})", rallyId));
    player.WaitForText(LM::_("MARCH_JOINING_YOUR_RALLY"));
    EXPECT_EQ(UI().CurrentController()->Find<ListComponent>(CNST_IncomingMarches::PATH_MARCHES_LIST)->Count(), 1);
    UI().Close();

    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::RALLIES);
    // The slash ties the search to the figure before the limit: with 30 troops the text sought is
    // "30/", which a limit of 30 would not match.
    const std::string alone = fmt::format("{}/", rally->GetArmyNumber());
    player.WaitForText(alone);

    // She opens the rally from her list, and its panel sends her to choose her troops.
    crew.OnCircesPhone();
    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::RALLIES);
    player.WaitForText(alone);
    UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerParameters::Empty()
                                               ->AddParameter("TileData", raider)
                                               ->AddParameter("TileType", MarchType::RALLY_JOIN)
                                               ->AddParameter("RallyIdParam", rallyId));
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    // The model asked here is that of Circe's phone, so the check also needs her to know of the
    // rally that the player started on his.
    EXPECT_EQ(MostOnTheCounter(), Rallies().GetRallyById(rallyId)->GetAvailableCapacity()) << "the room left in it";
    // News of the rally while it still waits leaves her screen able to send.
    Rallies().OnRallyStatusUpdate.Raise(Rallies().GetRallyById(rallyId));
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    EXPECT_FALSE(player.IsOpen(PaxUINames::MESSAGE_POP_UP));
    // Medea's join went to the same path, so the requests are counted by sender. One from Circe
    // means that the raised update neither blocked her fleet nor sent it twice.
    EXPECT_EQ(std::ranges::count(sandbox.Requests("/marches/rally/join"), crew.circe, &test::LoggedRequest::user_id),
              1);
    const int both = Rallies().GetRallyById(rallyId)->GetArmyNumber();
    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty());
    player.WaitForText(fmt::format("{}/", both));

    crew.OnMyPhone();
    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::RALLIES);
    player.WaitForText(fmt::format("{}/", both));
    // Either sign ends the wait: the rally may go from the model or its row from the list. The
    // rallies panel has to stay the current one meanwhile, as the row count is read from it.
    SailUntil([&] {
        return !Rallies().GetRallyById(rallyId) ||
               UI().CurrentController()->Find<ListComponent>(CNST_Rallies::PATH_RALLY_LIST)->Count() == 0;
    });
}

TEST_F(MarchAllianceJourney, ARallyOnAMembersPortShowsUnderDefenceForHerAlliance) {
    Argonauts crew(sandbox, player);
    const std::string medea = sandbox.AddPlayer("Medea");
    sandbox.EditPlayer(WAR_PORT, medea);
    crew.Act(medea, "/clans/create_clan",
             R"({"name": "Colchians", "tag": "COL", "type": "open", "custom_attributes": {"motto": "Golden fleece"}})");
    crew.Act(medea, "/marches/rally/create",
             fmt::format(R"({{"dest_kingdom_id": {}, "dest_tile_id": {}, "troops": {{"HOPLITE_T1": 5}},
                 "with_hero": false, "waiting_time": {}}})",
                         Game().user->KingdomId(), crew.circesPort, FIVE_MINUTES));
    OpenMap();
    // The target is Circe's port and not the player's, so the one rally counted here is defensive
    // through the alliance they share.
    ASSERT_EQ(Rallies().GetDefensiveRallies().size(), 1U);

    UI().ShowPanel(PaxUINames::RALLIES, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::RALLIES);
    player.WaitForText(LM::_("RALLIES_EMPTY_ATTACK"));
    player.Screenshot("rallies_empty");
    // The panel opened on the attack side, which is empty, so the rally has to be looked for on
    // the other tab.
    player.Tap(CNST_Rallies::PATH_DEFENCE);
    player.WaitUntil(
        [] { return UI().CurrentController()->Find<ListComponent>(CNST_Rallies::PATH_RALLY_LIST)->Count() == 1; },
        "the rally against Circe under Defence");
    EXPECT_TRUE(player.Sees("Medea"));
    EXPECT_FALSE(player.Find(CNST_Rallies::PATH_EMPTY));
}

TEST_F(MarchAllianceJourney, AnAllyJoinsFromTheRallyPanelHerRowCountsDownThenShowsAsRallied) {
    using Layout = CNST_AttackRallyPanel;
    Argonauts crew(sandbox, player);
    OpenMap();
    // The rally is made by command, without the screens that lead to one. A refusal code would
    // land in refusals, which has to be empty still at the end.
    Commands().CreateRally(Fleet(Closest<NPCData>(1), 30), MapElementType::NPC, FIVE_MINUTES, {},
                           [this](int code) { refusals.push_back(code); });
    player.WaitUntil([&] { return Rallies().GetRallyByOwner(crew.self) != nullptr; }, "the rally");
    const std::string rallyId = Rallies().GetRallyByOwner(crew.self)->rally_id;
    sandbox.EditPlayer(R"({"troops": {"alive": {"HOPLITE_T1": 40}}})", crew.circe);

    crew.OnCircesPhone();
    AttackRallyPanelController::Show(rallyId);
    player.WaitForScreen(PaxUINames::ATTACK_RALLY_PANEL);
    // Finds the list anew at every call, since the panel is shown a second time below and its rows
    // change as fleets arrive; a kept reference could speak of the earlier panel.
    const auto members = [] { return UI().CurrentController()->Find<ListComponent>(Layout::PATH_MEMBERS_LIST); };
    player.WaitUntil([&] { return members()->Count() == 1; }, "the leader's row");
    const std::string before = player.TextOf(Layout::PATH_NUMBER_JOINED_TROOPS);
    // The free place carries the rally over to the send screen, so nothing here has to name the
    // raider or the rally.
    player.TapNode(&UI().CurrentController()
                        ->Find<ListComponent>(Layout::PATH_EMPTY_SLOTS_LIST)
                        ->GetRow(0)
                        ->Find("JoinButton")
                        ->GetNode());
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    AttackRallyPanelController::Show(rallyId);  // as the rallies list opens it
    player.WaitForScreen(PaxUINames::ATTACK_RALLY_PANEL);

    // Her row counts down while her fleet sails to the leader, then shows her as rallied.
    player.WaitUntil([&] { return members()->Count() == 2; }, "her row");
    const auto shown = [](const ComponentRef& row, std::string_view part) {
        return row->Find(part)->GetNode().IsActiveInScene();
    };
    // Her row is the one that is not the leader's: his fleet is at home, and his row counts nothing down.
    const auto herRow = [&]() -> ComponentRef {
        // Two signs are needed, because her row changes: while her fleet sails the countdown gives
        // it away, and after the arrival her name under Rallied does. When neither holds the
        // result is null, which callers have to allow for.
        for (int index = 0; index < members()->Count(); ++index) {
            const ComponentRef row = members()->GetRow(index);
            if (shown(row, "TaskPlayerContainer/Task") ||
                base::Contains(row->Find("TaskPlayerContainer/Rallied/PlayerNameRallied")->GetText(), "Circe")) {
                return row;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(herRow());
    EXPECT_TRUE(shown(herRow(), "TaskPlayerContainer/Task")) << "counting down";
    // Her countdown keeps its bar, its title and its time within its strip, and the title most of it.
    const auto placeOf = [](const ComponentRef& part) {
        return engine::RectTransform::Of(part->GetNode()).ScreenRect();
    };
    const ComponentRef countdown = herRow()->Find("TaskPlayerContainer/Task");
    for (const char* part : {"ProgressBar", "TaskText", "TaskTime"}) {
        // The intersection equals the part just when the part lies wholly inside. A strip from 0
        // to 100 and a part from 90 to 110 would share 90 to 100, which is not the part, and the
        // check would fail.
        EXPECT_EQ(placeOf(countdown).Intersection(placeOf(countdown->Find(part))), placeOf(countdown->Find(part)))
            << part;
    }
    EXPECT_FALSE(placeOf(countdown->Find("TaskText")).Overlaps(placeOf(countdown->Find("TaskTime"))));
    EXPECT_GT(placeOf(countdown->Find("TaskText")).width, placeOf(countdown).width / 2);
    const ComponentRef card = herRow()->Find("TaskPlayerContainer");
    EXPECT_EQ(placeOf(card).Intersection(placeOf(countdown)), placeOf(countdown)) << "within her card";
    for (const char* column : {"Column1", "Column2"}) {
        EXPECT_FALSE(placeOf(countdown).Overlaps(placeOf(card->Find(column)))) << column;
    }
    player.Screenshot("rally_member_countdown");
    SailUntil([&] {
        const ComponentRef row = herRow();
        return row && shown(row, "TaskPlayerContainer/Rallied") && !shown(row, "TaskPlayerContainer/Task");
    });
    EXPECT_NE(player.TextOf(Layout::PATH_NUMBER_JOINED_TROOPS), before) << "the totals follow";
    EXPECT_TRUE(player.Find(Layout::PATH_EMPTY_SLOTS_LIST)) << "a place is still free";

    // Once the rally has sailed, nobody can join it any more.
    SailUntil([&] { return !player.Find(Layout::PATH_EMPTY_SLOTS_LIST); });
    EXPECT_EQ(UI().CurrentController()->UIObjectType(), PaxUINames::ATTACK_RALLY_PANEL);
    EXPECT_TRUE(refusals.empty());
}

TEST_F(MarchAllianceJourney, AnAllysPortShipsResourcesToHerAndAStrangersPortJoinsExactlyHisAlliance) {
    Argonauts crew(sandbox, player);
    sandbox.EditPlayer(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5},
        {"slot": 8, "code": "BLDHALLOFWAR", "level": 1}, {"slot": 10, "code": "BLDMARKETPLACE", "level": 1}]})");
    // The edit changes the stored player, and the relaunch lets the client start again from it,
    // now with the buildings listed above.
    player.Relaunch();
    OpenMap();
    TapTile(crew.circesPort);
    player.TapText("Ship resources");
    player.WaitForScreen(PaxUINames::TRADING_POST);
    EXPECT_TRUE(base::Contains(player.TextOf(CNST_TradingPost::PATH_INFO_TEXT), "Circe"));
    player.PressBack();

    // A stranger's open alliance, founded after another open one.
    const std::string jason = sandbox.AddPlayer("Jason");
    // Both alliances are open and both names begin with "Col", like the tag COL. A join that went
    // by likeness, or took the first open alliance, could end up in Colossi, so the last check
    // compares ids.
    crew.Act(jason, "/clans/create_clan",
             R"({"name": "Colossi", "tag": "CLS", "type": "open", "custom_attributes": {"motto": "Tall"}})");
    const std::string medea = sandbox.AddPlayer("Medea");
    // Encoding the id as JSON puts quotes round a text, so an id abc is kept with its quotes. The
    // last check adds the same quotes to the client's id before it compares the two.
    const std::string colchians = base::json::Encode(
        crew.Act(medea, "/clans/create_clan",
                 R"({"name": "Colchians", "tag": "COL", "type": "open", "custom_attributes": {"motto": "Fleece"}})")
            .At("id"));
    Game().alliance->DeleteAlliance();  // the join button is for players without an alliance
    player.Settle();
    ASSERT_FALSE(Game().alliance->IsInAlliance());
    TapTile(static_cast<int>(sandbox.StoredPlayer(medea).At("tile").AsDouble()));
    player.WaitForText("Join this player's alliance");
    EXPECT_EQ(player.Find(CNST_MapPopup::PATH_BUTTON)->GetInChildren<engine::Text>()->LineCount(), 1);
    player.TapText("Join this player's alliance");
    player.WaitUntil([] { return Game().alliance->IsInAlliance(); }, "the alliance");
    EXPECT_EQ(fmt::format("\"{}\"", Game().alliance->UserAlliance()->id), colchians);
}

}  // namespace
}  // namespace tidecrown
