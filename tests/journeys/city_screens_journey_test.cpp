/*
 * Plays the city's building screens end to end: the fixture patches a stored player with JSON,
 * relaunches the game and opens a panel for a building slot, and the tests then tap, type and let
 * time pass. The checks set labels and button states on the screen against the figures of the
 * game's managers and, for shipments, against the players stored in the sandbox. Requests can be
 * held or failed by their path, so a test decides whether a panel is still open when its answer
 * comes. The last two tests are tables of cases that call controller functions directly, with no
 * sandbox or screen.
 */
#include <numeric>

#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "journeys/argonauts.h"
#include "layouts/BarracksPanel.h"
#include "layouts/ChoicePopUp.h"
#include "layouts/CityOverviewPanel.h"
#include "layouts/CityStatsDetailsPanel.h"
#include "layouts/ConfirmationPopup.h"
#include "layouts/EternalFlame.h"
#include "layouts/HospitalPanel.h"
#include "layouts/InputPopup.h"
#include "layouts/MemberList.h"
#include "layouts/RewardShipPanel.h"
#include "layouts/TradingPost.h"
#include "layouts/TroopsInfoPopup.h"
#include "layouts/VaultPanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/gift_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/march_planning.h"
#include "model/network/messages/city_messages.h"
#include "model/network/requests_manager.h"
#include "model/text/lm.h"
#include "support/banners.h"
#include "support/player.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/screens/city/rewards/eternal_flame_controller.h"
#include "view/screens/city/troops/hospital_model.h"
#include "view/screens/city/troops/troops_models.h"
#include "view/screens/city/vault/vault_panel_controller.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

// Nodes are found by these strings, so each spelling has to match the layout exactly. TROOPS and
// QUEUED are read on the hospital panel as well as on the training panel, so renaming a node in
// either layout affects the tests of both.
constexpr const char* TROOPS = "Root/Container/ScrollviewContainer/Scrollview/Troops";
constexpr const char* BUTTON_TRAIN = "Root/Container/UpgradeBar/RightButtonContainer/ButtonUpgrade";
constexpr const char* BUTTON_INSTANT = "Root/Container/UpgradeBar/LeftButtonContainer/ButtonInstant";
constexpr const char* OWNED = "Root/Container/CouneterBarContainer/CounterBar/HometroopsCounter";
constexpr const char* QUEUED = "Root/Container/CouneterBarContainer/CounterBar/QueuedCounter/QueuedText";
constexpr const char* TRAIN_TIME = "Root/Container/UpgradeBar/RightButtonContainer/UpgradeTimer/Time";
constexpr const char* GOLD_PRICE = "Root/Container/UpgradeBar/LeftButtonContainer/hard_currency/Amount";

constexpr const char* FIRST_UNIT = "HOPLITE_T1";
// Can be trained only once ITS_RESEARCH has reached level 1; the tests count on the starting
// player not having it.
constexpr const char* LOCKED_UNIT = "HOPLITE_T2";
constexpr const char* ITS_RESEARCH = "RSCH_UNLOCK_MELEETIER2";

// Slots of the city, not building codes. The JSON patches put BLDBARRACKS at slot 15 and
// BLDHOSPITAL at 16, so a change here has to be made there too.
constexpr int BARRACKS = 15;
constexpr int WALL = 1;
constexpr int HOSPITAL = 16;

/// Opens the training panel as the building's function button does, and works it as a player would.
class CityScreensJourney : public testing::Test {
protected:
    // The edit reaches the stored player only; the relaunch makes the running game load it. Tests
    // that don't call this play the sandbox's player as it is first created.
    void StartWith(std::string_view patch) {
        sandbox.EditPlayer(patch);
        player.Relaunch();
    }

    void OpenTraining(int slot) { Open(PaxUINames::BARRACKS_PANEL, slot); }
    void OpenHospital() { Open(PaxUINames::HOSPITAL_PANEL, HOSPITAL); }
    // The panel learns which building it serves from the "BuildingData" parameter, which is how
    // one training panel serves both barracks and wall. Waiting for the screen lets callers look
    // up nodes straight away.
    void Open(std::string_view panel, int slot) {
        UI().ShowPanel(panel, ControllerParameters::Empty()->AddParameter("BuildingData",
                                                                          Game().buildings->GetBuildingAtSlot(slot)));
        player.WaitForScreen(panel);
    }

    // Rows are nodes named after the unit's code. The lookup starts from the current controller on
    // each call, so after a panel is reopened it gives the new row, and while a popup is open it
    // still reaches the panel below.
    static base::Ref<BaseComponent> Row(std::string_view unit) {
        return UI().CurrentController()->Find(TROOPS)->GetNode().Find(unit)->Get<BaseComponent>();
    }
    static base::Ref<SliderComponent> SliderOf(std::string_view unit) {
        return Row(unit)->Find<SliderComponent>("Slider");
    }
    /// In the newest screen that shows it.
    bool IsEnabled(std::string_view path) const {
        // A node that isn't found counts as disabled, so a false result covers both cases.
        const base::Ref<engine::Node> button = player.Find(path);
        return button && button->Get<ButtonComponent>()->GetEnabledState();
    }
    std::string Text(std::string_view path) const { return player.TextOf(path); }

    // Closes one panel at a time and settles after each, so that a closing has run its course
    // before the loop asks again. A request on hold stays unanswered throughout, which the tests
    // of late answers depend on.
    void LeavePanels() {
        while (UI().IsPanelOpen()) {
            UI().Close();
            player.Settle();
        }
    }

    /// Types the amount into the row's field, as a player does.
    void Choose(std::string_view unit, int amount) {
        // Tapping the amount opens the input popup, and the text then goes into that popup's
        // field, not into the row. Enter confirms it.
        player.TapNode(&Row(unit)->Find("Amount")->GetNode());
        player.TypeInto(CNST_InputPopup::PATH_QUEUED_TEXT, std::to_string(amount));
        player.PressEnter();
        player.Settle();
    }

