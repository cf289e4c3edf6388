/*
 * Plays alliance life through the real screens against a sandbox server: finding and joining,
 * founding, applications, ranks and help. The fixture adds navigation and list helpers to
 * SocialJourney. Other players act through sandbox requests, while the player mostly taps and
 * types. The tests then compare what the screens show with the client's managers or the sandbox's
 * own state. Since answers arrive over several frames, steps wait for a screen, a text or a
 * condition before they check that something is absent or tap something that moves.
 */
#include <regex>

#include "engine/canvas/rect_transform.h"
#include "engine/loop/screen.h"
#include "journeys/social_journey.h"
#include "layouts/AcceptMembersApplications.h"
#include "layouts/AllianceCreate.h"
#include "layouts/AllianceHelp.h"
#include "layouts/AllianceJoin.h"
#include "layouts/AllianceOverview.h"
#include "layouts/AllianceProfile.h"
#include "layouts/ChatPanel.h"
#include "layouts/HUD.h"
#include "layouts/ManageAlliance.h"
#include "model/economy/resources/rss.h"
#include "model/economy/statistics_manager.h"
#include "model/game/controller_parameters.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"
#include "support/analytics.h"
#include "view/screens/alliance/alliance_join_controller.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Join = CNST_AllianceJoin;
using Create = CNST_AllianceCreate;
using Profile = CNST_AllianceProfile;

class AllianceJourney : public SocialJourney {
protected:
    // For a player without an alliance. The same HUD icon opens the overview in OpenManagement and
    // the help screen in the help test, so the wait would fail for a member.
    void OpenAllianceScreens() {
        player.Tap(CNST_HUD::PATH_MENU_ICON3);
        player.WaitForScreen(PaxUINames::ALLIANCE_JOIN);
        player.Settle();
    }

    /// Scrolls the list of alliances until a name shows.
    void ScrollUntil(std::string_view name, float notches) {
        // The wheel turns at the middle of the screen, so the list has to lie there.
        const engine::Vec2 middle = engine::Vec2(engine::Screen::Size()) * 0.5F;
        // Stops as soon as the name shows. The limit of 80 turns ends the loop when the name never
        // comes, and the check below then reports it without ending the test.
        for (int turn = 0; turn < 80 && !player.Sees(name); ++turn) {
            player.TurnWheel(middle, notches);
            player.Step(0.2);
            player.Settle();
        }
        EXPECT_TRUE(player.Sees(name)) << name;
    }

    /// From the HUD's alliance button, through the overview to the management.
    void OpenManagement() {
        player.Tap(CNST_HUD::PATH_MENU_ICON3);
        player.WaitForScreen(PaxUINames::ALLIANCE_OVERVIEW);
        player.Tap(CNST_AllianceOverview::PATH_MANAGE_ALLIANCE);
        player.WaitForScreen(PaxUINames::MANAGE_ALLIANCE);
        player.Settle();
    }

    /// A part of a row of a list on the open panel.
    void TapInRow(std::string_view list, int row, std::string_view part) {
        // Nothing in this chain is checked for null: the panel must be open and its list, row and
        // part present, so callers wait for a row's text first.
        player.TapNode(&UI().CurrentController()->Find<ListComponent>(list)->GetRow(row)->Find(part)->GetNode());
    }

    [[nodiscard]] bool Shows(std::string_view path) const { return player.Find(path) != nullptr; }

    /// Each row's power, written in groups of three as the alliance's other screens write it; one of them has four
    /// digits or more, so that a group shows.
    void ExpectPowersInGroups(std::string_view list, std::string_view part) {
        // "999" and "12,345" match; "12345" does not, because after at most three digits a comma
        // has to follow.
        static const std::regex grouped(R"([0-9]{1,3}(,[0-9]{3})*)");
        const auto rows = UI().CurrentController()->Find<ListComponent>(list);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_GT(rows->Count(), 0);
        bool grouping = false;
        for (int row = 0; row < rows->Count(); ++row) {
            const std::string power = rows->GetRow(row)->Find(part)->GetText();
            EXPECT_TRUE(std::regex_match(power, grouped)) << power;
            // A well-formed power longer than three characters must hold a comma: "999" has three,
            // "1,000" has five.
            grouping = grouping || power.size() > 3;
        }
        EXPECT_TRUE(grouping);
    }

    // Counted from zero: the first page is 0.
    static int CurrentPage() { return UI().GetModel<AllianceJoinModel>()->CurrentPage(); }

    // Initialised once the base class is built, so Game().user must exist by then. The tests look
    // for this name as a founder and in the power ranking.
    const std::string name = Game().user->villageName();
};

