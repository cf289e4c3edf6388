/*
 * Sends game requests to a sandbox server and checks what the request layer makes of the answers:
 * applied data, retries, callbacks, log lines and backed-up preferences. A test usually forces a
 * fault for a path, starts a request and calls Play, which runs frames until the given game time
 * has passed. Callbacks leave their results in outcomes, and the sandbox keeps the requests it
 * received for later checks. A fault has to be forced before the frames that send its request. The
 * settings are process-wide, so SetUp points them at the sandbox before it logs in, and TearDown
 * puts the default ones back.
 */
#include <thread>

#include "base/clock.h"
#include "base/text.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/network/login/login_data_request.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/messages/item_messages.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_manager.h"
#include "model/network/pipeline/deserializing_worker.h"
#include "model/network/plain_requests.h"
#include "model/network/requests_manager.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using Prefs = PlayerPrefsManager;

constexpr const char* RENAME = "/village/change-name";

/// The pipeline against a real server, without the game around it.
class Pipeline : public testing::Test {
protected:
    // The settings come first because the login has to go to the sandbox. Login merely starts the
    // request; Play(1) lets the answer arrive, and a failed assertion here keeps the test body
    // from running without login data.
    void SetUp() override {
        GameSettings::Use(GameSettings::Load(sandbox.SettingsFile()));
        Logins().Login({}, {});
        Play(1);
        ASSERT_TRUE(LoginManager::HasLoginData());
    }

    // Runs while the sandbox member still exists, so the settings in use no longer come from it by
    // the time it is destroyed.
    void TearDown() override { GameSettings::Use(GameSettings::Load(GameSettings::DefaultFile())); }

    static LoginManager& Logins() { return Game().online->LoginManager(); }

    /// Game time stands still while an answer is on its way.
    void Play(double seconds) {
        // The end is fixed before the first frame, and a part of a frame counts as a whole one:
        // Play(0.01) still runs one frame.
        for (const double end = base::Clock::Time() + seconds; base::Clock::Time() < end;) {
            // Waiting for both the HTTP answers and the deserializing worker makes the frame in
            // which an answer lands independent of the machine's speed. A request held on purpose
            // does not finish, so up to heldRequests of them may stay pending; without that
            // allowance this loop would spin forever.
            while (platform::Http::PendingCount() > heldRequests || RequestsDeserializingThreadManager::IsBusy()) {
                std::this_thread::yield();
            }
            test::RunFrames(1);
            // The server's clock follows the frame just run, so that times on both sides stay in
            // step.
            sandbox.SyncClock();
        }
    }

    /// Each callback is noted: 0 for a success, else the code.
    void Rename() {
        // An answer that cannot be read calls neither lambda, so outcomes stays as it was; that is
        // how the tests tell it from a refusal.
        Requests().SendChangeNameAction(
            {"Ida"}, [this](const auto&) { outcomes.push_back(0); }, [this](int code) { outcomes.push_back(code); });
    }

    // Decodes the preferences carried by one backup request, counted from 0 in the order received.
    // at() throws when fewer batches have been sent.
    PreferenceEntries SentBatch(size_t index) {
        return base::json::FromValue<PreferenceEntries>(sandbox.Requests("/backup/save").at(index).body.At("kwargs"));
    }

    test::Sandbox sandbox;
    std::vector<int> outcomes;
    // Raise this to the number of requests forced with hold before calling Play.
    int heldRequests = 0;
};

