#include "engine/loop/screen.h"
#include "journeys/social_journey.h"
#include "layouts/AllianceCreate.h"
#include "layouts/AllianceJoin.h"
#include "layouts/AllianceProfile.h"
#include "layouts/ChatPanel.h"
#include "layouts/HUD.h"
#include "screens/alliance/alliance_join_controller.h"
#include "ui/screens/controller_parameters.h"
#include "ui/screens/pax_ui_manager.h"
#include "ui/widgets.h"

namespace tidecrown {
namespace {

using Join = CNST_AllianceJoin;
using Create = CNST_AllianceCreate;
using Profile = CNST_AllianceProfile;

class AllianceJourney : public SocialJourney {
protected:
    void OpenAllianceScreens() {
        player.Tap(CNST_HUD::PATH_MENU_ICON3);
        player.WaitForScreen(PaxUINames::ALLIANCE_JOIN);
        player.Settle();
    }

    /// Scrolls the list of alliances until a name shows.
    void ScrollUntil(std::string_view name, float notches) {
        const engine::Vec2 middle = engine::Vec2(engine::Screen::Size()) * 0.5F;
        for (int turn = 0; turn < 80 && !player.Sees(name); ++turn) {
            player.TurnWheel(middle, notches);
            player.Step(0.2);
            player.Settle();
        }
        EXPECT_TRUE(player.Sees(name)) << name;
    }

    static int CurrentPage() { return UI().GetModel<AllianceJoinModel>()->CurrentPage(); }

    const std::string name = Game().user->villageName();
};

TEST_F(AllianceJourney, APlayerPagesSearchesOpensAProfileAndJoinsAnOpenAlliance) {
    sandbox.Control("alliances", R"({"count":42})");
    LetCirceFound("OPEN");
    OpenAllianceScreens();
    player.WaitForText("League of Oars");
    player.Screenshot("AllianceJoin");

    ScrollUntil("[SIR] Sirens", -3);
    EXPECT_EQ(CurrentPage(), 2);
    ScrollUntil("[OAR] League of Oars", 3);
    EXPECT_EQ(CurrentPage(), 0);

    player.TypeInto("Root/AllianceName/AllianceSearchBar/AllianceName", "siren");
    player.Tap(Join::PATH_SEARCH_ICON);
    player.WaitUntil([&] { return !player.Sees("League of Oars"); }, "the search");
    EXPECT_TRUE(player.Sees("[SIR] Sirens"));
    player.Tap(Join::PATH_ALLIANCE_ICON);
    player.WaitForScreen(PaxUINames::ALLIANCE_PROFILE);
    player.WaitForText("Alliance profile");
    EXPECT_EQ(player.TextOf(Profile::PATH_TITLE), "[SIR] Sirens");
    EXPECT_EQ(player.TextOf("Root/AllianceOverviewHeader/HeaderItem1/TextList"), "Circe");
    player.Screenshot("AllianceProfileOfAnother");

    player.PressBack();
    player.WaitForScreen(PaxUINames::ALLIANCE_JOIN);
    player.WaitForText("League of Oars");
    player.TypeInto("Root/AllianceName/AllianceSearchBar/AllianceName", "SIRENS");
    player.Tap(Join::PATH_SEARCH_ICON);
    player.WaitUntil([&] { return !player.Sees("League of Oars"); }, "the search");
    player.Tap(Join::PATH_JOIN_BUTTON);
    player.WaitForScreen(PaxUINames::ALLIANCE_PROFILE);
    player.Settle();
    EXPECT_EQ(Alliance().UserAlliance()->name, "Sirens");
    player.Tap(Profile::PATH_MEMBERS_POWER_RANKING_SPOILER);
    player.WaitForText(name);
    EXPECT_EQ(player.TextOf("Root/AllianceOverviewHeader/HeaderItem2/TextList"), "2 / 100");
    player.Screenshot("AllianceProfileOwn");
}

TEST_F(AllianceJourney, FoundingChecksTheTagAndTheWordsThenOpensTheProfileAndTheRoom) {
    OpenAllianceScreens();
    player.TapText("Create");
    player.WaitForScreen(PaxUINames::ALLIANCE_CREATE);
    player.TypeInto(Create::PATH_ALLIANCE_NAME, "Argonauts");
    player.TypeInto(Create::PATH_ALLIANCE_TAG, "OAR");  // the League of Oars has it
    player.TypeInto(Create::PATH_ALLIANCE_MOTTO, "Row together");
    player.Settle();
    const auto visible = [&](const char* path) { return player.Find(path) != nullptr; };
    EXPECT_TRUE(visible(Create::PATH_ROOT_SCROLLVIEW_ALLIANCETAGBLOCK_ALLIANCEBARCHECKED_CROSSICON));
    EXPECT_FALSE(visible(Create::PATH_ROOT_SCROLLVIEW_ALLIANCETAGBLOCK_ALLIANCEBARCHECKED_CHECKICON));
    player.Screenshot("AllianceCreate");

    player.TypeInto(Create::PATH_ALLIANCE_TAG, "ARG");
    player.TypeInto(Create::PATH_ALLIANCE_NAME, "Knaves");
    player.Settle();
    EXPECT_TRUE(visible(Create::PATH_ROOT_SCROLLVIEW_ALLIANCETAGBLOCK_ALLIANCEBARCHECKED_CHECKICON));
    player.Tap(Create::PATH_CREATE_BUTTON);
    player.WaitForText("Watch your words");
    EXPECT_TRUE(player.Sees("The Name holds words that are not allowed."));
    player.TapText("OK");

    player.TypeInto(Create::PATH_ALLIANCE_NAME, "Argonauts");
    player.Tap(Create::PATH_CREATE_BUTTON);
    player.WaitForScreen(PaxUINames::ALLIANCE_PROFILE);
    player.WaitForText("[ARG] Argonauts");
    EXPECT_EQ(player.TextOf("Root/AllianceOverviewHeader/HeaderItem1/TextList"), name);
    EXPECT_TRUE(player.Sees("Row together"));

    UI().ShowPanel(PaxUINames::CHAT_PANEL, ControllerParameters::Empty()->AddParameter("selected_tap", 1));
    player.WaitForScreen(PaxUINames::CHAT_PANEL);
    player.WaitForText("Welcome to your alliance's chat");
    EXPECT_FALSE(player.Find(CNST_ChatPanel::PATH_UNAVAILABLE_ROOM_TEXT));
}

}  // namespace
}  // namespace tidecrown