TEST_F(AllianceJourney, APlayerPagesSearchesOpensAProfileAndJoinsAnOpenAlliance) {
    // Both the 42 alliances and Circe's are set up before the screen opens, so that its list runs
    // over several pages. Circe's is open, which lets the player join without an application.
    sandbox.Control("alliances", R"({"count":42})");
    LetCirceFound("OPEN");
    OpenAllianceScreens();
    player.WaitForText("League of Oars");
    player.Screenshot("AllianceJoin");
    ExpectPowersInGroups(Join::PATH_ALLIANCE_LIST, "Cell/HeaderItem3/TextList1");

    // Negative notches move on to later pages, positive ones back towards the first.
    ScrollUntil("[SIR] Sirens", -3);
    EXPECT_EQ(CurrentPage(), 2);
    ScrollUntil("[OAR] League of Oars", 3);
    EXPECT_EQ(CurrentPage(), 0);

    // A search that finds nothing says so, and one that finds an alliance no longer does.
    const std::string noMatch = LM::_("AllianceSearch_NoMatch");
    // Checked before the search, so that the text awaited below can only come from the search
    // itself.
    EXPECT_FALSE(player.Sees(noMatch));
    player.TypeInto("Root/AllianceName/AllianceSearchBar/AllianceName", "kraken");
    player.Tap(Join::PATH_SEARCH_ICON);
    player.WaitForText(noMatch);
    // Part of the name in small letters is enough to find Sirens; the later search in capitals
    // finds it too.
    player.TypeInto("Root/AllianceName/AllianceSearchBar/AllianceName", "siren");
    player.Tap(Join::PATH_SEARCH_ICON);
    // Sirens has to show before the absences are checked, or they could be read before the new
    // results arrive.
    player.WaitUntil([&] { return player.Sees("[SIR] Sirens"); }, "the search");
    EXPECT_FALSE(player.Sees("League of Oars"));
    EXPECT_FALSE(player.Sees(noMatch));
    player.Tap(Join::PATH_ALLIANCE_ICON);
    player.WaitForScreen(PaxUINames::ALLIANCE_PROFILE);
    player.WaitForText("Alliance profile");
    EXPECT_EQ(player.TextOf(Profile::PATH_TITLE), "[SIR] Sirens");
    EXPECT_EQ(player.TextOf("Root/AllianceOverviewHeader/HeaderItem1/TextList"), "Circe");
    player.Screenshot("AllianceProfileOfAnother");

    player.PressBack();
    player.WaitForScreen(PaxUINames::ALLIANCE_JOIN);
    // Coming back shows the full list again, the League included, so the search has to be repeated
    // before joining.
    player.WaitForText("League of Oars");
    player.TypeInto("Root/AllianceName/AllianceSearchBar/AllianceName", "SIRENS");
    player.Tap(Join::PATH_SEARCH_ICON);
    // The League's disappearance shows that the results have replaced the full list. Tapping a
    // join button earlier could pick another alliance.
    player.WaitUntil([&] { return !player.Sees("League of Oars"); }, "the search");
    player.Tap(Join::PATH_JOIN_BUTTON);
    player.WaitForScreen(PaxUINames::ALLIANCE_PROFILE);
    player.Settle();
    // The client already counts the player as a member, with no approval in between.
    EXPECT_EQ(Alliance().UserAlliance()->name, "Sirens");
    // The ranking sits in a folded section, which must be opened before its rows can be read.
    player.Tap(Profile::PATH_MEMBERS_POWER_RANKING_SPOILER);
    player.WaitForText(name);
    // The alliance counts the player's power as the HUD does.
    const auto ranking = UI().CurrentController()->Find<ListComponent>(Profile::PATH_MEMBERS_POWER_RANKING_EXTANDABLE);
    // The player's place in the ranking is not assumed, so the row is found by name. If it is
    // missing, listed stays empty and the comparison below fails.
    std::string listed;
    for (int row = 0; row < ranking->Count(); ++row) {
        if (ranking->GetRow(row)->Find("Column1")->GetText() == name) {
            listed = ranking->GetRow(row)->Find("Column2")->GetText();
        }
    }
    EXPECT_EQ(listed, Formatter::FormatNumberWithSeparators(
                          static_cast<double>(Game().statistics->statisticsData->power.global_power)));
    // Two members: Circe, who founded it, and the player.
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
    // Gives the check of the tag time to finish before its icons are read.
    player.Settle();
    const auto visible = [&](const char* path) { return player.Find(path) != nullptr; };
    EXPECT_TRUE(visible(Create::PATH_ROOT_SCROLLVIEW_ALLIANCETAGBLOCK_ALLIANCEBARCHECKED_CROSSICON));
    EXPECT_FALSE(visible(Create::PATH_ROOT_SCROLLVIEW_ALLIANCETAGBLOCK_ALLIANCEBARCHECKED_CHECKICON));
    // Dereferences what Find returns, so it may be used only for elements that are on the screen.
    const auto place = [&](const char* path) { return engine::RectTransform::Of(*player.Find(path)).ScreenRect(); };
    EXPECT_FALSE(place(Create::PATH_RANDOM_BUTTON).Overlaps(place(Create::PATH_CUSTOMIZE_BUTTON)));
    player.Screenshot("AllianceCreate");

    // The tag is now free and the name is the one thing left to refuse, so the message below must
    // come from the check of words.
    player.TypeInto(Create::PATH_ALLIANCE_TAG, "ARG");
    player.TypeInto(Create::PATH_ALLIANCE_NAME, "Knaves");
    player.Settle();
    EXPECT_TRUE(visible(Create::PATH_ROOT_SCROLLVIEW_ALLIANCETAGBLOCK_ALLIANCEBARCHECKED_CHECKICON));
    player.Tap(Create::PATH_CREATE_BUTTON);
    player.WaitForText("Watch your words");
    EXPECT_TRUE(player.Sees("The Name holds words that are not allowed."));
    player.TapText("OK");

    // Only the name is typed again. The profile below shows ARG and the motto, so the refusal must
    // have left the other fields as they were.
    player.TypeInto(Create::PATH_ALLIANCE_NAME, "Argonauts");
    player.Tap(Create::PATH_CREATE_BUTTON);
    player.WaitForScreen(PaxUINames::ALLIANCE_PROFILE);
    player.WaitForText("[ARG] Argonauts");
    EXPECT_EQ(player.TextOf("Root/AllianceOverviewHeader/HeaderItem1/TextList"), name);
    EXPECT_TRUE(player.Sees("Row together"));

    // The analytics hear of the founding, and of leaving the alliance's screens once.
    const auto told = [](std::string_view name) { return std::ranges::count(test::AnalyticsNames(), name); };
    // Exactly one, so the refused attempt with the forbidden name did not count as a founding.
    EXPECT_EQ(told("ALLIANCE_JOINED"), 1);
    // The status may be reported more than once, so this sets only a lower bound.
    EXPECT_GE(told("alliance_status"), 1);
    // The profile is still open here, so the exit must not have been reported yet.
    EXPECT_EQ(told("alliance_menu_exit"), 0);
    // Goes back until no panel is open, with five presses as the limit in case one refuses to
    // close.
    for (int back = 0; back < 5 && UI().IsPanelOpen(); ++back) {
        player.PressBack();
    }
    player.WaitUntil([&] { return told("alliance_menu_exit") == 1; }, "the exit from the alliance's screens");

    UI().ShowPanel(PaxUINames::CHAT_PANEL, ControllerParameters::Empty()->AddParameter("selected_tap", 1));
    player.WaitForScreen(PaxUINames::CHAT_PANEL);
    player.WaitForText("Welcome to your alliance's chat");
    // The founding must also have made the alliance's room, or the chat would show this text
    // instead.
    EXPECT_FALSE(player.Find(CNST_ChatPanel::PATH_UNAVAILABLE_ROOM_TEXT));
    player.PressBack();
    player.Settle();
    EXPECT_EQ(told("alliance_menu_exit"), 1) << "the chat is not one of the alliance's screens";
}