    // Must be declared before the player, which is built from it: members are constructed in this
    // order and destroyed in reverse, so the player never outlives its sandbox.
    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(CityScreensJourney, ALockedUnitIsResearchedThenTrainedOverTimeAndAtOnce) {
    // The second-tier research is left out of the patch so that its unit starts locked, while the
    // academy lets it be researched. The hard currency covers the instant research and the instant
    // training.
    StartWith(R"({"researches": {"RSCH_SCOUTING": 1}, "resources": {"hard_currency": 100000,
        "Resource1": 1000000, "Resource2": 1000000, "Resource3": 1000000, "Resource4": 1000000},
        "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5}, {"slot": 2, "code": "BLDACADEMY", "level": 1},
        {"slot": 15, "code": "BLDBARRACKS", "level": 1}]})");
    OpenTraining(BARRACKS);
    // A locked row swaps its controls: the link to the research and the unlock text stand where
    // the slider and the amount would be.
    EXPECT_TRUE(Row(LOCKED_UNIT)->Find("Search")->IsVisible());
    EXPECT_TRUE(Row(LOCKED_UNIT)->Find("UnlockText")->IsVisible());
    EXPECT_FALSE(SliderOf(LOCKED_UNIT)->IsVisible());
    EXPECT_FALSE(Row(LOCKED_UNIT)->Find("Amount")->IsVisible());

    // The research panel is opened with the unit's research, and finishes it for gold.
    player.TapNode(&Row(LOCKED_UNIT)->Find("Search")->GetNode());
    // The test sends the request itself instead of working the research panel, and its callback
    // records level 1 in the model, where the next check reads it.
    Requests().ResearchAction({.instant = true, .research_type = ITS_RESEARCH},
                              [](const auto&) { Game().research->OnCompleteResearch(ITS_RESEARCH, 1, true, ""); });
    player.Settle();
    EXPECT_EQ(Game().research->GetResearchLevel(ITS_RESEARCH), 1);
    LeavePanels();
    OpenTraining(BARRACKS);
    ASSERT_TRUE(SliderOf(LOCKED_UNIT)->IsVisible()) << "the row unlocks";
    EXPECT_FALSE(Row(LOCKED_UNIT)->Find("Lock")->IsVisible());

    // A timed training must leave this count alone until it ends: it is still the same after the
    // tap and higher by 5 only once the hour has passed.
    const int before = Troops::InBarracks(LOCKED_UNIT);
    Choose(LOCKED_UNIT, 5);
    EXPECT_EQ(Text(QUEUED), "5");
    // The expected label comes from the same formatter with zero seconds, so the check doesn't
    // depend on how a time span is written.
    EXPECT_NE(Text(TRAIN_TIME), Formatter::FormatTimeSpanForUpgrade(0));
    player.Tap(BUTTON_TRAIN);
    player.Settle();
    EXPECT_EQ(Text(QUEUED), "0") << "the choice empties once sent";
    EXPECT_EQ(Text(TRAIN_TIME), Formatter::FormatTimeSpanForUpgrade(0));
    // An empty choice would be enough to disable the button here, so the next block chooses 3
    // units to show that the running training disables it too.
    EXPECT_FALSE(IsEnabled(BUTTON_TRAIN));
    EXPECT_EQ(Troops::InBarracks(LOCKED_UNIT), before);

    // While the training runs, only the instant training can be had.
    Choose(FIRST_UNIT, 3);
    EXPECT_FALSE(IsEnabled(BUTTON_TRAIN));
    EXPECT_TRUE(IsEnabled(BUTTON_INSTANT));
    const int firstBefore = Troops::InBarracks(FIRST_UNIT);
    player.Tap(BUTTON_INSTANT);
    // Spending gold asks for confirmation first; the right button accepts.
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    player.Settle();
    EXPECT_EQ(Troops::InBarracks(FIRST_UNIT), firstBefore + 3) << "an instant training adds the troops at once";
    EXPECT_EQ(Text(GOLD_PRICE), "0");

    // Long enough for the five units to finish. The three trained at once are of another kind, so
    // they don't enter this count.
    player.LetTimePass(1h);
    player.Settle();
    EXPECT_EQ(Troops::InBarracks(LOCKED_UNIT), before + 5);
    EXPECT_EQ(Row(LOCKED_UNIT)->Find("Count/Text")->GetText(), std::to_string(before + 5));
}

TEST_F(CityScreensJourney, AChoiceBeyondTheCapacityTakesFromTheKindsChosenFirst) {
    OpenTraining(BARRACKS);
    const int capacity = Troops::MaxInBarracks();
    // The steps below take 10 and then 15 out of a full capacity, so this makes sure that the
    // first kind always keeps some.
    ASSERT_GT(capacity, 20);
    // The first choice goes through the slider and the second straight into the model, so the
    // slider can only be right if it follows the model. With a capacity of 100 the hoplites go
    // from 100 to 90 as 10 archers are chosen, then to 85 as the archers rise to 15.
    SliderOf(FIRST_UNIT)->SetValue(static_cast<float>(capacity));
    const auto model = BaseController::GetModel<TrainingGroundsModel>();
    model->SetTroopsQueue("ARCHER_T1", 10);
    player.Settle();
    EXPECT_EQ(model->GetQueuedCount(FIRST_UNIT), capacity - 10);
    EXPECT_EQ(SliderOf(FIRST_UNIT)->Value(), static_cast<float>(capacity - 10)) << "the other slider follows";
    EXPECT_EQ(model->GetQueuedCount(), capacity);
    // Raising a kind already chosen takes from the others, never from itself.
    model->SetTroopsQueue("ARCHER_T1", 15);
    EXPECT_EQ(model->GetQueuedCount(FIRST_UNIT), capacity - 15);
    EXPECT_EQ(model->GetQueuedCount(), capacity);
    // The same rule the other way round: the hoplites rise by 5, from capacity - 15 to capacity -
    // 10, and the archers pay for it, going from 15 to 10.
    model->SetTroopsQueue(FIRST_UNIT, capacity - 10);
    EXPECT_EQ(model->GetQueuedCount("ARCHER_T1"), 10);
    EXPECT_EQ(model->GetQueuedCount(), capacity);

    // Zero removes a kind from the choice instead of keeping an entry of 0, and zero for a kind
    // never chosen changes nothing. The freed room isn't handed to the hoplites, so the total
    // drops to capacity - 10.
    model->SetTroopsQueue("ARCHER_T1", 0);
    model->SetTroopsQueue("NOT_CHOSEN", 0);
    EXPECT_EQ(model->GetQueuedCount(), capacity - 10);
    EXPECT_FALSE(model->GetQueuedTroopData()->contains("ARCHER_T1"));
}

