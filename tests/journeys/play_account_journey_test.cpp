/*
 * Plays through what a player meets around an account: accepting the terms, linking a city,
 * logging out and back in, starting anew, and waiting out maintenance. The tests tap and type in
 * the running game, then check the screen, the game state and the requests that the sandbox
 * received. The platform's answers, such as the signed-in account or the browser, are set up by
 * the test. Account answers and login faults have to be in place before the Player is created,
 * because they matter during the start.
 */
#include "base/clock.h"
#include "layouts/ChangeUsernamePopup.h"
#include "layouts/MaintenancePopup.h"
#include "layouts/MessagePopUp.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/login/first_party_account.h"
#include "model/network/messages/city_messages.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "platform/services/games_platform.h"
#include "platform/services/stand_in_file.h"
#include "support/player.h"
#include "view/screens/hud/account/change_username_popup_controller.h"
#include "view/ui/widgets.h"

namespace {

using namespace std::chrono_literals;
using namespace tidecrown;
using test::Player;

// For tests that have to tap something before play begins; waiting for play would hang on that
// popup.
constexpr test::PlayerOptions FROM_THE_START = {.waitUntilPlaying = false};

void OpenAccountPanel(Player& player) {
    UI().ShowPanel(PaxUINames::CHANGE_ACCOUNT, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::CHANGE_ACCOUNT);
}

// Needs a game in play and ends on the login panel, where the city can be reopened or replaced.
void LogOut(Player& player) {
    OpenAccountPanel(player);
    player.TapText("Log Out");
    player.TapText("Confirm");
    player.WaitForScreen(PaxUINames::LOGIN_PANEL);
}

// The start time is read when this is called, so build the fault right before forcing it. It
// answers every login until ClearFaults.
test::Fault Maintenance(double secondsLeft) {
    return {.path = "/game/login",
            .times = -1,
            .code = 900,
            .data = base::json::Value::Object{{"start_time", base::Clock::UtcNow()}, {"duration", secondsLeft}}};
}

TEST(PlayAccountJourney, TheFirstStartShowsTheLegalPopupOnce) {
    // Static, so that the opener, which stays installed beyond this test's body, never writes to a
    // dead local. The opener reports success for any address that isn't empty.
    static std::string opened;
    platform::SetUrlOpener([](std::string_view url) { return !(opened = url).empty(); });
    test::Sandbox sandbox;
    Player player(sandbox, {.acceptedTerms = false, .waitUntilPlaying = false});

    player.TapText("Privacy Policy");
    player.TapText("Confirm");
    EXPECT_EQ(opened, sandbox.Url("/pages/privacy-policy"));
    player.Screenshot("first_start");

    // Without a browser the game says where the page is.
    platform::SetUrlOpener([](std::string_view) { return false; });
    player.TapText("Privacy Policy");
    player.TapText("Confirm");
    player.WaitForText(LM::_("POP_UP_NO_BROWSER_CONTENT", {{"{Address}", sandbox.Url("/pages/privacy-policy")}}));
    EXPECT_EQ(UI().CurrentPopUps().back()->Find(CNST_MessagePopUp::PATH_DESC)->GetText(),
              LM::_("POP_UP_NO_BROWSER_CONTENT", {{"{Address}", sandbox.Url("/pages/privacy-policy")}}));
    player.Screenshot("no_browser");
    player.TapText("OK");
    platform::SetUrlOpener([](std::string_view url) { return !(opened = url).empty(); });
    player.TapText("Accept");
    player.WaitUntilPlaying();

    // Nothing is tapped this time, so reaching play shows that the acceptance was kept.
    player.Relaunch();
    player.WaitUntilPlaying();
}

TEST(PlayAccountJourney, ALinkThatFindsNoAccountSaysSoAndKeepsTheCity) {
    test::Sandbox sandbox;
    Player player(sandbox);
    // No account is set up here, so the link must fail and leave this id unchanged.
    const std::string userId = Game().user->serverUserId();
    OpenAccountPanel(player);
    ASSERT_TRUE(player.Sees("On this device only"));
    player.TapText("Link");
    player.WaitForText(LM::_("ACCOUNT_SIGN_IN_FAILED_CONTENT"));
    player.Screenshot("link_without_account");
    player.TapText("OK");
    player.WaitUntilPlaying();
    EXPECT_EQ(Game().user->serverUserId(), userId);
    EXPECT_TRUE(FirstPartyAccount::HasSkippedFPLogin());
}

TEST(PlayAccountJourney, ALinkedCityReturnsUnderItsNewNameAfterALogout) {
    platform::WriteStandIn(platform::GamesPlatformAnswers{.accountId = "g1"});
    test::Sandbox sandbox;
    Player player(sandbox, FROM_THE_START);
    // Declines the offer to link at the start, so that the link can be made from the account panel
    // below.
    player.TapText("Cancel");
    player.WaitUntilPlaying();
    const std::string userId = Game().user->serverUserId();

    OpenAccountPanel(player);
    player.TapText("Link");
    player.TapText("Confirm");
    player.WaitForText("Linked");
    player.Screenshot("linked_account");

    ChangeUsernamePopupController::ShowPopup(3, 12,
                                             [](const std::string& name) { Requests().SendChangeNameAction({name}); });
    // "Io" has 2 characters, below the 3 passed above. Four spaces are within 3 to 12 and must be
    // turned down for being blank. "Pallas" passes, which makes the one request expected below.
    // The popup has to stay open after a refusal for the next name to be typed.
    for (const char* name : {"Io", "    ", "Pallas"}) {
        player.TypeInto(CNST_ChangeUsernamePopup::PATH_USER_NAME_INPUT, name);
        player.Tap(CNST_ChangeUsernamePopup::PATH_O_K_BUTTON);
    }
    EXPECT_THAT(sandbox.Requests("/village/change-name"), testing::SizeIs(1));

    LogOut(player);
    player.TapText("Existing Account");
    player.WaitUntilPlaying();
    EXPECT_EQ(Game().user->serverUserId(), userId);
    EXPECT_EQ(Game().user->villageName(), "Pallas");
}

TEST(PlayAccountJourney, ANewGameWarnsOfTheCityThatItDeletes) {
    test::Sandbox sandbox;
    Player player(sandbox);
    const std::string name = Game().user->villageName();
    LogOut(player);

    // Fails the first deletion only. The player then has to be able to ask again, with the warning
    // still naming the old city, and the second attempt goes through.
    sandbox.Force({.path = "/game/delete_user", .code = 100});
    for (int attempt = 0; attempt < 2; ++attempt) {
        player.TapText("New Game");
        player.WaitForText("Name: " + name);
        player.TapText("New Game");
    }
    player.WaitUntilPlaying();
    EXPECT_NE(Game().user->villageName(), name);
}

TEST(PlayAccountJourney, TheMessageThatAnAccountIsTakenStaysUntilItIsRead) {
    platform::WriteStandIn(platform::GamesPlatformAnswers{.accountId = "g1"});
    test::Sandbox sandbox;
    sandbox.Force({.path = "/game/assoc_ggp", .code = 10304});
    Player player(sandbox, FROM_THE_START);

    player.TapText("Confirm");
    player.WaitForText("already has a city");
    // The offer to link must be gone by now, leaving the message to be read and closed by itself.
    EXPECT_FALSE(player.IsOpen(PaxUINames::LINK_ACCOUNT_POPUP));
    player.TapText("OK");
    player.WaitUntilPlaying();
    EXPECT_FALSE(FirstPartyAccount::LoggedIn());
}

TEST(PlayAccountJourney, MaintenanceCountsDownAndRestartLeadsBackIn) {
    test::Sandbox sandbox;
    sandbox.Force(Maintenance(600));
    Player player(sandbox, FROM_THE_START);
    player.WaitForScreen(PaxUINames::MAINTENANCE_POPUP);
    // Of 600 seconds 330 are left, shown as 5:30. Matching "5:" leaves half a minute of slack for
    // the time the test itself takes.
    player.LetTimePass(270s);
    EXPECT_THAT(player.TextOf(CNST_MaintenancePopup::PATH_TIME), testing::HasSubstr("5:"));

    // The first fault does not wear off, so it has to be cleared before the shorter maintenance
    // can answer.
    sandbox.ClearFaults();
    sandbox.Force(Maintenance(5));
    player.TapText("Refresh");
    // The refresh must replace the old countdown with the new 5 seconds, of which one may have
    // ticked away.
    EXPECT_THAT(player.TextOf(CNST_MaintenancePopup::PATH_TIME), testing::ContainsRegex("0:0[45]"));

    // The countdown ends while a refresh is still out.
    sandbox.ClearFaults();
    // The held answer has neither a start time nor a duration. The wait of 5 seconds uses up what
    // is left of the countdown meanwhile, and Restart must still lead into the game.
    sandbox.Force({.path = "/game/login", .code = 900, .data = base::json::Value::Object(), .hold = true});
    player.TapText("Refresh");
    player.Wait(5s);
    sandbox.ClearFaults();
    player.Settle();
    player.TapText("Restart");
    player.WaitUntilPlaying();
}

}  // namespace
