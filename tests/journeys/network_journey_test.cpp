/*
 * Checks how the client reacts when the server refuses, garbles or drops its calls, and what then
 * reaches the caller, the player and the next login. A test queues faults for a path in the
 * sandbox, triggers a call, mostly by renaming the village, and compares callbacks, visible text
 * and recorded requests. Several faults on one path are used up in the order they were queued.
 * Faults meant for start-up calls have to be queued before the Player is created, because creating
 * it launches the game.
 */
#include "base/text.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/local_config.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "support/player.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using test::Player;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* RENAME = "/village/change-name";
constexpr const char* VERSION_CHECK = "/game/check_client_compatibility";

class NetworkJourney : public testing::Test {
protected:
    /// Each callback is noted: 0 for a success, else the code.
    void Rename() {
        Requests().SendChangeNameAction(
            {"Ida"}, [this](const auto&) { outcomes.push_back(0); }, [this](int code) { outcomes.push_back(code); });
    }

    // Takes the popup's restart and returns once the game is playing again, so a caller can queue
    // the next fault right away. The logins are counted before the tap, because the sandbox still
    // lists those from earlier starts.
    void RestartFrom(Player& player, std::string_view message) {
        const size_t logins = sandbox.Requests("/game/login").size();
        player.WaitForText(message);
        player.TapText("Restart");
        player.WaitUntil([&] { return sandbox.Requests("/game/login").size() > logins; }, "a new login");
        player.WaitUntilPlaying();
    }

    test::Sandbox sandbox;
    // Stays empty when neither callback ran, which tells a call cut off by the end of the session
    // from one that failed with a code.
    std::vector<int> outcomes;
};

TEST_F(NetworkJourney, StagingTakesAVersionThatProductionRefuses) {
    // The fault is spent on the first check, so a second check gets a normal answer and the game
    // goes on to a single login.
    sandbox.Force({.path = VERSION_CHECK, .code = 8009});
    const Player player(sandbox);
    EXPECT_EQ(LocalConfig::GetCurrentServerConfigurationName(), LocalConfig::AMAZON_STAGING_SERVER_NAME);
    EXPECT_EQ(sandbox.Requests("/game/login").size(), 1);
    const std::string log = base::Join(test::Logged(), "\n");
    EXPECT_FALSE(base::Contains(log, OnlineConstants::TicketNo));
    EXPECT_FALSE(base::Contains(log, LoginManager::LoginData().user.chat_password));
}

TEST_F(NetworkJourney, AVersionThatNobodyTakesAsksForAnUpdate) {
    // With times at -1 the fault does not wear off, so a further check is turned down as well.
    // Play is never reached, hence the player must not wait for it.
    sandbox.Force({.path = VERSION_CHECK, .times = -1, .status = 404});
    Player player(sandbox, {.waitUntilPlaying = false});
    player.WaitForText("update the game");
    player.TapText("Quit");
    player.WaitUntil([&] { return player.HasQuit(); });
    EXPECT_THAT(sandbox.Requests("/game/login"), IsEmpty());
}

TEST_F(NetworkJourney, AnExpiredTicketIsRefreshedUnnoticed) {
    Player player(sandbox);
    // A day passes on the clock, enough for the ticket to run out. The rename then costs one
    // refresh and still reports 0.
    sandbox.AdvanceClock(24 * 60 * 60);
    Rename();
    player.Wait(1s);
    EXPECT_THAT(outcomes, ElementsAre(0));
    EXPECT_EQ(sandbox.Requests("/game/refresh_ticket").size(), 1);
    EXPECT_FALSE(player.Sees("Session expired"));
}

TEST_F(NetworkJourney, WhatEndsTheSessionSaysSoAndLeadsBackToPlay) {
    // A lone 8008 would be cured by a ticket refresh, so it has to strike twice: the call fails,
    // the ticket is refreshed, and the repeated call fails again. That is the single refresh
    // counted at the end; 8000 ends the session without one.
    const std::pair<test::Fault, const char*> cases[] = {
        {{.code = 8000}, "Session expired"}, {{.times = 2, .code = 8008}, "Session expired"},
        {{.code = 41}, "being refitted"},    {{.code = 42}, "being refitted"},
        {{.code = 10}, "Connection lost"},   {{.status = 503}, "Connection lost"},
        {{.drop = true}, "Connection lost"},
    };
    Player player(sandbox);
    // Copies each pair, since the cases are const and the path is filled in here.
    for (auto [fault, message] : cases) {
        SCOPED_TRACE(base::json::Encode(fault));
        fault.path = RENAME;
        sandbox.Force(fault);
        Rename();
        RestartFrom(player, message);
    }
    EXPECT_THAT(outcomes, IsEmpty());
    EXPECT_EQ(sandbox.Requests("/game/refresh_ticket").size(), 1);
}

TEST_F(NetworkJourney, ASessionThatEndsWhileARestartWaitsAddsNoPopupOfItsOwn) {
    Player player(sandbox);
    sandbox.Force({.path = RENAME, .code = 10});
    Rename();
    player.WaitForText("Connection lost");
    // Queued only after the first popup is up, so that this code arrives while the restart is
    // still waiting for its tap.
    sandbox.Force({.path = RENAME, .code = 8000});
    Rename();
    // Gives the second answer time to arrive; without the wait the check below would pass before
    // anything could pop up.
    player.Wait(1s);
    // Its button would do nothing, since the restart is already on its way.
    EXPECT_FALSE(player.Sees("Session expired"));
    RestartFrom(player, "Connection lost");
}