TEST_F(CityScreensJourney, AClosedPanelKeepsAChoiceUntilItIsSentAndNotAfter) {
    OpenTraining(BARRACKS);
    Choose(FIRST_UNIT, 4);
    LeavePanels();
    OpenTraining(BARRACKS);
    EXPECT_EQ(Text(QUEUED), "4");

    // The answer is held back until ClearFaults, so the panel is closed while the training is
    // still on its way.
    sandbox.Force({.path = "/troops/train", .hold = true});
    player.Tap(BUTTON_TRAIN);
    LeavePanels();
    // The answer now arrives with no panel open, so the choice has to be emptied without one. The
    // reopened panel would otherwise offer the same 4 units again.
    sandbox.ClearFaults();
    player.Settle();
    OpenTraining(BARRACKS);
    EXPECT_EQ(Text(QUEUED), "0");
    // Counter, slider and time are checked one by one, since each could show the old choice
    // without the others.
    EXPECT_EQ(SliderOf(FIRST_UNIT)->Value(), 0);
    EXPECT_EQ(Text(TRAIN_TIME), Formatter::FormatTimeSpanForUpgrade(0)) << "nothing of what was sent is priced";
}

TEST_F(CityScreensJourney, AFailedTrainingKeepsTheChoice) {
    OpenTraining(BARRACKS);
    Choose(FIRST_UNIT, 2);
    // The server refuses the training. The choice is emptied only on success, and as no training
    // runs, the button has to come back for another try.
    sandbox.Force({.path = "/troops/train", .code = 400});
    player.Tap(BUTTON_TRAIN);
    player.Settle();
    EXPECT_EQ(Text(QUEUED), "2");
    EXPECT_TRUE(IsEnabled(BUTTON_TRAIN));
}

TEST_F(CityScreensJourney, TheWallTrainsGuardiansUpToWhatItHolds) {
    // The wall opens the same panel as the barracks; the building in the parameters decides on the
    // title and on the model behind it.
    OpenTraining(WALL);
    EXPECT_EQ(Text(CNST_BarracksPanel::PATH_TITLE_TEXT), "Train Guardians");
    const auto model = BaseController::GetModel<GuardianSanctuaryModel>();
    EXPECT_EQ(Text(OWNED), fmt::format("{}/{}", Troops::TrapsInBarracks(), model->GetOwnCapacity()));
    // What can be trained is the room left, never below zero: a wall that holds 50 can train 30
    // more with 20 inside, and 0 with 60 inside.
    EXPECT_EQ(model->GetTrainCapacity(), std::max(0, model->GetOwnCapacity() - Troops::TrapsInBarracks()));
}

TEST_F(CityScreensJourney, WithoutAnAcademyTheResearchLinkSaysSo) {
    // This player has no academy, so the tap that leads on to the research in the first test ends
    // in a message here.
    OpenTraining(BARRACKS);
    player.TapNode(&Row(LOCKED_UNIT)->Find("Search")->GetNode());
    EXPECT_TRUE(player.Sees("You don't have Academy yet, build one to do researches!"));
}

TEST_F(CityScreensJourney, VaultSharesBeyondItsCapacityAreKeptAtItAfterANewLogin) {
    StartWith(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5},
        {"slot": 6, "code": "BLDSTOREHOUSE", "level": 1}]})");
    // The storehouse in the patch provides the protected storage; with none, the shares below
    // would all be zero and prove nothing.
    const double capacity = Game().resources->GetProtectedStorage();
    ASSERT_GT(capacity, 0);
    UI().ShowPanel(PaxUINames::VAULT_PANEL, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::VAULT_PANEL);
    const auto slider = [](std::string_view type) {
        return UI()
            .CurrentController()
            ->Find(CNST_VaultPanel::PATH_TROOPS_LIST)
            ->GetNode()
            .Find(type)
            ->Get<BaseComponent>()
            ->Find<SliderComponent>("Slider");
    };
    // Each move that overfills the vault takes the excess from the other shares, as VaultOverflow
    // below spells out. Starting empty with a capacity of 1000, the shares go 600, then 600/400,
    // then 500/300/200, and the last move to 800 leaves 200/0/0/800.
    slider(RSS::RESOURCE1)->SetValue(static_cast<float>(capacity * 0.6));
    slider(RSS::RESOURCE2)->SetValue(static_cast<float>(capacity * 0.4));
    slider(RSS::RESOURCE3)->SetValue(static_cast<float>(capacity * 0.2));
    slider(RSS::RESOURCE4)->SetValue(static_cast<float>(capacity * 0.8));
    EXPECT_THAT(player.TextOf(CNST_VaultPanel::PATH_INFO_TEXT), HasSubstr("/"));
    LeavePanels();
    player.Settle();

    const auto amounts = [] {
        std::vector<double> kept;
        // This order puts Resource4, the last one moved, at index 3, where the check below looks
        // for it.
        for (const char* type : {RSS::RESOURCE1, RSS::RESOURCE2, RSS::RESOURCE3, RSS::RESOURCE4}) {
            kept.push_back(Game().resources->ResourceInVault().ValueOr(type));
        }
        return kept;
    };
    const std::vector<double> before = amounts();
    // The sliders take floats while the amounts are summed as doubles, so the total is compared
    // with a small tolerance.
    EXPECT_NEAR(std::accumulate(before.begin(), before.end(), 0.0), capacity, 1e-3);
    EXPECT_THAT(before, testing::Each(testing::Ge(0.0)));
    EXPECT_NEAR(before[3], capacity * 0.8, 1e-3) << "the share just set wins";
    // The amounts read after the relaunch must match those from before it, which shows that the
    // corrected shares were kept and not just displayed.
    player.Relaunch();
    EXPECT_THAT(amounts(), testing::Pointwise(testing::DoubleNear(1e-3), before));
}

