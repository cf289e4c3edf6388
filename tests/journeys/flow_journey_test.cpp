#include <csignal>

#include <sys/resource.h>

#include "base/clock.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "layouts/HUD.h"
#include "layouts/pax_ui_names.h"
#include "model/city/buildings_manager.h"
#include "model/game/bundle_notifications.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/login/first_party_account.h"
#include "model/network/messages/city_messages.h"
#include "model/network/online_constants.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "model/text/lm.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "platform/services/expansion_storage.h"
#include "platform/services/games_platform.h"
#include "platform/services/partner_services.h"
#include "platform/services/permissions.h"
#include "platform/services/stand_in_file.h"
#include "support/player.h"
#include "view/city/city_controller.h"
#include "view/content/asset_request.h"
#include "view/content/bundles/bundle_content.h"
#include "view/input/input_controller.h"
#include "view/input/interaction_delay.h"
#include "view/loading/loading_screen_manager.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using enum GameFlowState;
using platform::Preferences;
using test::Player;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// Paths on the sandbox's server, used to count the requests made to them or to aim a fault at one.
constexpr const char* COMPATIBILITY = "/game/check_client_compatibility";
constexpr const char* LOGIN = "/game/login";
constexpr const char* RENAME = "/village/change-name";
// Hands over the player while the game is still starting, for tests that look at the states before
// play or make the start fail.
constexpr test::PlayerOptions FROM_THE_START = {.waitUntilPlaying = false};

void WaitForState(Player& player, GameFlowState state) {
    player.WaitUntil([state] { return Flow().CurrentState() == state; }, base::EnumName(state));
}

/// In the order in which they were entered.
std::string StatesLogged() {
    // Keeps what follows the last " >> " of each state line, so lines ending in "A >> B" and "B >>
    // C" give "B C". The state that the first line leaves is not listed.
    std::vector<std::string> states;
    for (const std::string& line : test::Logged()) {
        if (base::Contains(line, "[GameFlow] state change")) {
            states.push_back(base::Split(line, " >> ").back());
        }
    }
    return base::Join(states, " ");
}

class FlowJourney : public testing::Test {
protected:
    // googletest builds the fixture anew for each test, so forced faults and counted requests do
    // not carry over. As a member it also outlives the Player, which is a local of the test's
    // body.
    test::Sandbox sandbox;
};

TEST_F(FlowJourney, AFirstStartWalksEveryStateToTheCity) {
    Player player(sandbox, FROM_THE_START);
    WaitForState(player, LOAD_BUNDLES);
    player.Wait(100ms);
    player.Screenshot("loading");
    EXPECT_TRUE(player.Sees(" %"));

    WaitForState(player, VILLAGE);
    // The log is compared instead of the current state, so a state that passes too quickly to be
    // seen between steps still counts. The names must match letter for letter,
    // DOWNLOAD_DESING_DATA included.
    EXPECT_EQ(StatesLogged(),
              "DEVICE_SETUP PERMISSION_SETUP TERMS_AND_CONDITIONS SERVER_SELECT FIRST_PARTY_LOGIN ONLINE_LOGIN "
              "LOAD_BUNDLES DOWNLOAD_DESING_DATA WARMUP_SHADERS LOAD_MAIN_SCENE LOAD_USER_DATA VILLAGE");
    EXPECT_FALSE(LoadingScreenManager::Instance().IsShown());
    // An exact count, so adding or removing a manager means changing it here too.
    EXPECT_THAT(Game().Managers(), SizeIs(44));
    EXPECT_TRUE(Game().user->IsPlayer(OnlineConstants::UserId));

    // A button that is up in the first 0.8 s stays deaf.
    PaxUIManager::ShowMessage("Ahoy", "Welcome home", "Onward");
    player.TapText("Onward");
    EXPECT_TRUE(UI().IsPopUpOpen());
    player.Wait(800ms);
    player.TapText("Onward");
    EXPECT_FALSE(UI().IsPopUpOpen());
}