TEST_F(Pipeline, TheLoginBatchFillsTheLoginDataAndLogsNoSecret) {
    Prefs::Instance().Init(OnlineConstants::UserId);
    // Drops the login made by SetUp from the record, so that the count of 26 below covers the
    // batch alone.
    sandbox.ClearRequests();
    Logins().RequestLoginData();
    EXPECT_EQ(Logins().Progress(), 0);
    EXPECT_TRUE(Logins().IsUpdatingLoginData(OnlineConstants::GET_STATISTICS()));
    Play(1);

    EXPECT_TRUE(Logins().RequestsArehandled());
    EXPECT_NEAR(Logins().Progress(), 1, 1e-5);
    EXPECT_EQ(sandbox.Requests().size(), 26);
    EXPECT_EQ(sandbox.Requests("/village/get_village_data").at(0).method, "GET");
    EXPECT_EQ(base::json::Encode(sandbox.Requests("/reports").at(0).body), R"({"count":0})");
    EXPECT_EQ(base::json::Encode(sandbox.Requests("/gifts/all").at(0).body), "{}");
    // This is a reference, so the second login and the village update further down show through
    // it, and the checks compare with current values.
    const LoginDataResponse& data = LoginManager::LoginData();
    EXPECT_EQ(data.village.user_id, OnlineConstants::UserId);
    EXPECT_FALSE(data.buildings.empty());
    EXPECT_NEAR(TimersManager::ServerTime(), test::START_TIME, 5);

    // Bodies are logged only when asked for, and then without their secrets.
    const std::string quiet = base::Join(test::Logged(), "\n");
    EXPECT_THAT(quiet, HasSubstr("[ServerResponse]"));
    EXPECT_FALSE(base::Contains(quiet, R"("TicketNo")"));
    EXPECT_FALSE(base::Contains(quiet, data.village.name));
    // Verbose has to be on before this second login, because the login answer is where TicketNo
    // comes in. The flag is static and would otherwise stay on for later tests.
    base::Log::SetVerbose(true);
    Logins().Login({}, {});
    Play(1);
    Logins().RequestLoginData();
    Play(1);
    base::Log::SetVerbose(false);
    const std::string log = base::Join(test::Logged(), "\n");
    // The masked field proves that the body was logged, the village name that ordinary text stays
    // readable, and the two negative checks that neither the ticket nor the chat password slipped
    // through elsewhere.
    EXPECT_THAT(log, HasSubstr(R"("TicketNo":"***")"));
    EXPECT_THAT(log, HasSubstr(data.village.name));
    EXPECT_FALSE(base::Contains(log, data.TicketNo));
    EXPECT_FALSE(base::Contains(log, data.user.chat_password));

    Rename();
    Play(1);
    // The new data is stored before the callback runs, so the lambda already reads the new name.
    // The check after Play still catches an update that never came.
    Logins().UpdateLoginData(OnlineConstants::VILLAGE_DATA(), [&] { EXPECT_EQ(data.village.name, "Ida"); });
    Play(1);
    EXPECT_EQ(data.village.name, "Ida");
}

TEST_F(Pipeline, ARefusedPartOfTheBatchIsAnError) {
    test::ExpectLoggedError("Error getting UserVillageData from");
    // One refused part is enough to keep the batch from counting as handled, even though no fault
    // is forced for the others.
    sandbox.Force({.path = "/village/get_village_data", .code = 30});
    Logins().RequestLoginData();
    Play(1);
    EXPECT_FALSE(Logins().RequestsArehandled());
}

TEST_F(Pipeline, ALoginWithAnUnsafeIdentityFails) {
    const std::string userId = OnlineConstants::UserId;
    // Each answer has code 0 and must still fail the login with -2: an id that climbs out of a
    // folder, a ticket whose JSON escapes decode to a line break, and no data at all. In the
    // format string doubled braces give single ones, and {} takes the payload.
    for (const char* data : {R"({"user":{"_id":"../x"}})", R"({"user":{"_id":"u"},"TicketNo":"a\r\nb"})", "null"}) {
        sandbox.Force({.path = "/game/login", .body = fmt::format(R"({{"code":0,"data":{}}})", data)});
        Logins().Login([&](const auto&) { outcomes.push_back(0); }, [&](int code) { outcomes.push_back(code); });
        Play(1);
    }
    EXPECT_THAT(outcomes, ElementsAre(-2, -2, -2));
    // A failed login must not replace the id set by the successful one in SetUp.
    EXPECT_EQ(OnlineConstants::UserId, userId);
}

