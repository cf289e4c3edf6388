/*
 * Follows research, troop training and hero skills from the panels that offer them to the state
 * they change. The fixture stores a rich player with an academy and barracks, and its helpers open
 * a panel on a building and look up rows, cells and texts in the current panel. Some tests hold or
 * refuse a request in the sandbox to see what the panels do before the answer or after a failure.
 * Most taps that send something are followed by Settle, so the checks after them see the answer.
 */
#include <gmock/gmock.h>

#include "layouts/BarracksPanel.h"
#include "layouts/ConfirmationPopup.h"
#include "layouts/HeroPanel.h"
#include "layouts/InputPopup.h"
#include "layouts/ResearchInfoPanel.h"
#include "layouts/ResearchPanel.h"
#include "layouts/ResearchPopUp.h"
#include "layouts/ResearchTreePanel.h"
#include "layouts/SkillPopup.h"
#include "layouts/SkillTreePanel.h"
#include "layouts/WelcomePanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/modifiers/research_context.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/troops/troops.h"
#include "model/game/game_manager.h"
#include "support/player.h"
#include "view/screens/city/research/research_model.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

// Paths inside the barracks panel, used where a test needs the troop list or one of the two
// training buttons.
constexpr const char* TROOPS = "Root/Container/ScrollviewContainer/Scrollview/Troops";
constexpr const char* BUTTON_TRAIN = "Root/Container/UpgradeBar/RightButtonContainer/ButtonUpgrade";
constexpr const char* BUTTON_INSTANT_TRAIN = "Root/Container/UpgradeBar/LeftButtonContainer/ButtonInstant";

// The unit and the research that unlocks it belong together: the locked row's search button must
// open the panel of this research.
constexpr const char* LOCKED_UNIT = "HOPLITE_T2";
constexpr const char* ITS_RESEARCH = "RSCH_UNLOCK_MELEETIER2";
constexpr int ACADEMY = 2;
constexpr int BARRACKS = 15;