TEST_F(NetworkJourney, ARefusedRefreshEndsTheSession) {
    Player player(sandbox);
    for (const int code : {8008, 30}) {
        sandbox.Force({.path = RENAME, .code = 8008});
        // The refresh itself is refused, once per round and with either code. Two rounds make two
        // refreshes in total, so a refused refresh is not tried again.
        sandbox.Force({.path = "/game/refresh_ticket", .code = code});
        Rename();
        RestartFrom(player, "Session expired");
    }
    EXPECT_EQ(sandbox.Requests("/game/refresh_ticket").size(), 2);
}

TEST_F(NetworkJourney, ASessionThatEndsWhileLoadingCanStillBeRestarted) {
    sandbox.Force({.path = "/gifts/all", .code = 8000});
    Player player(sandbox, {.waitUntilPlaying = false});
    player.WaitForText("Session expired");
    // The popup has to outlast whatever loading still goes on behind it, and its button must still
    // work afterwards.
    player.Wait(5s);
    RestartFrom(player, "Session expired");
}

TEST_F(NetworkJourney, SpamIsShownAndSharesTheRetriesOfAFailedCall) {
    Player player(sandbox);
    // The four requests are answered 13, 13, 11, 11, and the last code goes to the caller. If the
    // change of code began a new count of retries, a fifth request would find no fault left and
    // report 0.
    sandbox.Force({.path = RENAME, .times = 2, .code = 13});
    sandbox.Force({.path = RENAME, .times = 2, .code = 11});
    Rename();
    player.WaitForText("SERVER_SPAM_ERROR");
    player.Wait(5s);
    EXPECT_THAT(outcomes, ElementsAre(11));
    EXPECT_EQ(sandbox.Requests(RENAME).size(), 4);
}

TEST_F(NetworkJourney, MaintenanceCallsNobodyBackAndAnOutdatedClientQuits) {
    Player player(sandbox);
    sandbox.Force({.path = RENAME, .code = 900, .data = base::json::Value::Object{{"duration", 600}}});
    sandbox.Force({.path = RENAME, .code = 8009});
    Rename();
    // Lets the first rename take the 900 before the second is sent to meet the 8009.
    player.Wait(1s);
    Rename();
    player.WaitForText("update the game");
    player.TapText("Quit");
    player.WaitUntil([&] { return player.HasQuit(); });
    EXPECT_EQ(player.ExitStatus(), 0);
    EXPECT_THAT(outcomes, IsEmpty());
}

TEST_F(NetworkJourney, AGarbledAnswerEndsTheGameInOrder) {
    test::ExpectLoggedError("failed deserialization");
    Player player(sandbox);
    sandbox.Force({.path = RENAME, .body = "Service Unavailable"});
    Rename();
    player.WaitUntil([&] { return player.HasQuit(); });
    EXPECT_NE(player.ExitStatus(), 0);
}

TEST_F(NetworkJourney, BackedUpPreferencesFollowThePlayer) {
    Player player(sandbox);
    const std::string userId = OnlineConstants::UserId;
    PlayerPrefsManager::SetStringToServer("motto", "first");
    player.Wait(6s);
    // Set right before the relaunch, so this value has no time to be backed up in the first run as
    // "first" had.
    PlayerPrefsManager::SetStringToServer("motto", "just before the quit");
    player.Relaunch();
    player.Wait(6s);

    player.CloseWindow();
    int removed = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(test::TempDir())) {
        if (file.path().filename().string().starts_with(userId) && file.path().extension() == ".bin") {
            removed += std::filesystem::remove(file);
        }
    }
    // If no local file was removed, the last check could pass on the copy on disk and prove
    // nothing about the server's.
    ASSERT_GT(removed, 0);
    player.Relaunch();
    EXPECT_EQ(PlayerPrefsManager::GetString("motto"), "just before the quit");
}

TEST_F(NetworkJourney, EventsRideOnARefusalAndABadOneCostsNothing) {
    Player player(sandbox);
    // The message_body is JSON inside a JSON string, so "{" is a broken document within a valid
    // answer. The timer comes last on purpose: finding t1 shows that the entries before it did not
    // stop the reading, and that the refusal with code 30 did not either.
    sandbox.Force({.path = RENAME, .body = R"({"code":30,"data":"no","notifications":[
        {"type":"NOVEL"},
        {"type":"UPDATE","data":{"subject":"REPORT","message_body":"{"}},
        {"type":"MESSAGE","data":{"subject":"YOU_GOT_MAIL"}},
        {"type":"TIMER","data":{"message_body":"{\"_id\":\"t1\",\"name\":\"village:task\",\"eta\":2e9}"}}]})"});
    Rename();
    player.Wait(1s);
    EXPECT_THAT(outcomes, ElementsAre(30));
    EXPECT_TRUE(Game().timers->GetTimerById("t1"));
    EXPECT_FALSE(base::Contains(base::Join(test::Logged(), "\n"), "YOU_GOT_MAIL received"));
}

}  // namespace
}  // namespace tidecrown