TEST_F(CityScreensJourney, TheInjuredOfALostBattleAreHealedAndSomeOfThemDismissed) {
    StartWith(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5},
        {"slot": 15, "code": "BLDBARRACKS", "level": 1}, {"slot": 16, "code": "BLDHOSPITAL", "level": 1}]})");
    // Set by the fight's callback, which holds it by reference, so the test has to wait for it
    // before reading any result.
    bool hasEnded = false;
    Game().cityFights->AttackNPC(2, {{FIRST_UNIT, 10}}, true, [&](const auto&) { hasEnded = true; });
    player.WaitUntil([&] { return hasEnded; }, "the fight's end");
    player.Settle();
    const int injured = Troops::InHospital();
    // Everything below scales with this number; with nobody injured, the healing checks would pass
    // without healing anyone.
    ASSERT_GT(injured, 0);
    const int owned = Troops::InBarracks(FIRST_UNIT);

    OpenHospital();
    EXPECT_EQ(Text(CNST_HospitalPanel::PATH_HOMETROOPS_COUNTER),
              fmt::format("{} /  {}", injured, Troops::MaxInHospital()));
    // Nothing is chosen when the panel opens, so there is nothing to heal yet. The queue button
    // then chooses all of the injured at once.
    EXPECT_FALSE(IsEnabled(CNST_HospitalPanel::PATH_BUTTON_HEAL));
    player.Tap(CNST_HospitalPanel::PATH_BUTTON_QUEUE);
    EXPECT_EQ(Text(QUEUED), std::to_string(injured));
    player.Tap(CNST_HospitalPanel::PATH_BUTTON_HEAL);
    // Checked without letting time pass: these are first-tier units only, and they are healed at
    // once, unlike the mixed group in the next test.
    EXPECT_EQ(Troops::InHospital(), 0);
    EXPECT_EQ(Troops::InBarracks(FIRST_UNIT), owned + injured);
    EXPECT_TRUE(UI().CurrentController()->Find(CNST_HospitalPanel::PATH_NO_TROOPS_TEXT)->IsVisible());
    EXPECT_FALSE(UI().CurrentController()->Find(CNST_HospitalPanel::PATH_UPGRADE_BAR)->IsVisible());
    // With nobody left to heal, the bands that held the counters and the costs must not draw an
    // image of their own.
    for (const char* path :
         {CNST_HospitalPanel::PATH_COUNETER_BAR_CONTAINER, CNST_HospitalPanel::PATH_RESOURCES_CONTAINER}) {
        EXPECT_THAT(player.Find(path)->GetAllInChildren<engine::Image>(), testing::IsEmpty())
            << "an empty band at " << path;
    }
    player.Screenshot("hospital_without_injured");

    // From the barracks' row of the unit, its popup dismisses three of them.
    LeavePanels();
    OpenTraining(BARRACKS);
    player.TapNode(&Row(FIRST_UNIT)->Find("Icon")->GetNode());
    player.WaitForScreen(PaxUINames::TROOPS_INFO_POPUP);
    // The healed units are back among those the barracks count, so the popup starts from owned +
    // injured.
    EXPECT_EQ(Text(CNST_TroopsInfoPopup::PATH_NUMBER), std::to_string(owned + injured));
    EXPECT_FALSE(IsEnabled(CNST_TroopsInfoPopup::PATH_CANCEL_BUTTON)) << "nothing to dismiss yet";
    player.Tap(CNST_TroopsInfoPopup::PATH_COUNTER);
    player.TypeInto(CNST_InputPopup::PATH_QUEUED_TEXT, "3");
    player.PressEnter();
    player.Settle();
    // PATH_CANCEL_BUTTON is the button that starts a dismissal: it is disabled while the number is
    // zero, and tapping it only asks. The request goes out with the right button of the choice
    // popup.
    player.Tap(CNST_TroopsInfoPopup::PATH_CANCEL_BUTTON);
    EXPECT_TRUE(player.Sees("Dismiss 3"));

    // Another popup opens before the answer comes: only the unit's popup closes.
    sandbox.Force({.path = "/troops/dismiss", .hold = true});
    player.Tap(CNST_ChoicePopUp::PATH_BUTTON_RIGHT);
    // Opened between the request and its answer, so the message is the newest popup when the
    // answer comes. Closing whatever is on top would then take the message and leave the unit's
    // popup open.
    PaxUIManager::ShowMessage("Fair winds", "A ship comes in.");
    sandbox.ClearFaults();
    player.Settle();
    EXPECT_EQ(Troops::InBarracks(FIRST_UNIT), owned + injured - 3);
    EXPECT_FALSE(player.IsOpen(PaxUINames::TROOPS_INFO_POPUP));
    EXPECT_TRUE(player.IsOpen(PaxUINames::MESSAGE_POP_UP));
    EXPECT_EQ(Row(FIRST_UNIT)->Find("Count/Text")->GetText(), std::to_string(owned + injured - 3));
}

TEST_F(CityScreensJourney, AHospitalClosedDuringAHealKeepsNothingOfItsChoice) {
    // The injured are written straight into the player, so no fight is needed and the total is
    // known: 20 + 5 = 25.
    StartWith(R"({"troops": {"injured": {"HOPLITE_T1": 20, "HOPLITE_T2": 5}},
        "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5}, {"slot": 16, "code": "BLDHOSPITAL", "level": 1}]})");
    OpenHospital();
    player.Tap(CNST_HospitalPanel::PATH_BUTTON_QUEUE);
    EXPECT_EQ(Text(QUEUED), "25");
    EXPECT_NE(Text(CNST_HospitalPanel::PATH_TIME), Formatter::FormatTimeSpanForUpgrade(0));

    // A second-tier unit makes it a heal over time.
    sandbox.Force({.path = "/troops/heal", .hold = true});
    player.Tap(CNST_HospitalPanel::PATH_BUTTON_HEAL);
    LeavePanels();
    sandbox.ClearFaults();
    player.Settle();
    OpenHospital();
    EXPECT_EQ(Text(QUEUED), "0");
    EXPECT_EQ(Text(CNST_HospitalPanel::PATH_TIME), Formatter::FormatTimeSpanForUpgrade(0));
    EXPECT_EQ(UI().CurrentController()->Find<ListComponent>(TROOPS)->Count(), 0) << "all of them are being healed";
    // Units being healed leave the list of those to choose from but still fill the hospital until
    // the time is up, so an empty list goes with a count of 25.
    EXPECT_EQ(Troops::InHospital(), 25);
    EXPECT_FALSE(IsEnabled(CNST_HospitalPanel::PATH_BUTTON_HEAL));

    // Longer than the heal takes. The patch gives no second-tier units at home, so the 5 in the
    // barracks are exactly the healed ones.
    player.LetTimePass(24h);
    player.Settle();
    EXPECT_EQ(Troops::InHospital(), 0);
    EXPECT_EQ(Troops::InBarracks("HOPLITE_T2"), 5);
}