TEST_F(Pipeline, OnlyTemporaryRefusalsAreRetriedAndOnlyThreeTimes) {
    // Code 11 is temporary. No retry has gone out after 2.9 seconds; by 10.9 seconds the first
    // request and its three retries make four. The fourth refusal ends the attempts, and the
    // callback gets a single 11.
    sandbox.Force({.path = RENAME, .times = 4, .code = 11});
    Rename();
    Play(2.9);
    EXPECT_EQ(sandbox.Requests(RENAME).size(), 1);
    Play(8);
    EXPECT_EQ(sandbox.Requests(RENAME).size(), 4);

    // Code 12 is final: it is reported at once, and the 4 seconds of play would have been enough
    // for a first retry to show.
    sandbox.Force({.path = RENAME, .code = 12});
    Rename();
    Play(4);
    // Three refusals use up the three retries, and the last of them succeeds, so the callback gets
    // 0 and hears nothing of the refusals before it.
    sandbox.Force({.path = RENAME, .times = 3, .code = 11});
    Rename();
    Play(11);
    EXPECT_THAT(outcomes, ElementsAre(11, 12, 0));
}

TEST_F(Pipeline, AnExpiredTicketIsRefreshedWithinTheCallersTask) {
    sandbox.AdvanceClock(24 * 60 * 60);
    const base::TaskHandle task = Requests().SetPlayerPrefsEntry({}, [&](const auto&) { outcomes.push_back(0); });
    // The loop ends with the caller's own task, so its success must be noted by then. A refresh
    // and resend left to some other task would leave outcomes empty here.
    while (task.IsRunning()) {
        Play(0.01);
    }
    EXPECT_THAT(outcomes, ElementsAre(0));
    const auto refreshes = sandbox.Requests("/game/refresh_ticket");
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_THAT(refreshes[0].body.At("device_id").AsString(), testing::EndsWith("zkt00010"));
}

TEST_F(Pipeline, AnAnswerIsAppliedBeforeItsCallbackAndOnlyWithOne) {
    Game().CreateManagers();
    // Prepares a successful answer with the given payload. The fixed server_time of 77 shows
    // whether the answer's envelope was applied.
    const auto answer = [&](const char* path, const char* data) {
        sandbox.Force({.path = path, .body = fmt::format(R"({{"code":0,"server_time":77,"data":{}}})", data)});
    };
    const char* march = R"({"task":{"_id":"t","name":"village:task","eta":100},"troops":{"alive":{"A":4}}})";
    answer("/marches/interrupt", march);
    // Without a callback the server time is still taken over, but the task in the data creates no
    // timer.
    Requests().SendCancelMarchAction({});
    Play(1);
    EXPECT_EQ(TimersManager::ServerTime(), 77);
    EXPECT_FALSE(TimersManager::GetTimer("t"));

    answer("/marches/gathering", march);
    // The same payload with a callback: the timer and the four troops are in place by the time the
    // lambda runs, so it may read the managers instead of the answer.
    Requests().RequestMarchAction(MarchType::GATHER_OUTWARD, {}, [&](const auto&) {
        EXPECT_TRUE(TimersManager::GetTimer("t"));
        outcomes.push_back(Game().troops->TroopsInBarracks().at("A"));
    });
    Play(1);
    answer("/tasks/speedup", R"({"_id":"t","new_eta":90})");
    // The speed-up moves the end of the existing timer "t" from 100 to 90, which the callback
    // already sees.
    Requests().UseSpeedUpItemAction(
        {}, [&](const auto&) { outcomes.push_back(static_cast<int>(TimersManager::GetTimer("t")->EndTime())); });
    Play(1);
    answer("/building/cancel", R"({"task_id":"t"})");
    // The cancelled task's timer is gone before the callback, so 0 is noted. This step relies on
    // the timer left by the march above.
    Requests().SendCancelBuildAction({},
                                     [&](const auto&) { outcomes.push_back(TimersManager::GetTimer("t") ? 1 : 0); });
    Play(1);
    EXPECT_THAT(outcomes, ElementsAre(4, 90, 0));
}