TEST_F(FlowJourney, TheTermsHoldOnlyTheFirstStart) {
    Player player(sandbox, {.acceptedTerms = false, .waitUntilPlaying = false});
    player.Wait(1s);
    // In play a resume starts the game again; on the terms it must leave the state alone, and
    // nothing may have been sent to the server yet.
    player.PauseAndResume();
    EXPECT_EQ(Flow().CurrentState(), TERMS_AND_CONDITIONS);
    EXPECT_FALSE(Flow().IsRestarting());
    EXPECT_THAT(sandbox.Requests(), SizeIs(0));

    // Puts the acceptance straight into the preferences, so that the relaunch has to reach play
    // without a tap on the terms.
    Preferences::SetInt(OnlineConstants::TERMS_AND_CONDITIONS, 1);
    player.Relaunch();
    player.WaitUntilPlaying();
}

TEST_F(FlowJourney, AResumeOnTheSeaMapLogsInAgainAndReturnsThere) {
    Player player(sandbox);
    // Weak, so that the test itself does not keep the old manager alive; it has to be empty once
    // the resume has logged in again.
    const base::Weak<UserManager> earlierUser = Game().user;
    Flow().ChangeGameState();
    EXPECT_EQ(InteractionDelay::SecondsLeft(), 0);
    // Drops the requests of the first start, so that the counts below belong to the resume alone:
    // one login and no compatibility check.
    sandbox.ClearRequests();

    player.PauseAndResume();
    EXPECT_TRUE(LoadingScreenManager::Instance().IsShown());
    player.WaitUntilPlaying();
    EXPECT_EQ(Flow().CurrentState(), KINGDOM);
    EXPECT_FALSE(LoadingScreenManager::Instance().IsShown());
    EXPECT_FALSE(earlierUser);
    EXPECT_THAT(sandbox.Requests(LOGIN), SizeIs(1));
    EXPECT_THAT(sandbox.Requests(COMPATIBILITY), SizeIs(0));
}

TEST_F(FlowJourney, ARestartFreezesTheLastFrame) {
    Player player(sandbox, {.drawn = true, .size = engine::IVec2(180, 320)});
    // A camera with no layers and a high depth, there to cover the whole picture with its
    // background colour.
    const auto scenery = engine::Node::Create()->Add<engine::Camera>();
    scenery->depth = 50;
    scenery->layers = 0;
    scenery->background = engine::Color::Rgb(0x00FF00);
    // Looks at the middle of the 180 by 320 picture. The bounds leave room for a darkened green:
    // 0, 128, 0 still passes.
    const auto isPureGreen = [] {
        const auto middle = engine::Loop::Current().Screenshot().At(90, 160);
        return middle.g > 100 && middle.r < 20 && middle.b < 20;
    };

    player.PauseAndResume();
    // From here a live picture would be black, so green can only come from the frame kept at the
    // restart.
    scenery->background = engine::Color::BLACK;
    EXPECT_TRUE(isPureGreen());
    player.WaitUntilPlaying();
    EXPECT_FALSE(isPureGreen());
}

TEST_F(FlowJourney, ALostConnectionIsToldOnceAndRestartBringsThePlayerBack) {
    Player player(sandbox);
    const std::string userId = Game().user->serverUserId();
    sandbox.Stop();
    // Two requests fail together, yet only one popup may tell of it.
    Requests().SendChangeNameAction({.name = "Naxos"});
    Requests().SendChangeNameAction({.name = "Paros"});
    player.WaitForText("Connection lost");
    // Longer than the ten seconds after which an unanswered request is reported, so a late second
    // report would show up in the count.
    player.Wait(12s);
    player.Screenshot("connection_lost");
    EXPECT_THAT(UI().CurrentPopUps(), SizeIs(1));

    sandbox.Start();
    player.TapText("Restart");
    player.WaitUntilPlaying();
    EXPECT_EQ(Game().user->serverUserId(), userId);
}