TEST_F(CityScreensJourney, ResourcesShippedToAnAllyArriveLessTheFreight) {
    // Built before the edit and the relaunch, so the game that starts knows both the alliance and
    // the market.
    Argonauts argonauts(sandbox, player);
    sandbox.EditPlayer(R"({"resources": {"Resource1": 50000, "Resource2": 50000}, "buildings": [
        {"slot": 0, "code": "BLDTOWNHALL", "level": 5}, {"slot": 10, "code": "BLDMARKETPLACE", "level": 1}]})");
    player.Relaunch();
    // Read from the stored player, not from this client, as the cargo's arrival is checked there
    // too.
    const double circesMarble = sandbox.StoredPlayer(argonauts.circe).At("resources").At("Resource1").AsDouble();
    UI().ShowPanel(PaxUINames::MEMBER_LIST,
                   ControllerParameters::Empty()->AddParameter(
                       "BuildingData", Game().buildings->GetUniqueBuilding(BuildingId::BLDMARKETPLACE)));
    player.WaitForScreen(PaxUINames::MEMBER_LIST);
    player.WaitForText("Circe");
    // Only the ranks that someone holds have a heading.
    std::set<int> held;
    for (const base::Ref<MemberData>& member : Game().alliance->UserAlliance()->members) {
        held.insert(static_cast<int>(member->Role()));
    }
    // Exactly two ranks among five headings means that the loop below meets both cases: two
    // headings shown and three absent.
    ASSERT_EQ(held.size(), 2U);
    using Members = CNST_MemberList;
    int rank = 0;
    for (const char* heading :
         {Members::PATH_RANK_SPOILER_1, Members::PATH_RANK_SPOILER_2, Members::PATH_RANK_SPOILER_3,
          Members::PATH_RANK_SPOILER_4, Members::PATH_RANK_SPOILER_5}) {
        // Raised before the check, so that the first heading is paired with role 1 and the fifth
        // with role 5.
        ++rank;
        EXPECT_EQ(static_cast<bool>(player.Find(heading)), held.contains(rank)) << heading;
    }
    player.Screenshot("member_list_send_resources");
    player.TapText("Send Resources");
    player.WaitForScreen(PaxUINames::TRADING_POST);
    EXPECT_THAT(Text(CNST_TradingPost::PATH_INFO_TEXT), HasSubstr("Circe"));
    EXPECT_FALSE(IsEnabled(CNST_TradingPost::PATH_SHIP_BUTTON));

    const auto rows = UI().CurrentController()->Find<ListComponent>(CNST_TradingPost::PATH_TROOPS);
    player.TapNode(&rows->GetRow(0)->Find("Amount")->GetNode());
    // An odd amount makes the rounding of the freight visible. At a rate of 0.25, say, 250.25 is
    // rounded up to 251 and 750 arrive; a round 1000 would give 250 whichever way it was rounded.
    player.TypeInto(CNST_InputPopup::PATH_QUEUED_TEXT, "1001");
    player.PressEnter();
    player.Settle();
    // The rate depends on the market's level, so the level here has to match the one in the patch.
    const base::Ref<BuildingLevel> market = Design().buildingData->GetBuildingLevel(BuildingId::BLDMARKETPLACE, 1);
    const int freight =
        static_cast<int>(std::ceil(1001.0F * market->GetAtribute<float>(BuildingsOtherAtrributes::MARKETTAX)));
    EXPECT_EQ(Text(CNST_TradingPost::PATH_LOSS_RATE_COUNTER), fmt::format("- {}", freight));
    EXPECT_EQ(Text(CNST_TradingPost::PATH_QUEUED_TEXT), std::to_string(1001 - freight));
    const float sailing = MarchPlanning::GetEconomicMarchTime(Game().user->tileIndex(), argonauts.circesPort);
    EXPECT_EQ(Text(CNST_TradingPost::PATH_TIME), "Sailing time: " + Formatter::FormatTaskTimer(sailing));

    const double marble = Game().resources->GetCurrentStorageFor(RSS::RESOURCE1);
    player.Tap(CNST_TradingPost::PATH_SHIP_BUTTON);
    EXPECT_TRUE(player.Sees("Ship 1,001 resources, mostly Marble, to Circe?"));
    player.Tap(CNST_ChoicePopUp::PATH_BUTTON_RIGHT);
    EXPECT_TRUE(player.IsOpen(PaxUINames::MEMBER_LIST)) << "back at once";
    // The sender pays the whole 1001 as the ship leaves; the freight is taken off what the
    // recipient gets, not added to the price.
    EXPECT_NEAR(Game().resources->GetCurrentStorageFor(RSS::RESOURCE1), marble - 1001, 1);
    // The cast drops the fraction of a second, so two more seconds put the clock past the arrival:
    // 12.7 becomes 14.
    player.LetTimePass(std::chrono::seconds(static_cast<int>(sailing) + 2));
    player.Settle();
    EXPECT_NEAR(sandbox.StoredPlayer(argonauts.circe).At("resources").At("Resource1").AsDouble(),
                circesMarble + 1001 - freight, 1);
}

TEST_F(CityScreensJourney, AShipmentBeyondTheTradingPostsHoldOrToAStrangerIsRefused) {
    Argonauts argonauts(sandbox, player);
    sandbox.EditPlayer(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5},
        {"slot": 10, "code": "BLDMARKETPLACE", "level": 1}]})");
    // Exists in the sandbox but belongs to no alliance with this player, which is the only reason
    // for the first refusal.
    const std::string stranger = sandbox.AddPlayer("Medea");
    // Calls the server's route directly, since the panel's own limits would never let such a
    // shipment out. It returns the answer's code as JSON text, where "0" means accepted. The
    // doubled braces are how fmt writes a literal brace.
    const auto refusal = [&](std::string_view recipient, int amount) {
        return base::json::Encode(
            sandbox
                .Act(argonauts.self, "/marches/send_resource",
                     fmt::format(R"({{"dst_user_id": "{}", "resources": {{"Resource1": {}}}}})", recipient, amount))
                .At("code"));
    };
    // The accepted call is the control: it differs from the first in the recipient alone and from
    // the second in the amount alone, so each refusal has a single cause.
    EXPECT_NE(refusal(stranger, 10), "0");
    EXPECT_NE(refusal(argonauts.circe, 1000000), "0");
    EXPECT_EQ(refusal(argonauts.circe, 10), "0");

    // Opened before the member's shipping data has come, the panel reckons with the member's own port.
    player.Relaunch();
    UI().ShowPanel(PaxUINames::TRADING_POST, ControllerParameters::Empty()->AddParameter("UserId", argonauts.circe));
    player.WaitForScreen(PaxUINames::TRADING_POST);
    EXPECT_THAT(Text(CNST_TradingPost::PATH_INFO_TEXT), HasSubstr("Circe"));
    EXPECT_EQ(Text(CNST_TradingPost::PATH_TIME),
              "Sailing time: " + Formatter::FormatTaskTimer(MarchPlanning::GetEconomicMarchTime(
                                     Game().user->tileIndex(), argonauts.circesPort)));

    // A shipment that leaves says so.
    test::Banners banners;
    UI().CurrentController()
        ->Find<ListComponent>(CNST_TradingPost::PATH_TROOPS)
        ->GetRow(0)
        ->Find<SliderComponent>("Slider")
        ->SetValue(10);
    player.Tap(CNST_TradingPost::PATH_SHIP_BUTTON);
    player.Tap(CNST_ChoicePopUp::PATH_BUTTON_RIGHT);
    player.Settle();
    player.Screenshot("shipment_sent");
    EXPECT_EQ(banners.Count("Shipment Sent"), 1) << testing::PrintToString(banners.shown);
}

