#include <gmock/gmock.h>

#include "city/buildings/buildings_manager.h"
#include "core/game_manager.h"
#include "economy/research/research_manager.h"
#include "economy/resources/rss.h"
#include "economy/troops/troops.h"
#include "layouts/BarracksPanel.h"
#include "layouts/ConfirmationPopup.h"
#include "layouts/InputPopup.h"
#include "layouts/ResearchPanel.h"
#include "support/player.h"
#include "ui/screens/base_controller.h"
#include "ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

constexpr const char* TROOPS = "Root/Container/ScrollviewContainer/Scrollview/Troops";
constexpr const char* BUTTON_TRAIN = "Root/Container/UpgradeBar/RightButtonContainer/ButtonUpgrade";
constexpr const char* BUTTON_INSTANT_TRAIN = "Root/Container/UpgradeBar/LeftButtonContainer/ButtonInstant";

constexpr const char* LOCKED_UNIT = "HOPLITE_T2";
constexpr const char* ITS_RESEARCH = "RSCH_UNLOCK_MELEETIER2";
constexpr int BARRACKS = 15;

/// A rich player with an academy, who reaches the research screens as a player does.
class ResearchJourney : public testing::Test {
protected:
    void SetUp() override {
        sandbox.EditPlayer(R"({"researches": {"RSCH_SCOUTING": 1}, "resources": {"hard_currency": 100000,
            "Resource1": 1000000, "Resource2": 1000000, "Resource3": 1000000, "Resource4": 1000000},
            "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5}, {"slot": 2, "code": "BLDACADEMY", "level": 3},
            {"slot": 15, "code": "BLDBARRACKS", "level": 1}]})");
        player.Relaunch();
    }

    void Open(std::string_view screen, int slot) {
        UI().ShowPanel(screen, ControllerParameters::Empty()->AddParameter("BuildingData",
                                                                           Game().buildings->GetBuildingAtSlot(slot)));
        player.WaitForScreen(screen);
    }

    static base::Ref<BaseComponent> Row(std::string_view list, std::string_view name) {
        return UI().CurrentController()->Find(list)->GetNode().Find(name)->Get<BaseComponent>();
    }
    static bool IsShown(std::string_view path) { return UI().CurrentController()->Find(path)->IsVisible(); }
    static bool IsEnabled(std::string_view path) {
        return UI().CurrentController()->Find<ButtonComponent>(path)->GetEnabledState();
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(ResearchJourney, ALockedUnitIsResearchedForGoldThenTrained) {
    Open(PaxUINames::BARRACKS_PANEL, BARRACKS);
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
    EXPECT_TRUE(IsShown(CNST_ResearchPanel::PATH_MASTERED));
    EXPECT_FALSE(IsShown(CNST_ResearchPanel::PATH_UPGRADE_BAR));

    player.Tap(CNST_ResearchPanel::PATH_BUTTON_BACK);
    player.WaitForScreen(PaxUINames::BARRACKS_PANEL);
    ASSERT_TRUE(Row(TROOPS, LOCKED_UNIT)->Find<SliderComponent>("Slider")->IsVisible()) << "the row unlocks";
    EXPECT_FALSE(Row(TROOPS, LOCKED_UNIT)->Find("Lock")->IsVisible());

    const int before = Troops::InBarracks(LOCKED_UNIT);
    const auto choose = [&](int amount) {
        player.TapNode(&Row(TROOPS, LOCKED_UNIT)->Find("Amount")->GetNode());
        player.TypeInto(CNST_InputPopup::PATH_QUEUED_TEXT, std::to_string(amount));
        player.PressEnter();
        player.Settle();
    };
    choose(5);
    player.Tap(BUTTON_TRAIN);
    player.Settle();
    EXPECT_EQ(Troops::InBarracks(LOCKED_UNIT), before);
    choose(3);
    player.Tap(BUTTON_INSTANT_TRAIN);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    player.Settle();
    EXPECT_EQ(Troops::InBarracks(LOCKED_UNIT), before + 3) << "an instant training adds the troops at once";
    player.LetTimePass(1h);
    player.Settle();
    EXPECT_EQ(Troops::InBarracks(LOCKED_UNIT), before + 8);
    EXPECT_EQ(Row(TROOPS, LOCKED_UNIT)->Find("Count/Text")->GetText(), std::to_string(before + 8));
}

}  // namespace
}  // namespace tidecrown