TEST_F(Pipeline, WrappersChooseTheirPathsFromTheirArguments) {
    // The path depends on a flag or, for mails, on the template argument; the request data itself
    // may stay empty.
    const std::pair<base::Action<>, const char*> cases[] = {
        {[] { Requests().SendConstructAction({.instant = true, .isUpgrade = true}); }, "/building/upgrade"},
        {[] { Requests().SendInstantTrainAction({.traps = true}); }, "/troops/train_mythic"},
        {[] { Requests().ClaimGameEventReward({}, true); }, "/quest/claim-event-leaderboard-reward"},
        {[] { Requests().GetMails<SavedMailResponseData>({}); }, "/mailbox/get_mails"},
        {[] { Requests().GetMails<OutboxMailResponseData>({}); }, "/mailbox/get_outbox_mails"},
        {[] { Requests().DeleteMail<SavedMailResponseData>({}); }, "/mailbox/delete_saved_mail"},
    };
    for (const auto& [send, path] : cases) {
        send();
        Play(0.2);
        EXPECT_EQ(sandbox.Requests().back().path, path);
    }
}

TEST_F(Pipeline, TheCompatibilityCheckHandlesItsOwnFailures) {
    std::vector<std::string> errors;
    // Code 11 would be retried for a rename, but here it reaches the callback within a second,
    // like the other server code and the HTTP status. The loop takes copies because it fills in
    // the path.
    for (test::Fault fault : {test::Fault{.code = 8009}, {.status = 404}, {.code = 11}}) {
        fault.path = "/game/check_client_compatibility";
        sandbox.Force(fault);
        Requests().CheckClientCompatibility({},
                                            [&](const RequestError<>& error) { errors.push_back(error.ToString()); });
        Play(1);
    }
    EXPECT_THAT(errors, ElementsAre("[ServerError]  8009", "[HttpError]  404", "[ServerError]  11"));
}

TEST_F(Pipeline, ARefusedAllianceNamesItsOffensiveWords) {
    std::vector<size_t> wordCounts;
    // The first payload fits the error's data type and yields one word. The second is plain text
    // and does not fit, yet the callback must still run with the code and an empty word list.
    for (const char* data : {R"({"offensive_words":{"2":"bilge"}})", R"("just text")"}) {
        sandbox.Force(
            {.path = "/clans/create_clan", .code = 8506, .data = base::json::Decode<base::json::Value>(data)});
        Requests().CreateAllianceAction({"N", "D", "T", "open", {}, "", ""}, {}, [&](const auto& error) {
            EXPECT_EQ(error.code, 8506);
            wordCounts.push_back(error.data.offensive_words.size());
        });
        Play(1);
    }
    EXPECT_THAT(wordCounts, ElementsAre(1, 0));
}

TEST_F(Pipeline, AnUnreadableAnswerIsAnErrorWithoutCallbackOrSecret) {
    test::ExpectLoggedError("to <color=red>ChangeNameResponseData </color>");
    // Empty, non-JSON, wrongly shaped and cut-off answers each log one error and call neither
    // callback. The fourth is valid JSON with a list where an object belongs; its ticket must not
    // turn up in the log line about the failure.
    const test::Fault faults[] = {{.body = ""},
                                  {.body = "Service Unavailable"},
                                  {.body = "<html>"},
                                  {.body = R"({"code":0,"data":[{"TicketNo":"hush"}]})"},
                                  {.truncate = true}};
    for (test::Fault fault : faults) {
        fault.path = RENAME;
        sandbox.Force(fault);
        Rename();
        Play(1);
    }
    EXPECT_THAT(outcomes, ElementsAre());
    EXPECT_EQ(test::Logged(base::LogType::Error).size(), std::size(faults));
    EXPECT_THAT(test::Logged(), Not(Contains(HasSubstr("hush"))));
}

TEST_F(Pipeline, AServerCrashIsAnnouncedWithoutSecrets) {
    std::string answer;
    Requests().serverCrashEvent.Add([&](int, const std::string& text, const std::string&) { answer = text; });
    // Code 10 goes to serverCrashEvent instead of the caller's callbacks. The listener gets the
    // answer's text with the token already masked.
    sandbox.Force({.path = RENAME, .body = R"({"code":10,"data":{"token":"hush"}})"});
    Rename();
    Play(1);
    EXPECT_EQ(answer, R"({"code":10,"data":{"token":"***"}})");
    EXPECT_THAT(outcomes, ElementsAre());
}