TEST_F(CityScreensJourney, AnAllyWhoLeftWhileTheCargoWasChosenGetsNothing) {
    Argonauts argonauts(sandbox, player);
    sandbox.EditPlayer(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5},
        {"slot": 10, "code": "BLDMARKETPLACE", "level": 1}]})");
    player.Relaunch();
    UI().ShowPanel(PaxUINames::TRADING_POST, ControllerParameters::Empty()->AddParameter("UserId", argonauts.circe));
    player.WaitForScreen(PaxUINames::TRADING_POST);
    // The cargo is chosen while Circe is still an ally, so the open panel holds a recipient who is
    // gone by the time the button is tapped.
    UI().CurrentController()
        ->Find<ListComponent>(CNST_TradingPost::PATH_TROOPS)
        ->GetRow(0)
        ->Find<SliderComponent>("Slider")
        ->SetValue(100);
    argonauts.Act(argonauts.circe, "/clans/leave_clan", "{}");
    // Waits until this client has heard of her leaving. A tap before that would test the server's
    // refusal and not the client's own check.
    player.WaitUntil([&] { return !Game().alliance->UserAlliance()->GetMemberById(argonauts.circe); }, "Circe gone");

    const double marble = Game().resources->GetCurrentStorageFor(RSS::RESOURCE1);
    player.Tap(CNST_TradingPost::PATH_SHIP_BUTTON);
    player.Tap(CNST_ChoicePopUp::PATH_BUTTON_RIGHT);
    EXPECT_TRUE(player.Sees("Your destination has changed"));
    // The shipment is stopped before a request is made, so the marble isn't deducted even for a
    // moment and can be compared exactly.
    EXPECT_TRUE(sandbox.Requests("/marches/send_resource").empty());
    EXPECT_EQ(Game().resources->GetCurrentStorageFor(RSS::RESOURCE1), marble);
}

TEST_F(CityScreensJourney, TheTownHallShowsWhatEachResourceEarnsAndWhereItComesFrom) {
    StartWith(R"({"resources": {"Resource1": 123456, "Resource2": 100000, "Resource3": 100000, "Resource4": 100000},
        "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5}, {"slot": 23, "code": "BLDLOGGINGCAMP", "level": 2},
        {"slot": 24, "code": "BLDLOGGINGCAMP", "level": 1}, {"slot": 25, "code": "BLDMINE", "level": 1}]})");
    const auto townHall = Game().buildings->GetUniqueBuilding(BuildingId::BLDTOWNHALL);
    UI().ShowPanel(PaxUINames::WELCOME_PANEL, ControllerParameters::Empty()->AddParameter("BuildingData", townHall));
    player.WaitForScreen(PaxUINames::WELCOME_PANEL);
    player.TapText("City Overview");
    player.WaitForScreen(PaxUINames::CITY_OVERVIEW_PANEL);
    EXPECT_TRUE(player.Sees("Marble Production"));
    // Resource3 is the one that feeds the troops, so its row carries the upkeep.
    EXPECT_EQ(Text("Root/ScrollviewContainer/Scrollview/CityStatsDetailsPanel_Resource3/Unkeep"),
              "Troop upkeep per hour: " + Formatter::FormatNumberWithSeparators(Troops::Upkeep()));

    player.Tap("Root/ScrollviewContainer/Scrollview/CityStatsDetailsPanel_Resource1/ArrowRight");
    player.WaitForScreen(PaxUINames::CITY_STATS_DETAILS_PANEL);
    // Collects the value of each row in order; the check expects the current stock, the most the
    // storehouses hold and the hourly yield, in that order.
    const auto figures = [] {
        std::vector<std::string> shown;
        const auto list =
            UI().CurrentController()->Find<ListComponent>(CNST_CityStatsDetailsPanel::PATH_OVERALL_STATS_LIST);
        for (int row = 0; row < list->Count(); ++row) {
            shown.push_back(list->GetRow(row)->Find("StatValue")->GetText());
        }
        return shown;
    };
    const ResourcesManager& resources = *Game().resources;
    EXPECT_THAT(figures(), testing::ElementsAre(
                               Formatter::FormatNumberWithSeparators(resources.GetCurrentStorageFor(RSS::RESOURCE1)),
                               Formatter::FormatNumberWithSeparators(resources.GetMaxStorehouseFor(RSS::RESOURCE1)),
                               Formatter::FormatNumberWithSeparators(resources.GetGlobalResPerHour(RSS::RESOURCE1))));
    EXPECT_THAT(player.TextOf(CNST_CityStatsDetailsPanel::PATH_TITLE_TEXT), HasSubstr("Marble"));

    // These are the buildings that yield Resource1, shown to the player as Marble. The mine in the
    // patch yields something else, so the table must have just one row for each of these.
    const auto quarries = Game().buildings->GetAllBuildingsOfId(BuildingId::BLDLOGGINGCAMP);
    ASSERT_FALSE(quarries.empty());
    // Looked up on each call, so that a read after the upgrade sees the list as it is then.
    const auto table = [] {
        return UI().CurrentController()->Find<ListComponent>(
            CNST_CityStatsDetailsPanel::PATH_BUILDING_GENERATING_TABLE_CELL);
    };
    ASSERT_EQ(table()->Count(), std::ssize(quarries));
    EXPECT_EQ(table()->GetRow(0)->Find("Column3")->GetText(), std::to_string(quarries.front()->level));
    EXPECT_EQ(Text(std::string(CNST_CityStatsDetailsPanel::PATH_TOTAL_BOOSTS_CELL) + "/Column2"), "+0 %");

    // An upgrade that ends while the figures are open.
    const int level = quarries.front()->level;
    Requests().SendConstructAction(
        {.building_code = BuildingId::BLDLOGGINGCAMP, .slot_id = quarries.front()->slot_id, .isUpgrade = true},
        [](const BuildResponseData&) {});
    player.Settle();
    player.LetTimePass(2h);
    player.Settle();
    // The model has to show the new level first; only then does the next check tell whether the
    // open table follows it without being reopened.
    ASSERT_EQ(Game().buildings->GetBuildingAtSlot(quarries.front()->slot_id)->level, level + 1);
    EXPECT_EQ(table()->GetRow(0)->Find("Column3")->GetText(), std::to_string(level + 1));

    player.PressBack();
    player.WaitForScreen(PaxUINames::CITY_OVERVIEW_PANEL);
    player.Tap("Root/ScrollviewContainer/Scrollview/BuildingsListPanel/ArrowRight");
    player.WaitForScreen(PaxUINames::BUILDINGS_LIST_PANEL);
}