TEST_F(AllianceJourney, APrivateAllianceAcceptsOneApplicantAndDeniesAnother) {
    const std::string medea = sandbox.AddPlayer("Medea");
    // Founded through the manager as an open alliance, so that making it private on the screen
    // below is a real change.
    Alliance().CreateAlliance({"Argonauts", "We row", "ARG", "OPEN", {}, "Onward", ""});
    player.Settle();
    // The player founds this alliance, so the test stores the id itself before any InAlliance
    // request is built.
    allianceId = Alliance().UserAlliance()->id;

    OpenManagement();
    // Editing reuses the founding screen: its create button saves the settings and returns to the
    // management.
    player.Tap(CNST_ManageAlliance::PATH_EDIT_SETTINGS_CELL);
    player.WaitForScreen(PaxUINames::ALLIANCE_CREATE);
    player.Tap(Create::PATH_PRIVATE_CHECK_BOX);
    player.Tap(Create::PATH_CREATE_BUTTON);
    player.WaitForScreen(PaxUINames::MANAGE_ALLIANCE);
    player.Settle();
    EXPECT_EQ(Alliance().UserAlliance()->ClanType(), ClanType::PRIVATE);

    // The message goes into the JSON unescaped, so it must hold no quotes or backslashes. The
    // status "applied" shows that the private alliance queued the player instead of admitting
    // them.
    const auto apply = [&](const std::string& who, std::string_view message) {
        const base::json::Value answer =
            sandbox.Act(who, "/clans/smart_join", InAlliance(fmt::format(R"("message":"{}")", message)));
        EXPECT_EQ(answer.At("data").At("status").AsString(), "applied");
    };
    // ExpectPowersInGroups needs a row with a power of at least four digits, so Medea's town hall
    // is raised before she applies.
    sandbox.EditPlayer(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 8}]})", medea);
    apply(circe, "I sing well");
    apply(medea, "I brew potions");
    player.Tap(CNST_ManageAlliance::PATH_ACCEPT_MEMBERS_CELL);
    player.WaitForScreen(PaxUINames::ACCEPT_MEMBERS_APPLICATIONS);
    player.WaitForText("I brew potions");
    EXPECT_TRUE(player.Sees("I sing well"));
    const std::string nobody = LM::_("AllianceApplications_Empty");
    EXPECT_FALSE(player.Sees(nobody));
    player.Screenshot("AcceptMembersApplications");

    using Applications = CNST_AcceptMembersApplications;
    ExpectPowersInGroups(Applications::PATH_PLAYER_APPLICATION_LIST, Applications::PATH_NUMBER);
    TapInRow(Applications::PATH_PLAYER_APPLICATION_LIST, 0, Applications::PATH_ACCEPT_BUTTON);  // Circe's
    player.WaitForText("Let Circe join the alliance?");
    player.TapText("Accept");
    // Medea's row moves up to index 0 only when Circe's has gone; without this wait the next tap
    // could reject Circe.
    player.WaitUntil([&] { return !player.Sees("I sing well"); }, "Circe's row to go");
    TapInRow(Applications::PATH_PLAYER_APPLICATION_LIST, 0, Applications::PATH_REJECT_BUTTON);
    player.WaitForText("Turn Medea away?");
    player.TapText("Deny");
    player.WaitUntil([&] { return !player.Sees("I brew potions"); }, "Medea's row to go");
    player.WaitForText(nobody);
    player.Settle();
    // The rows vanish in both cases, so membership is what tells accepting from denying.
    EXPECT_TRUE(Alliance().UserAlliance()->UserIsInAlliance(circe));
    EXPECT_FALSE(Alliance().UserAlliance()->UserIsInAlliance(medea));
}