TEST_F(Pipeline, StoppingTheTasksDropsARequestInFlight) {
    Rename();
    // The tasks stop before any frame has run, so the answer finds nobody waiting and neither
    // callback is called.
    CoroutineManager::Instance().StopAllCoroutines();
    Play(1);
    EXPECT_THAT(outcomes, ElementsAre());
}

TEST_F(Pipeline, APlainRequestIsGivenUpAfterItsTime) {
    sandbox.Force({.path = RENAME, .hold = true});
    // The limit is in milliseconds: one frame of 0.6 seconds passes 500 and ends the wait. Frames
    // are run directly because Play would wait for the held request. A timeout also counts as a
    // network error.
    CustomWWW www(platform::Http::Send({.method = platform::HttpMethod::Post, .url = sandbox.Url(RENAME)}), 500);
    EXPECT_TRUE(www.keepWaiting());
    test::RunFrames(1, 0.6);
    EXPECT_FALSE(www.keepWaiting());
    EXPECT_TRUE(www.timedout());
    EXPECT_TRUE(www.HasNetworkError());
}

TEST_F(Pipeline, ACachedListAsksOnlyForWhatIsNew) {
    Prefs::Instance().Init(OnlineConstants::UserId);
    // Two ids are cached, so the request skips 2, and the 3 in the answer is appended to the list
    // instead of replacing it.
    Prefs::SetArray("ids", std::vector{1, 2});
    sandbox.Force({.path = "/mailbox/list_outbox_mails_simple", .body = R"({"code":0,"data":[3]})"});
    base::Make<LoginCachedData<int, ListMailsRequestData>>(OnlineConstants::LIST_OUTBOX_MAILS(), nullptr,
                                                           ListMailsRequestData(), "ids")
        ->Request({});
    Play(1);
    EXPECT_EQ(sandbox.Requests().back().body.At("skip").AsInt64(), 2);
    EXPECT_THAT(*Prefs::GetArray<int>("ids"), ElementsAre(1, 2, 3));
}

TEST_F(Pipeline, PreferencesAreBackedUpInBatchesAndARefusedBatchIsSentAgain) {
    Prefs::Instance().Init(OnlineConstants::UserId);
    // The first batch will be refused. It is due between 4.5 and 6 seconds after the first change,
    // so "b", set at 2 seconds, travels with "a". PRIMITIVES comes along although the test sets no
    // primitive value.
    sandbox.Force({.path = "/backup/save", .code = 30});
    Prefs::SetStringToServer("a", "old");
    Play(2);
    Prefs::SetStringToServer("b", "kept");
    Play(2.5);
    EXPECT_TRUE(sandbox.Requests("/backup/save").empty());
    Play(1.5);
    EXPECT_THAT(SentBatch(0).Keys(), testing::UnorderedElementsAre("a", "b", "PRIMITIVES"));

    // Changed after the refusal, "a" must go out with its new value, while "b" comes back from the
    // refused batch. A resend of the old batch as it was would overwrite the newer text.
    Prefs::SetStringToServer("a", "new");
    Play(20);
    EXPECT_EQ(sandbox.Requests("/backup/save").size(), 2);
    EXPECT_EQ(DecodeStringRecord(SentBatch(1).at("a")->bytes), "new");
    EXPECT_EQ(DecodeStringRecord(SentBatch(1).at("b")->bytes), "kept");
}

TEST_F(Pipeline, ABatchInFlightSurvivesARestart) {
    Prefs::Instance().Init(OnlineConstants::UserId);
    Prefs::Instance().SyncWithServer({});
    sandbox.Force({.path = "/backup/save", .hold = true});
    // Without this allowance Play would wait forever for the held backup. Six seconds are enough
    // for the batch to leave, which the assertion confirms before the restart.
    heldRequests = 1;
    Prefs::SetStringToServer("a", "in flight");
    Play(6);
    ASSERT_EQ(platform::Http::PendingCount(), 1);
    RestartManager::Instance().Reset();
    Prefs::Instance().Init(OnlineConstants::UserId);
    // Entries must stay in the stored queue until the server has confirmed them; here no answer
    // ever came, so "a" has to be there after the restart.
    EXPECT_TRUE(Prefs::GetObject<PreferenceEntries>("SERVER_DATA")->contains("a"));
}

}  // namespace
}  // namespace tidecrown