TEST_F(CityScreensJourney, SecondTierWoundedAreHealedAtOnceForGold) {
    StartWith(R"({"troops": {"injured": {"HOPLITE_T2": 5, "ARCHER_T1": 3}}, "resources": {"hard_currency": 5000},
        "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5}, {"slot": 16, "code": "BLDHOSPITAL", "level": 1}]})");
    OpenHospital();
    // Listens before anything is healed, so that the healing's own banner is counted.
    test::Banners banners;
    player.Tap(CNST_HospitalPanel::PATH_BUTTON_QUEUE);
    const double gold = RSS::CurHC();
    const int archers = Troops::InBarracks("ARCHER_T1");
    // Read after the queue button, since the price depends on what is chosen.
    const std::string price =
        Text(CNST_HospitalPanel::PATH_ROOT_CONTAINER_UPGRADEBAR_LEFTBUTTONCONTAINER_HARD_CURRENCY_AMOUNT);
    ASSERT_NE(price, "0");
    player.Tap(CNST_HospitalPanel::PATH_BUTTON_INSTANT);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    // Second-tier units would need time with the plain heal button; paid with gold, they are back
    // without any time passing.
    EXPECT_EQ(Troops::InHospital(), 0);
    EXPECT_EQ(Troops::InBarracks("HOPLITE_T2"), 5);
    EXPECT_EQ(Troops::InBarracks("ARCHER_T1"), archers + 3);
    // The gold taken must be exactly the price the button showed.
    EXPECT_EQ(RSS::CurHC(), gold - std::stoi(price));
    EXPECT_EQ(BaseController::GetModel<HospitalModel>()->GetQueuedCount(), 0);
    player.Screenshot("healed_at_once");
    // The banner counts every kind healed, not the first alone.
    EXPECT_EQ(banners.Count("Troops back on their feet: 8"), 1) << testing::PrintToString(banners.shown);
}

TEST_F(CityScreensJourney, WithoutAnActiveHeroTheHeroesShareOfTheBoostsIsNothing) {
    StartWith(R"({"leader": ""})");
    // Makes sure of the situation under test: the cell has to show a share of nothing when there
    // is no preset to read boosts from.
    ASSERT_FALSE(Game().heroes->activePreset);
    UI().ShowPanel(PaxUINames::CITY_STATS_DETAILS_PANEL,
                   ControllerParameters::Empty()->AddParameter("Resource", "Resource1"));
    player.WaitForScreen(PaxUINames::CITY_STATS_DETAILS_PANEL);
    EXPECT_EQ(Text(std::string(CNST_CityStatsDetailsPanel::PATH_HERO_BOOSTS_CELL) + "/Column2"), "+0 %");
}

/// Two prizes of an event wait on the gift ship: a chest and two speed-ups.
constexpr const char* GIFTS = R"({"events": {"gifts": [
    {"_id": "g1", "claimed": false, "event_launch_id": "solo_builders_0", "event_name": "EVENT_NAME_solo_builders",
     "milestone": 0, "rank": 5, "category": "chest", "type": "ITM_CHEST_SUPPLIES", "amount": 1},
    {"_id": "g2", "claimed": false, "event_launch_id": "solo_builders_0", "event_name": "EVENT_NAME_solo_builders",
     "milestone": 1, "rank": 0, "category": "shop_item", "type": "ITM_SPEEDUP_5M", "amount": 2}]}})";

TEST_F(CityScreensJourney, ClaimingAllGiftsOpensTheirChestAndEmptiesTheShip) {
    StartWith(GIFTS);
    std::vector<std::pair<int, Loots>> chests;
    // The chest's contents aren't fixed by the patch, so the handler records them; the popup and
    // the stock are then compared with this record.
    Game().giftManager->OnGiftChestClaimed.Add(
        [&](int count, const Loots& loots) { chests.emplace_back(count, loots); });
    const int speedUps = Game().consumables->GetConsumableAmount("ITM_SPEEDUP_5M");
    UI().ShowPanel(PaxUINames::REWARD_SHIP_PANEL, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::REWARD_SHIP_PANEL);
    EXPECT_EQ(player.TextOf(CNST_RewardShipPanel::PATH_TITLE_TEXT), LM::_("BLDGIFTSHIP_NAME")) << "the building's name";
    const auto gifts = [] {
        return UI().CurrentController()->Find<ListComponent>(CNST_RewardShipPanel::PATH_REWARD_LIST)->Count();
    };
    ASSERT_EQ(gifts(), 2);
    EXPECT_FALSE(UI().CurrentController()->Find(CNST_RewardShipPanel::PATH_NO_REWARDS_TEXT)->IsVisible());

    player.Tap(CNST_RewardShipPanel::PATH_CLAIM_ALL_BUTTON);
    player.Wait(3s);  // the rewards fly to the top
    EXPECT_EQ(gifts(), 0);
    EXPECT_TRUE(UI().CurrentController()->Find(CNST_RewardShipPanel::PATH_NO_REWARDS_TEXT)->IsVisible());
    // Under the chest popup.
    EXPECT_FALSE(UI().CurrentController()
                     ->Find<ButtonComponent>(CNST_RewardShipPanel::PATH_CLAIM_ALL_BUTTON)
                     ->GetEnabledState());
    ASSERT_EQ(chests.size(), 1U);
    EXPECT_EQ(chests[0].first, 1);
    EXPECT_FALSE(chests[0].second.IsEmpty()) << "the chest is opened as it is claimed";
    ASSERT_TRUE(player.IsOpen(PaxUINames::OPEN_CHEST_POPUP));
    // The popup must have been given the same chest as the handler: one chest, with the same
    // number of loots.
    const ParametersRef chestPopup = UI().TryGetPopup(PaxUINames::OPEN_CHEST_POPUP)->Parameters();
    EXPECT_EQ(chestPopup->GetInteger("amountChest"), 1);
    EXPECT_EQ(chestPopup->GetObject<Loots>("loots")->GetNumberOfLoots(), chests[0].second.GetNumberOfLoots());
    // The chest may hold speed-ups of its own.
    const int expected = speedUps + 2 + static_cast<int>(chests[0].second.ShopItems.ValueOr("ITM_SPEEDUP_5M"));
    EXPECT_EQ(Game().consumables->GetConsumableAmount("ITM_SPEEDUP_5M"), expected);
    // A fresh login reads the server's state: the gifts are gone for good, and nothing was granted
    // twice or on the client alone.
    player.Relaunch();
    EXPECT_TRUE(Game().giftManager->GiftItemList().empty());
    EXPECT_EQ(Game().consumables->GetConsumableAmount("ITM_SPEEDUP_5M"), expected);
}