TEST_F(AllianceJourney, RanksChangeWhatAMemberMayManageUntilTheAllianceIsDisbanded) {
    LetCirceFound("OPEN");
    Alliance().JoinAlliance(allianceId);
    player.Settle();
    // Circe leads the alliance, so she is the one who changes the player's role.
    const auto promote = [&](std::string_view role) {
        Act(circe, "/clans/change_role", InAlliance(fmt::format(R"("member_id":"{}","role":"{}")", self, role)));
    };
    OpenManagement();
    EXPECT_FALSE(Shows(CNST_ManageAlliance::PATH_ACCEPT_MEMBERS_CELL));
    EXPECT_FALSE(Shows(CNST_ManageAlliance::PATH_EDIT_SETTINGS_CELL));
    promote("elder");
    // An absence cannot be waited for, so the screen settles before the elder's cells are checked.
    player.Settle();
    EXPECT_FALSE(Shows(CNST_ManageAlliance::PATH_EDIT_SETTINGS_CELL));
    EXPECT_TRUE(player.Sees("Leave the alliance"));
    promote("co_leader");
    // The management screen stays open throughout and has to take up the new rank by itself.
    player.WaitUntil([&] { return Shows(CNST_ManageAlliance::PATH_EDIT_SETTINGS_CELL); }, "the co-leader's cells");
    EXPECT_TRUE(Shows(CNST_ManageAlliance::PATH_ACCEPT_MEMBERS_CELL));
    // A co-leader may edit and accept, but handing over the leadership stays with the leader.
    EXPECT_FALSE(Shows(CNST_ManageAlliance::PATH_TRANSFER_LEADERSHIP_CELL));
    player.Screenshot("ManageAlliance");

    player.Tap(CNST_ManageAlliance::PATH_EDIT_SETTINGS_CELL);
    player.WaitForScreen(PaxUINames::ALLIANCE_CREATE);
    // For a co-leader the same screen leaves out name and tag, and the name is checked to be
    // unchanged after saving.
    EXPECT_FALSE(Shows(Create::PATH_ALLIANCE_NAME));
    EXPECT_FALSE(Shows(Create::PATH_ALLIANCE_TAG));
    player.TypeInto(Create::PATH_FIELD, "Songs of the sea");
    player.Tap(Create::PATH_CREATE_BUTTON);
    player.WaitForScreen(PaxUINames::MANAGE_ALLIANCE);
    player.Settle();
    // The stored text is expected to end in a line break after the words typed.
    EXPECT_EQ(Alliance().UserAlliance()->description, "Songs of the sea\n");
    EXPECT_EQ(Alliance().UserAlliance()->name, "Sirens");

    // Circe hands over before she leaves, while the alliance is still hers to give.
    Act(circe, "/clans/transfer_ownership", InAlliance(fmt::format(R"("user_id":"{}")", self)));
    Act(circe, "/clans/leave_clan", InAlliance());
    player.WaitUntil([&] { return player.Sees("Disband the alliance"); }, "the leader's cells");
    EXPECT_TRUE(Shows(CNST_ManageAlliance::PATH_TRANSFER_LEADERSHIP_CELL));
    player.Tap(CNST_ManageAlliance::PATH_DISBAND_ALLIANCE_CELL);
    player.WaitForText("Every member will have to find another");
    player.TapText("Disband");
    // Two dialogs follow each other, both with a "Disband" button. Waiting for the second text
    // keeps the second tap from landing on the first dialog.
    player.WaitForText("This cannot be undone");
    player.TapText("Disband");
    player.WaitForScreen(PaxUINames::ALLIANCE_JOIN);
    EXPECT_FALSE(Alliance().IsInAlliance());
}