TEST_F(FlowJourney, AHeldRequestLocksInputThenVeilsThenRestarts) {
    Player player(sandbox);
    sandbox.Force({.path = RENAME, .hold = true});
    PaxUIManager::ShowMessage("Ahoy", "Welcome home", "Onward");
    Requests().SendChangeNameAction({.name = "Naxos"});
    player.Step();
    player.TapText("Onward");
    EXPECT_TRUE(player.Sees("Onward"));
    EXPECT_FALSE(player.IsOpen(PaxUINames::LOADING_VEIL));

    player.WaitUntil([&] { return player.IsOpen(PaxUINames::LOADING_VEIL); });
    // The veil is due after one second of waiting, within two frames; until then the lock on input
    // has no sign on the screen.
    EXPECT_NEAR(Game().inputController->GetLoadingDuration(), 1, 2 * Player::FRAME);
    // In long frames, since the connection's own time limit runs on the real clock.
    while (Game().inputController->GetLoadingDuration() < 9.5) {
        player.Step(0.3);
    }
    // The long frames stop between 9.5 and 9.8 s, because one more could overshoot the ten seconds
    // by more than the two frames allowed. This wait covers the rest.
    player.WaitForText("The server cannot be reached");
    EXPECT_NEAR(Game().inputController->GetLoadingDuration(), 10, 2 * Player::FRAME);
    // Another 2.1 s with the request still held must not add a second popup.
    for (int frame = 0; frame < 7; ++frame) {
        player.Step(0.3);
    }
    EXPECT_THAT(UI().CurrentPopUps(), SizeIs(1));

    sandbox.ClearFaults();
    player.TapText("Restart");
    player.WaitUntilPlaying();
}

TEST_F(FlowJourney, ALateAnswerLiftsTheVeil) {
    Player player(sandbox);
    sandbox.Force({.path = RENAME, .hold = true});
    Requests().SendChangeNameAction({.name = "Naxos"});
    player.WaitForScreen(PaxUINames::LOADING_VEIL);
    // Clearing the faults lets the held request be answered, soon after the veil has come up and
    // well before the ten seconds are over.
    sandbox.ClearFaults();
    // One second past the limit of a held request, so a timer left running would have brought up
    // its message by now.
    player.Wait(11s);
    EXPECT_FALSE(UI().IsUIOpen());
    EXPECT_FALSE(Flow().IsRestarting());
}

TEST_F(FlowJourney, TheVeilStaysUntilTheLastLockingDownloadEnds) {
    using namespace AssetBundles;
    Player player(sandbox);
    const auto newRequest = [] {
        // These requests serve as identities for the notifications; the test waits for no content
        // from them.
        return base::Ref<AbstractAssetRequest>(base::Make<AssetRequest<engine::Node>>("Assets/A", 0, nullptr, nullptr));
    };
    const auto veilsAfter = [&](EventType type, const base::Ref<AbstractAssetRequest>& request, const char* label) {
        Notifications::Instance().Nofity(
            Notification(type)
                .SetData(Notification::ASSET_REQUEST, request)
                .SetData(Notification::CONTENT_ITEM, ContentItem("a", std::vector<std::string>{label})));
        // Asked with no step in between, so the veil has to come and go within the notification
        // itself.
        return player.IsOpen(PaxUINames::LOADING_VEIL);
    };
    const auto first = newRequest();
    const auto second = newRequest();
    // Only the label LockUIWhileLoading counts. The number of locking downloads under way runs 0,
    // 1, 2, 1, 0, and the veil must be up whenever it is above 0.
    EXPECT_FALSE(veilsAfter(EventType::AssetRequestWaitingStarted, first, "Other"));
    EXPECT_TRUE(veilsAfter(EventType::AssetRequestWaitingStarted, first, "LockUIWhileLoading"));
    EXPECT_TRUE(veilsAfter(EventType::AssetRequestWaitingStarted, second, "LockUIWhileLoading"));
    EXPECT_TRUE(veilsAfter(EventType::AssetRequestWaitingFinished, first, "LockUIWhileLoading"));
    EXPECT_FALSE(veilsAfter(EventType::AssetRequestWaitingFinished, second, "LockUIWhileLoading"));
}