TEST_F(CityScreensJourney, AGiftClaimedAsThePanelClosesIsStillGranted) {
    StartWith(GIFTS);
    const int speedUps = Game().consumables->GetConsumableAmount("ITM_SPEEDUP_5M");
    UI().ShowPanel(PaxUINames::REWARD_SHIP_PANEL, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::REWARD_SHIP_PANEL);
    // Keeps the claim unanswered while the panel closes, so the answer finds no row to update and
    // must still reach the stock.
    sandbox.Force({.path = "/gifts/claim", .hold = true});
    const auto rows = UI().CurrentController()->Find<ListComponent>(CNST_RewardShipPanel::PATH_REWARD_LIST);
    // The second row is the gift of two speed-ups. The chest in the first row stays unclaimed and
    // is the one gift left at the end.
    player.TapNode(&rows->GetRow(1)->Find("ClaimButton")->GetNode());
    LeavePanels();
    sandbox.ClearFaults();
    player.Settle();
    EXPECT_EQ(Game().giftManager->GiftItemList().size(), 1U);
    EXPECT_EQ(Game().consumables->GetConsumableAmount("ITM_SPEEDUP_5M"), speedUps + 2);
}

TEST_F(CityScreensJourney, TheEternalFlameCountsDownAndShowsItsStreak) {
    // An empty patch changes nothing and only relaunches; the server's time is then read from the
    // running game for the edit below, which needs a relaunch of its own.
    StartWith("{}");
    const double now = TimersManager::ServerTime();
    // The flame was last claimed an hour ago, so its countdown is still running when the panel
    // opens.
    sandbox.EditPlayer(fmt::format(R"({{"events": {{"timed": {{"flame_last": {}, "streak": 3}}}}}})", now - 3600));
    player.Relaunch();
    ASSERT_EQ(Game().timedRewards->eternalFlame->streak, 3);
    UI().ShowPanel(PaxUINames::ETERNAL_FLAME, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::ETERNAL_FLAME);
    const std::string before = Text(CNST_EternalFlame::PATH_INFO_TEXT);
    EXPECT_THAT(before, HasSubstr(":"));
    // Two seconds are enough for a countdown in seconds to change its text at least once.
    player.Wait(2s);
    EXPECT_NE(Text(CNST_EternalFlame::PATH_INFO_TEXT), before) << "the countdown runs";
    EXPECT_THAT(Text(CNST_EternalFlame::PATH_INFO_BUBBLE), HasSubstr("Divine favour"));

    const auto rows = UI().CurrentController()->Find<ListComponent>(CNST_EternalFlame::PATH_LIST);
    // Row n stands for level n + 1. With a streak of 3, rows 0 to 2 are claimed, row 3 comes next
    // and rows 4 to 6 are still ahead; the last one is labelled "+7".
    ASSERT_EQ(rows->Count(), 7);
    const auto shows = [&](int row, const char* part) {
        return rows->GetRow(row)->Find(std::string("CellContainer/LeftContainer/") + part)->IsVisible();
    };
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(shows(row, "ClaimedReward")) << row;
        EXPECT_TRUE(rows->GetRow(row)->Find("CheckIcon")->IsVisible()) << row;
    }
    EXPECT_TRUE(shows(3, "NextReward"));
    for (int row = 4; row < 7; ++row) {
        EXPECT_TRUE(shows(row, "UpcommingReward")) << row;
    }
    EXPECT_EQ(rows->GetRow(6)->Find("LevelContainer/LevelText")->GetText(), "+7");
}

TEST(EternalFlameRows, AreClaimedUpToTheStreakAndTheTopOneStaysNext) {
    using State = EternalFlameController::RowState;
    struct Case {
        int streak;
        std::vector<State> states;  // of levels 1 to 3
    };
    const std::vector<Case> cases = {
        {0, {State::Next, State::Upcoming, State::Upcoming}},
        {1, {State::Claimed, State::Next, State::Upcoming}},
        {3, {State::Claimed, State::Claimed, State::Next}},
    };
    for (const Case& test : cases) {
        std::vector<State> states;
        for (int level = 1; level <= 3; ++level) {
            // The last argument is the top level. At a streak of 1, level 1 is claimed and level 2
            // is next; at a streak of 3 there is no level 4 to come next, so level 3 stays Next
            // instead of turning Claimed.
            states.push_back(EternalFlameController::StateOf(level, test.streak, 3));
        }
        EXPECT_EQ(states, test.states) << test.streak;
    }
}

/// capacity, amounts before the move, the resource moved, amounts after.
struct VaultCase {
    double capacity;
    std::vector<double> amounts;
    // An index into amounts; the test turns it into the key, so 0 becomes "R0".
    int moved;
    std::vector<double> expected;
};

TEST(VaultOverflow, IsTakenExactlyAndEvenlyFromTheOthersWithoutGoingBelowZero) {
    // In the first case the total of 1200 is 200 too much, so two others give 100 each. In the
    // third the excess is 600, or 200 from each of three; the one with 50 gives all it has, and
    // the remaining 550 are split into 275 each, leaving 125 and 175. In the last case the others
    // have nothing to give, so the moved one itself is cut to the capacity.
    const std::vector<VaultCase> cases = {
        {1000, {600, 300, 300}, 0, {600, 200, 200}},
        {1000, {0, 1200}, 0, {0, 1000}},                     // the moved one at 0 and a single other
        {1000, {700, 50, 400, 450}, 0, {700, 0, 125, 175}},  // one other cannot give its share
        {1000, {900, 0, 0}, 0, {900, 0, 0}},
        {500, {900, 0}, 0, {500, 0}},  // a capacity lowered below the moved one
    };
    for (const VaultCase& test : cases) {
        base::OrderedMap<std::string, double> amounts;
        for (size_t i = 0; i < test.amounts.size(); ++i) {
            amounts[fmt::format("R{}", i)] = test.amounts[i];
        }
        // Changes the amounts in place. The moved resource keeps its value as long as it fits into
        // the capacity by itself.
        VaultPanelController::RecalculateValues(amounts, fmt::format("R{}", test.moved), test.capacity);
        std::vector<double> after;
        for (const auto& [type, amount] : amounts) {
            after.push_back(amount);
        }
        // Compares position by position, so the map has to give its keys back in the order R0, R1
        // and so on. The tolerance allows for shares that don't divide evenly.
        EXPECT_THAT(after, testing::Pointwise(testing::DoubleNear(1e-6), test.expected)) << test.amounts[0];
    }
}

}  // namespace
}  // namespace tidecrown