TEST_F(AllianceJourney, HelpingAllShortensAnAllysJobPaysLoyaltyAndCountsDownAtTheCap) {
    // Gives Circe the resources and the town hall to start the upgrade requested below.
    sandbox.EditPlayer(R"({"resources":{"Resource1":1e7,"Resource2":1e7,"Resource3":1e7,"Resource4":1e7},
        "buildings":[{"slot":0,"code":"BLDTOWNHALL","level":10},{"slot":23,"code":"BLDLOGGINGCAMP","level":8}]})",
                       circe);
    LeadAlliance();
    const std::string job = Act(circe, "/building/upgrade", R"({"slot_id":23,"building_code":"BLDLOGGINGCAMP"})")
                                .At("task")
                                .At("_id")
                                .AsString();
    // Read from the sandbox's world and not from the client, so it shows whether the server itself
    // shortened the job.
    const auto endOfJob = [&] { return sandbox.Control("world").At("timers").At(job).At("eta").AsDouble(); };
    const double unhelped = endOfJob();
    Act(circe, "/clans/request_help", InAlliance(fmt::format(R"("task_id":"{}")", job)));
    // The player has given 49 helps today. The screen shows that as 4900/5000, or 100 loyalty a
    // help, so helping Circe is the 50th and reaches the cap.
    sandbox.EditPlayer(fmt::format(R"({{"helps_today": 49, "last_help": {}}})",
                                   sandbox.StoredPlayer().At("created_at").AsDouble() + 60));
    // The record was changed on the server, so the client starts again to load it. The loyalty is
    // read afterwards, as the value to compare with.
    Relaunch();
    const double loyalty = RSS::CurAllianceCurrency();

    player.Tap(CNST_HUD::PATH_MENU_ICON3);
    player.WaitForScreen(PaxUINames::ALLIANCE_HELP);
    player.WaitForText("Circe");
    EXPECT_EQ(player.TextOf(CNST_AllianceHelp::PATH_TASK_STATUS), "4900/5000");
    player.Screenshot("AllianceHelp");
    player.Tap(CNST_AllianceHelp::PATH_HELP_ALL_BUTTON);
    player.WaitUntil([&] { return !player.Sees("Circe"); }, "the request to go");
    player.WaitForText(LM::_("AllianceHelp_Empty"));
    player.Settle();
    EXPECT_LT(endOfJob(), unhelped);
    // The loyalty may arrive after the request has left the list, so it gets a wait of its own.
    player.WaitUntil([&] { return RSS::CurAllianceCurrency() > loyalty; }, "the loyalty to land");
    // At the cap the status line changes from the count to the time until more can be earned.
    EXPECT_TRUE(base::Contains(player.TextOf(CNST_AllianceHelp::PATH_TASK_STATUS), "More loyalty in"));
}

}  // namespace
}  // namespace tidecrown