TEST_F(FlowJourney, EscapeClosesAPopupThenAPanelThenOffersToLeave) {
    Player player(sandbox);
    UI().ShowPanel(PaxUINames::MESSAGE_POP_UP, ControllerParameters::Empty()
                                                   ->AddParameter("MessageTitle", "Panel")
                                                   ->AddParameter("MessageText", "Any screen serves as one"));
    player.Settle();
    PaxUIManager::ShowMessage("Ahoy", "Welcome home");

    // Each press takes away one layer, the popup before the panel beneath it. Only with both gone
    // does the key offer to leave.
    player.PressBack();
    EXPECT_TRUE(UI().IsPanelOpen() && !UI().IsPopUpOpen());
    player.PressBack();
    EXPECT_FALSE(UI().IsUIOpen());
    player.PressBack();
    player.Screenshot("leave");
    // Set after the popup is up and never saved by the test, so finding it after the relaunch
    // shows that quitting wrote it.
    Preferences::SetInt("Unsaved", 7);
    player.TapText(LM::_("POP_UP_LEAVE_GAME_TITLE"));
    EXPECT_TRUE(player.HasQuit());
    EXPECT_EQ(player.ExitStatus(), 0);

    player.Relaunch();
    EXPECT_EQ(Preferences::GetInt("Unsaved"), 7);
}

TEST_F(FlowJourney, ClosingTheWindowSavesThePlayersPreferences) {
    Player player(sandbox);
    PlayerPrefsManager::SetBool("Unsaved", true);
    player.CloseWindow();
    // Closing the window is an orderly end with status 0, unlike the end after a logged error.
    EXPECT_EQ(Flow().CurrentState(), EXIT_GAME);
    EXPECT_EQ(player.ExitStatus(), 0);

    player.Relaunch();
    EXPECT_TRUE(PlayerPrefsManager::GetBool("Unsaved"));
}

TEST_F(FlowJourney, ALoggedErrorEndsTheGameInOrderAndAWarningDoesNot) {
    Player player(sandbox);
    std::vector<std::string> events;
    // Throws on purpose once it has noted the message: the quit event must still follow, and the
    // failure must not be announced as a second crash.
    Flow().applicationCrashEvent.Add([&](const std::string& message, auto&, auto) {
        events.push_back(message);
        throw std::runtime_error("A listener fails too");
    });
    Flow().applicationQuitEvent.Add([&] { events.emplace_back("quit"); });

    base::Log::Warning("A squall");
    player.Step();
    EXPECT_FALSE(player.HasQuit());

    test::ExpectLoggedError("A wreck");
    base::Log::Error("A wreck");
    // Refused before any step is made: once an error is logged no other state may be entered on
    // the way to the exit.
    EXPECT_FALSE(Flow().ChangeState(KINGDOM));
    player.Step();
    EXPECT_THAT(events, ElementsAre("A wreck", "quit"));
    EXPECT_EQ(Flow().CurrentState(), EXIT_GAME);
    EXPECT_TRUE(player.HasQuit());
    EXPECT_NE(player.ExitStatus(), 0);
    EXPECT_THAT(base::ReadFile(platform::Folders::Logs() / "tidecrown.log"), HasSubstr("error: A wreck"));
}