/// A rich player with an academy, who reaches the research screens as a player does.
class ResearchJourney : public testing::Test {
protected:
    // The stored player is edited and loaded before each test. High stocks keep prices out of the
    // way, and Scouting at level 1 gives one test a research that is already begun.
    void SetUp() override {
        sandbox.EditPlayer(R"({"researches": {"RSCH_SCOUTING": 1}, "resources": {"hard_currency": 100000,
            "Resource1": 1000000, "Resource2": 1000000, "Resource3": 1000000, "Resource4": 1000000},
            "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5}, {"slot": 2, "code": "BLDACADEMY", "level": 3},
            {"slot": 15, "code": "BLDBARRACKS", "level": 1}]})");
        player.Relaunch();
    }

    // Passes the building at the slot as the panel's data, in place of the tap in the city that
    // would otherwise supply it. The slot has to be one that SetUp has built on.
    void Open(std::string_view screen, int slot) {
        UI().ShowPanel(screen, ControllerParameters::Empty()->AddParameter("BuildingData",
                                                                           Game().buildings->GetBuildingAtSlot(slot)));
        player.WaitForScreen(screen);
    }

    // Rows are found by the name of their node, which for troops is the unit's code. Nothing is
    // kept between calls, so a row rebuilt after an unlock is seen in its new form.
    static base::Ref<BaseComponent> Row(std::string_view list, std::string_view name) {
        return UI().CurrentController()->Find(list)->GetNode().Find(name)->Get<BaseComponent>();
    }
    /// The academy's main panel, as a tap on it in the city opens it, then its function button.
    void OpenTree(std::string_view name) {
        Open(PaxUINames::WELCOME_PANEL, ACADEMY);
        player.TapText("Research");
        player.WaitForScreen(PaxUINames::RESEARCH_LIST_PANEL);
        player.TapText(name);
        player.WaitForScreen(PaxUINames::RESEARCH_TREE_PANEL);
    }
    /// As the academy's screens open it, one step from its main panel.
    void OpenResearch(std::string_view code) {
        // The main panel is opened first so that the research panel has one beneath it to go back
        // to; ShowNextPanel puts the second on top of the first.
        Open(PaxUINames::WELCOME_PANEL, ACADEMY);
        UI().ShowNextPanel(PaxUINames::RESEARCH_PANEL,
                           ControllerParameters::Empty()
                               ->AddParameter("BuildingData", Game().buildings->GetBuildingAtSlot(ACADEMY))
                               ->AddParameter("Research", Design().researchData->GetResearchData(code)));
        player.WaitForScreen(PaxUINames::RESEARCH_PANEL);
    }
    // Searches all descendants of the tree's list, because the cells lie deeper than its direct
    // children. The cell is named after the research's code.
    static base::Ref<BaseComponent> Cell(std::string_view research) {
        return UI()
            .CurrentController()
            ->Find(CNST_ResearchTreePanel::PATH_LIST)
            ->GetNode()
            .FindDescendant(research)
            ->Get<BaseComponent>();
    }
    // Closes through the UI and not by a button, so it works on any panel. Settle lets one closing
    // finish before the next is asked for.
    void LeavePanels() {
        while (UI().IsPanelOpen()) {
            UI().Close();
            player.Settle();
        }
    }

    /// Of the panel, whatever popup is open over it.
    static std::string PanelText(std::string_view path) { return UI().CurrentController()->Find(path)->GetText(); }
    // Dereferences the lookup, so the element must exist even when it is hidden: this tells hidden
    // from shown, not missing from present.
    static bool IsShown(std::string_view path) { return UI().CurrentController()->Find(path)->IsVisible(); }
    static bool IsEnabled(std::string_view path) {
        return UI().CurrentController()->Find<ButtonComponent>(path)->GetEnabledState();
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(ResearchJourney, ALockedUnitIsResearchedForGoldThenTrained) {
    Open(PaxUINames::BARRACKS_PANEL, BARRACKS);
    // The search button is on the row while the unit is locked and is the way to the research that
    // unlocks it.
    ASSERT_TRUE(Row(TROOPS, LOCKED_UNIT)->Find("Search")->IsVisible());
    player.TapNode(&Row(TROOPS, LOCKED_UNIT)->Find("Search")->GetNode());
    player.WaitForScreen(PaxUINames::RESEARCH_PANEL);
    EXPECT_EQ(player.TextOf(CNST_ResearchPanel::PATH_LEFT), "Locked");
    EXPECT_EQ(player.TextOf(CNST_ResearchPanel::PATH_RIGHT), "Unlocked");

    const double gold = RSS::CurHC();
    player.Tap(CNST_ResearchPanel::PATH_BUTTON_INSTANT);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    player.Settle();
    EXPECT_EQ(Game().research->GetResearchLevel(ITS_RESEARCH), 1);
    EXPECT_LT(RSS::CurHC(), gold);
    // This research has a single level, so buying it completes it, and the bar with the upgrade
    // buttons gives way to the mark of mastery.
    EXPECT_TRUE(IsShown(CNST_ResearchPanel::PATH_MASTERED));
    EXPECT_FALSE(IsShown(CNST_ResearchPanel::PATH_UPGRADE_BAR));

    player.Tap(CNST_ResearchPanel::PATH_BUTTON_BACK);
    player.WaitForScreen(PaxUINames::BARRACKS_PANEL);
    ASSERT_TRUE(Row(TROOPS, LOCKED_UNIT)->Find<SliderComponent>("Slider")->IsVisible()) << "the row unlocks";
    EXPECT_FALSE(Row(TROOPS, LOCKED_UNIT)->Find("Lock")->IsVisible());

    // The later counts are compared with this one, so the test does not depend on how many of the
    // unit the player starts with.
    const int before = Troops::InBarracks(LOCKED_UNIT);
    // Opens the amount's input popup from the row, types the number and confirms it with Enter.
    const auto choose = [&](int amount) {
        player.TapNode(&Row(TROOPS, LOCKED_UNIT)->Find("Amount")->GetNode());
        player.TypeInto(CNST_InputPopup::PATH_QUEUED_TEXT, std::to_string(amount));
        player.PressEnter();
        player.Settle();
    };
    choose(5);
    player.Tap(BUTTON_TRAIN);
    player.Settle();
    // An ordinary training takes time, so the five are not in the barracks yet.
    EXPECT_EQ(Troops::InBarracks(LOCKED_UNIT), before);
    // A second, smaller order while the first is still running. Different amounts make clear which
    // of the two has arrived.
    choose(3);
    player.Tap(BUTTON_INSTANT_TRAIN);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    player.Settle();
    EXPECT_EQ(Troops::InBarracks(LOCKED_UNIT), before + 3) << "an instant training adds the troops at once";

    OpenTree("Combat");
    EXPECT_TRUE(Cell(ITS_RESEARCH)->Find("LevelBar/Mastered")->IsVisible());
    EXPECT_EQ(Cell(ITS_RESEARCH)->Find("LevelBar/LevelText")->GetText(), "Level 1");
    EXPECT_FALSE(Cell(ITS_RESEARCH)->Find("Lock")->IsVisible());

    // The panel is opened again before time passes, so its row has to update itself when the first
    // order completes.
    Open(PaxUINames::BARRACKS_PANEL, BARRACKS);
    player.LetTimePass(1h);
    player.Settle();
    // The three bought at once and the five trained over time: 3 + 5 = 8 more than at the start.
    EXPECT_EQ(Troops::InBarracks(LOCKED_UNIT), before + 8);
    EXPECT_EQ(Row(TROOPS, LOCKED_UNIT)->Find("Count/Text")->GetText(), std::to_string(before + 8));
}

TEST_F(ResearchJourney, ATreeLeadsThroughItsPopupToAResearchThatRunsOverTime) {
    OpenTree("Combat");
    // The progress bar belongs to a running research, and none has been started so far.
    EXPECT_FALSE(IsShown(CNST_ResearchTreePanel::PATH_PROGRESS_CONTAINER));
    EXPECT_TRUE(Cell("RSCH_UNLOCK_RANGETIER2")->IsVisible());
    EXPECT_FALSE(Cell("RSCH_UNLOCK_RANGETIER2")->Find("LevelBar/LevelText")->IsVisible()) << "never researched";

    player.TapNode(&Cell("RSCH_UNLOCK_RANGETIER2")->GetNode());
    player.WaitForScreen(PaxUINames::RESEARCH_POP_UP);
    EXPECT_EQ(player.TextOf(CNST_ResearchPopUp::PATH_LEFT), "Locked");
    player.Tap(CNST_ResearchPopUp::PATH_BUTTON_RESEARCH);
    player.WaitForScreen(PaxUINames::RESEARCH_PANEL);
    EXPECT_FALSE(UI().IsPopUpOpen());
    ASSERT_TRUE(IsEnabled(CNST_ResearchPanel::PATH_BUTTON_UPGRADE));
    player.Tap(CNST_ResearchPanel::PATH_BUTTON_UPGRADE);
    player.Settle();
    EXPECT_TRUE(IsShown(CNST_ResearchPanel::PATH_TASK)) << "the research runs";
    EXPECT_FALSE(IsShown(CNST_ResearchPanel::PATH_UPGRADE_BAR)) << "and is not offered again";

    player.Tap(CNST_ResearchPanel::PATH_BUTTON_BACK);
    player.WaitForScreen(PaxUINames::RESEARCH_TREE_PANEL);
    // The tree was left open beneath the research panel and has to notice the research begun on
    // top of it.
    EXPECT_TRUE(IsShown(CNST_ResearchTreePanel::PATH_PROGRESS_CONTAINER));

    // Another research waits for the scholars, or is had at once.
    player.TapNode(&Cell("RSCH_UNLOCK_WINGEDCAVALRYTIER2")->GetNode());
    player.Tap(CNST_ResearchPopUp::PATH_BUTTON_RESEARCH);
    player.WaitForScreen(PaxUINames::RESEARCH_PANEL);
    const auto requirements = UI().CurrentController()->Find<ListComponent>(CNST_ResearchPanel::PATH_REQ);
    // The busy scholars are the last requirement in the list, hence the index Count() - 1.
    EXPECT_EQ(requirements->GetRow(requirements->Count() - 1)->Find("Name")->GetText(), "Your scholars are busy");
    EXPECT_FALSE(IsEnabled(CNST_ResearchPanel::PATH_BUTTON_UPGRADE));
    // A purchase for gold does not need the scholars, so this button stays usable while the
    // ordinary one is blocked.
    EXPECT_TRUE(IsEnabled(CNST_ResearchPanel::PATH_BUTTON_INSTANT));
    player.Tap(CNST_ResearchPanel::PATH_BUTTON_BACK);
    player.WaitForScreen(PaxUINames::RESEARCH_TREE_PANEL);
    // Ends the running research while the tree is on screen, which makes the tree itself react to
    // the end.
    player.LetTimePass(1h);
    player.Settle();
    EXPECT_FALSE(IsShown(CNST_ResearchTreePanel::PATH_PROGRESS_CONTAINER));
    EXPECT_TRUE(Cell("RSCH_UNLOCK_RANGETIER2")->Find("LevelBar/Mastered")->IsVisible()) << "the grid is rebuilt";
}

TEST_F(ResearchJourney, APopupLeadsToTheResearchsLevelsAndATapBesideItClosesIt) {
    OpenTree("Combat");
    player.TapNode(&Cell("RSCH_SCOUTING")->GetNode());
    player.WaitForScreen(PaxUINames::RESEARCH_POP_UP);
    player.Tap(CNST_ResearchPopUp::PATH_BUTTON_INFO);
    player.WaitForScreen(PaxUINames::RESEARCH_INFO_PANEL);
    const auto levels = UI().CurrentController()->Find<ListComponent>(CNST_ResearchInfoPanel::PATH_BENEFITS);
    // Scouting stands at level 1, so the list holds that level and the one after it, two rows in
    // all.
    ASSERT_EQ(levels->Count(), 2) << "up to the next level";
    EXPECT_EQ(levels->GetRow(0)->Find("Column1")->GetText(), "Lets you scout other cities.");
    EXPECT_EQ(player.TextOf(CNST_ResearchInfoPanel::PATH_TITLE_TEXT), "Scouting");

    player.Tap(CNST_ResearchInfoPanel::PATH_BUTTON_BACK);
    player.WaitForScreen(PaxUINames::RESEARCH_TREE_PANEL);
    player.TapNode(&Cell("RSCH_TROOPHP")->GetNode());
    player.WaitForScreen(PaxUINames::RESEARCH_POP_UP);
    // The selection lives in the model shared by tree and popup. It has to be cleared when the
    // popup closes by a tap on the veil, as the checks below confirm.
    EXPECT_TRUE(BaseController::GetModel<ResearchTreeModel>()->SelectedResearch);
    player.TapAt({4, 4});  // the veil, beside the dialog
    player.Settle();
    EXPECT_FALSE(UI().IsPopUpOpen());
    EXPECT_FALSE(BaseController::GetModel<ResearchTreeModel>()->SelectedResearch);
    // The tap closed the popup and went no further: the tree's panel is still open.
    EXPECT_TRUE(UI().IsPanelOfTypeOpen<BaseController>());
}

TEST_F(ResearchJourney, AnUnmetResearchIsFinishedFromTheRowThatNeedsItAndLeadsBack) {
    OpenResearch("RSCH_TROOPATTACK");
    EXPECT_FALSE(IsShown(CNST_ResearchPanel::PATH_UPGRADE_BAR)) << "its requirements are unmet";
    const auto requirements = UI().CurrentController()->Find<ListComponent>(CNST_ResearchPanel::PATH_REQ);
    base::Ref<BaseComponent> unmet;
    for (int i = 0; i < requirements->Count(); ++i) {
        // The requirement is found by the beginning of its name, whatever its place in the list.
        // The search runs to the end, so with two matches the last would count.
        if (requirements->GetRow(i)->Find("Name")->GetText().starts_with("Tier 2 Infantry ")) {
            unmet = requirements->GetRow(i);
        }
    }
    ASSERT_TRUE(unmet) << "a research requirement of level 1 shows the name alone";
    player.TapNode(&unmet->Find("Action")->GetNode());
    // The nested panel has the same layout as the one before it, so waiting for the screen's name
    // would succeed at once. The extra parameter is what tells the two apart.
    player.WaitUntil([] { return UI().CurrentController()->Parameters()->HasInteger("ResearchDependency"); },
                     "the nested panel");
    player.Tap(CNST_ResearchPanel::PATH_BUTTON_INSTANT);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    player.Settle();
    EXPECT_EQ(Game().research->GetResearchLevel(ITS_RESEARCH), 1);
    ASSERT_TRUE(UI().IsPanelOfTypeOpen<BaseController>());
    // Finishing the requirement closes the nested panel by itself, and the one now on top no
    // longer carries the parameter.
    EXPECT_FALSE(UI().CurrentController()->Parameters()->HasInteger("ResearchDependency")) << "back where it was asked";
}

TEST_F(ResearchJourney, AnInstantResearchCountsWhenItsPanelClosedBeforeTheAnswer) {
    OpenResearch("RSCH_UNLOCK_RANGETIER2");
    // Holds the answer back so that the panels can be closed while the request is still out.
    sandbox.Force({.path = "/research/research", .hold = true});
    player.Tap(CNST_ResearchPanel::PATH_BUTTON_INSTANT);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    // With no panel left, the answer that ClearFaults lets through has to be handled without the
    // screen that asked for it.
    LeavePanels();
    sandbox.ClearFaults();
    player.Settle();
    EXPECT_EQ(Game().research->GetResearchLevel("RSCH_UNLOCK_RANGETIER2"), 1);
    player.WaitForText("Tier 2 Ranged");  // the banner
}

TEST_F(ResearchJourney, ACostReductionLetsThePlayerResearchWithThePriceShown) {
    // Names the researches alone. The academy and the gold from SetUp are still needed below, so
    // the test counts on an edit leaving the rest as it was.
    sandbox.EditPlayer(R"({"researches": {"RSCH_RESEARCHCOSTREDUCTION": 10}})");
    player.Relaunch();
    const auto level = Design().researchData->GetResearchData("RSCH_UNLOCK_RANGETIER2")->GetFirstLevel();
    const auto context = BaseController::GetModel<ResearchModel>()->researchContext();
    // The context has to know which tree and level it works on before it is asked for a price.
    context->SetGeneralStatus("treeCombat", level);
    std::string stocks;
    for (const auto& [type, amount] : level->resource_requirements) {
        // Rounded up to a whole number, since a stock below the exact price would not pay for it:
        // 99.2 becomes 100.
        const double reduced = std::ceil(context->GetFinalValue(ResearchContext::resources_requirements, type));
        // Were the reduction without effect, the stocks would equal the full price and the test
        // would prove nothing.
        ASSERT_LT(reduced, amount) << type;
        // Builds the members of a JSON object, with a comma before all but the first. Prices of
        // 150 and 80 would give "Resource1": 150,"Resource2": 80.
        stocks += fmt::format(R"({}"{}": {})", stocks.empty() ? "" : ",", type, reduced);
    }
    // The player now owns the reduced price and no more, so the button works only if panel and
    // server both apply the reduction. Doubled braces in the format stand for single ones.
    sandbox.EditPlayer(fmt::format(R"({{"resources": {{{}}}}})", stocks));
    player.Relaunch();
    OpenResearch("RSCH_UNLOCK_RANGETIER2");
    EXPECT_TRUE(IsEnabled(CNST_ResearchPanel::PATH_BUTTON_UPGRADE));
    player.Tap(CNST_ResearchPanel::PATH_BUTTON_UPGRADE);
    player.Settle();
    EXPECT_TRUE(IsShown(CNST_ResearchPanel::PATH_TASK)) << "the server agrees on the price";
}

TEST_F(ResearchJourney, TwoSkillPointsGoInOneRequestWhenThePopupClosesAndTheResetReturnsThem) {
    using Tree = CNST_SkillTreePanel;
    constexpr const char* PRESET = "PRESET_Hector_1";
    constexpr const char* SKILL = "Hector_MELEE_ATK";

    UI().ShowPanel(PaxUINames::HERO_PANEL,
                   ControllerParameters::Empty()->AddParameter("PresetId", PRESET)->AddParameter("HeroId", "Hector"));
    player.WaitForScreen(PaxUINames::HERO_PANEL);
    player.Tap(CNST_HeroPanel::PATH_SKILLS_BUTTON);
    player.WaitForScreen(PaxUINames::SKILL_TREE_PANEL);
    const int points = Game().heroes->GetPreset(PRESET)->GetAvailablePoints();
    // Two points are spent below, so with fewer the test could not run as written.
    ASSERT_GE(points, 2);
    EXPECT_EQ(PanelText(Tree::PATH_COLUMN2), std::to_string(points));

    // Finds the cell again on each call, because the tree may have redrawn it after a point was
    // spent or returned.
    const auto skill = [] {
        return UI().CurrentController()->Find(Tree::PATH_LIST)->GetNode().FindDescendant(SKILL)->Get<BaseComponent>();
    };
    // Empties the log, so that the counts below cover the skill taps alone.
    sandbox.ClearRequests();
    player.TapNode(&skill()->GetNode());
    player.WaitForScreen(PaxUINames::SKILL_POPUP);
    player.Tap(CNST_SkillPopup::PATH_BUTTON);
    // The second tap on the same button. Both points are held locally until the popup closes,
    // which the header and the empty log show next.
    player.Tap(CNST_SkillPopup::PATH_BUTTON);
    EXPECT_EQ(PanelText(Tree::PATH_COLUMN2), std::to_string(points - 2)) << "the header counts them at once";
    EXPECT_THAT(sandbox.Requests("/heroes/upgrade_skill"), testing::IsEmpty()) << "nothing is sent yet";
    // Closing the popup is what sends the points.
    player.PressBack();
    player.Settle();
    EXPECT_FALSE(UI().IsPopUpOpen());

    const std::vector<test::LoggedRequest> sent = sandbox.Requests("/heroes/upgrade_skill");
    ASSERT_THAT(sent, testing::SizeIs(1));
    // The one request names the level reached and not a step: two points on an unlearned skill
    // give level 2.
    EXPECT_EQ(sent.front().body.At("level").AsInt64(), 2);
    EXPECT_EQ(sent.front().body.At("skill_id").AsString(), SKILL);
    EXPECT_EQ(skill()->Find("LevelBar/LevelText")->GetText(), "Level 2");
    EXPECT_EQ(PanelText(Tree::PATH_COLUMN2), std::to_string(points - 2));

    player.Tap(Tree::PATH_RESET_BUTTON);
    player.Settle();
    EXPECT_EQ(PanelText(Tree::PATH_COLUMN2), std::to_string(points)) << "the reset returns both points";
    EXPECT_FALSE(skill()->Find("LevelBar/LevelText")->IsVisible());
}

TEST_F(ResearchJourney, AFailedSkillRequestShowsThePointsAgainAndOpensTheTree) {
    using Tree = CNST_SkillTreePanel;
    // Opens the tree directly, without the hero panel before it. The preset goes under "PRESET_ID"
    // here, while the hero panel takes it as "PresetId".
    UI().ShowPanel(PaxUINames::SKILL_TREE_PANEL,
                   ControllerParameters::Empty()->AddParameter("PRESET_ID", "PRESET_Hector_1"));
    player.WaitForScreen(PaxUINames::SKILL_TREE_PANEL);
    const std::string points = PanelText(Tree::PATH_COLUMN2);
    const auto skill = [] {
        return UI()
            .CurrentController()
            ->Find(Tree::PATH_LIST)
            ->GetNode()
            .FindDescendant("Hector_BUILD_TIME")
            ->Get<BaseComponent>();
    };
    player.TapNode(&skill()->GetNode());
    player.Tap(CNST_SkillPopup::PATH_BUTTON);
    // The header has already counted the point, though no request has gone out. This is the local
    // change that the refusal must undo.
    EXPECT_NE(PanelText(Tree::PATH_COLUMN2), points);
    // Forced before the popup closes, since closing it sends the request.
    sandbox.Force({.path = "/heroes/upgrade_skill", .code = 400});
    player.PressBack();
    player.Settle();
    // The refused point is back in the header, and the cell shows no level, as before the tap.
    EXPECT_EQ(PanelText(Tree::PATH_COLUMN2), points);
    EXPECT_FALSE(skill()->Find("LevelBar/LevelText")->IsVisible());
    // A refusal may open popups of its own. They have to go first, or the next tap would land on
    // them and not on the tree.
    while (UI().IsPopUpOpen()) {  // whatever the refusal said
        UI().HidePopUp();
    }
    // A tree still waiting for its answer would ignore this tap, so the popup opening again shows
    // that the failure released it.
    player.TapNode(&skill()->GetNode());
    EXPECT_TRUE(UI().TryGetPopup(PaxUINames::SKILL_POPUP)) << "the tree takes taps again";
}

}  // namespace
}  // namespace tidecrown