/// While it lives no file of this process grows past the few bytes of the sandbox's clock, as on a disk that has
/// filled.
class FullDisk {
public:
    // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit fails
    // with an error instead, which the game can handle as it would a full disk. The handler is set
    // here, before the body lowers the limit.
    FullDisk() : _handler(signal(SIGXFSZ, SIG_IGN)) {
        constexpr rlim_t CLOCK_BYTES = 64;
        getrlimit(RLIMIT_FSIZE, &_limit);
        // Lowers just the soft limit. An unprivileged process cannot raise a hard limit again, and
        // the destructor has to put the old one back.
        const rlimit none{CLOCK_BYTES, _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // A copy would restore the limit and the handler a second time, perhaps while the other object
    // still needs them.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    // The limit is lifted first, so that no write can run into it once the old handler is back.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_limit);
        signal(SIGXFSZ, _handler);
    }

private:
    rlimit _limit{};
    sighandler_t _handler;
};

TEST_F(FlowJourney, ADiskThatFillsInPlayIsToldOnceAndLosesNothingSaved) {
    Player player(sandbox);
    // Written while the disk still takes it; the resume that follows saves it, and this is the
    // value that must outlast the full disk.
    PlayerPrefsManager::SetBool("Saved", true);
    player.PauseAndResume();
    player.WaitUntilPlaying();
    const auto partners = platform::StandInPath<platform::PartnersReceived>();
    const std::string before = base::ReadFile(partners);
    {
        const FullDisk full;
        PlayerPrefsManager::SetBool("Unsaved", true);
        player.PauseAndResume();  // the preferences, then a new login that the services hear of
        player.WaitUntilPlaying();
        // Opening a screen shows that the game can still be played after the failed writes.
        player.Tap(CNST_HUD::PATH_POWER_ICON);
        player.WaitForScreen(PaxUINames::PUBLIC_PROFILE_PANEL);
    }
    EXPECT_FALSE(player.HasQuit());
    // More than one write can fail inside the block, the preferences and the services' files among
    // them, but the player is told a single time.
    const auto told = std::ranges::count_if(test::Logged(base::LogType::Warning),
                                            [](const std::string& line) { return base::Contains(line, "[Files]"); });
    EXPECT_EQ(told, 1);
    // Compares the whole content, since a failed write must not leave the file cut short or empty.
    EXPECT_EQ(base::ReadFile(partners), before);

    player.Relaunch();
    EXPECT_TRUE(PlayerPrefsManager::GetBool("Saved"));
}

struct TapRecorder : base::Object, IInputListener {
    void OnTap(glm::vec2 /*screenPosition*/) override { ++taps; }
    int taps = 0;
};

TEST_F(FlowJourney, OnlyAShortStillPressOnTheWorldIsATap) {
    Player player(sandbox);
    CityController::Instance()->GetNode().SetActive(false);  // or the first tap opens a panel
    const auto recorder = base::Make<TapRecorder>();
    Game().inputController->RegisterListener(recorder.Get());
    const engine::Vec2 start = engine::Vec2(engine::Screen::Size()) / 2.0F;
    // The rows run in order within one game. The last leaves a message open above the world, so a
    // row added after it would meet the UI.
    const struct {
        const char* name;
        double seconds;
        float detour;  // pixels, out and back; the screen is 1280 high
        std::function<void()> meanwhile;
        int taps;
    } presses[] = {
        {"at the limits", 0.2, 31, [] {}, 1},
        {"too long", 0.21, 0, [] {}, 0},
        {"too far", 0.1, 32, [] {}, 0},
        {"cancelled", 0.1, 0, [] { Game().inputController->SetEnabled(false); }, 0},
        {"after a cancelled one", 0.1, 0, [] {}, 1},
        {"ending on the UI", 0.1, 0, [] { PaxUIManager::ShowMessage("Ahoy"); }, 0},
    };
    for (const auto& press : presses) {
        engine::Input::PressPointer(start);
        player.Step();
        // The pointer returns to its start for the release, so the distance has to be judged by
        // the farthest point reached: 31 pixels out and back is still a tap, 32 is not.
        engine::Input::MovePointer(start + engine::Vec2(press.detour, 0));
        // Half of the time passes before meanwhile and half after the release is given, so a press
        // of 0.2 s is two steps of 0.1 s.
        player.Step(press.seconds / 2);
        press.meanwhile();
        engine::Input::ReleasePointer(start);
        player.Step(press.seconds / 2);
        // Sets the count back to 0 as it reads it, so that each press is judged alone.
        EXPECT_EQ(std::exchange(recorder->taps, 0), press.taps) << press.name;
    }
}

TEST_F(FlowJourney, AClientThatProductionRefusesGoesToStagingOrIsToldToUpdate) {
    // The first check is refused with a 404, and the client is expected to go on to the staging
    // server and play there.
    sandbox.Force({.path = COMPATIBILITY, .status = 404});
    Player player(sandbox, FROM_THE_START);
    player.WaitUntilPlaying();
    EXPECT_EQ(Preferences::GetString("configurationName"), "Amazon STAGING server");

    // Two refusals, one for production and one for staging, so that no server is left to turn to.
    sandbox.Force({.path = COMPATIBILITY, .times = 2, .code = 8009});
    player.Relaunch();
    player.WaitForText("Please update the game");
    player.Screenshot("update");
    player.TapText("Quit");
    EXPECT_TRUE(player.HasQuit());
}

TEST_F(FlowJourney, TheContentServiceIsTriedFiveTimesBeforeARestart) {
    // Nine failures cover both starts: five use up the tries of the first, and the other four
    // leave the fifth try of the restart to succeed.
    sandbox.Force({.path = "/content/environment", .times = 9, .status = 404});
    Player player(sandbox, FROM_THE_START);
    player.WaitForText("Connection lost");
    EXPECT_THAT(sandbox.Requests("/content/environment"), SizeIs(5));
    // Five tries have four pauses between them, each of six seconds or more, which makes at least
    // 24.
    EXPECT_GE(base::Clock::RealTime(), 4 * 6);

    // The count starts anew, so four more failures are ridden out.
    player.TapText("Restart");
    player.WaitUntilPlaying();
}

TEST_F(FlowJourney, AServerErrorOfTheContentServiceEndsTheGame) {
    test::ExpectLoggedError("Server http error. Response code: 503");
    // The same path as in the test above, but a 503 ends the game with an error where a 404 leads
    // to new tries.
    sandbox.Force({.path = "/content/environment", .status = 503});
    Player player(sandbox, FROM_THE_START);
    player.WaitUntil([&] { return player.HasQuit(); });
    EXPECT_NE(player.ExitStatus(), 0);
}

TEST_F(FlowJourney, APopupThatInterruptsLoadingCanBeAnswered) {
    sandbox.Force({.path = "/village/get_village_data", .code = 41});
    Player player(sandbox, FROM_THE_START);
    // The refused village data stops the start in this state, so the popup has to take a tap
    // before play has begun.
    WaitForState(player, LOAD_USER_DATA);
    player.Wait(1s);
    player.Screenshot("interrupted");
    player.TapText("Restart");
    player.WaitUntilPlaying();
}

TEST_F(FlowJourney, TheStoragePermissionIsAskedForUntilItIsGiven) {
    using platform::Permission;
    using platform::PermissionAnswers;
    platform::WriteStandIn(platform::ExpansionAnswers{.access = platform::FileAccess::NoPermission});
    platform::WriteStandIn(PermissionAnswers{.answer = Permission::ShouldAsk});
    Player player(sandbox, FROM_THE_START);
    player.TapText("OK");
    player.Screenshot("permission");

    // The answer changes between two tries. Once it is Denied, the game sends the player to the
    // system settings instead of just asking again.
    platform::WriteStandIn(PermissionAnswers{.answer = Permission::Denied});
    player.TapText("Retry");
    player.TapText("Settings");
    // The file works both ways: the test writes the answers, and the game notes in it that the
    // settings were opened.
    EXPECT_TRUE(platform::ReadStandIn<PermissionAnswers>().settingsOpened);
    // Coming back with the answer still Denied has to show the hint again; only the Granted below
    // lets the start go on.
    player.PauseAndResume();
    EXPECT_TRUE(player.Sees("system settings"));

    platform::WriteStandIn(PermissionAnswers{.answer = Permission::Granted});
    player.PauseAndResume();
    player.WaitUntilPlaying();
}

TEST_F(FlowJourney, ALinkedAccountBringsItsProgressionToAnotherDevice) {
    using platform::GamesPlatformAnswers;
    // Marks the link as refused beforehand, so that play begins with the account still unlinked
    // and the test can link it by its own call.
    Preferences::SetInt(FirstPartyAccount::LINK_REFUSED, 1);
    // The open dialog holds the start at FIRST_PARTY_LOGIN, where a resume must not begin a
    // restart. Writing the answer again without dialogStaysOpen lets the start go on.
    platform::WriteStandIn(GamesPlatformAnswers{.accountId = "g1", .dialogStaysOpen = true});
    Player player(sandbox, FROM_THE_START);
    WaitForState(player, FIRST_PARTY_LOGIN);
    player.PauseAndResume();
    EXPECT_FALSE(Flow().IsRestarting());

    platform::WriteStandIn(GamesPlatformAnswers{.accountId = "g1"});
    player.WaitUntilPlaying();
    const std::string userId = Game().user->serverUserId();
    EXPECT_FALSE(FirstPartyAccount::LoggedIn());
    FirstPartyAccount::LinkAccout({}, {});
    player.WaitUntil(FirstPartyAccount::LoggedIn);

    const std::string firstDevice = OnlineConstants::DeviceID();
    player.MoveToNewDevice();
    // Written after the move, so that the new device answers with the same account, g1.
    platform::WriteStandIn(GamesPlatformAnswers{.accountId = "g1"});
    player.WaitUntilPlaying();
    // The device ids differ while the user id is the same, so the progression was found through
    // the account and not through the device.
    EXPECT_NE(OnlineConstants::DeviceID(), firstDevice);
    EXPECT_EQ(Game().user->serverUserId(), userId);
    EXPECT_EQ(Preferences::GetString(FirstPartyAccount::LOGGED_FP_ACCOUNT), "g1");
}

TEST_F(FlowJourney, ANewGameAfterALogoutSurvivesALostConnectionAndStartsInTheCity) {
    Player player(sandbox);
    const std::string userId = Game().user->serverUserId();
    // Leaves for the sea map first, so that the check for the city at the end means something.
    Flow().ChangeGameState();
    WaitForState(player, KINGDOM);
    FirstPartyAccount::Logout(Game().buildings->GetTownHallLevel());
    EXPECT_EQ(Preferences::GetString(FirstPartyAccount::LAST_USER_NAME), Game().user->villageName());
    // After a logout the restart does not run through to play: it halts at FIRST_PARTY_LOGIN until
    // a choice is made.
    Flow().RestartGame(false);
    WaitForState(player, FIRST_PARTY_LOGIN);

    // Makes the first new game fail on the server, which brings up the offer to restart.
    sandbox.Force({.path = "/game/delete_user", .status = 502});
    FirstPartyAccount::NewGame({}, {});
    player.TapText("Restart");
    // Waits for the restart to end and not for play, because it has to come back to the same
    // choice.
    player.WaitUntil([] { return !Flow().IsRestarting(); });
    ASSERT_EQ(Flow().CurrentState(), FIRST_PARTY_LOGIN);

    // This time the callback moves the flow on to the login; the first call had nothing to run on
    // success.
    FirstPartyAccount::NewGame([] { Flow().ChangeState(ONLINE_LOGIN); }, {});
    player.WaitUntilPlaying();
    // A different user id shows that a new game was begun, not the old one taken up again.
    EXPECT_NE(Game().user->serverUserId(), userId);
    EXPECT_EQ(Flow().CurrentState(), VILLAGE);
}

}  // namespace
}  // namespace tidecrown
