#include "tracking/tracking_manager.h"

#include <gmock/gmock.h>

#include "base/clock.h"
#include "economy/economy_fixture.h"
#include "network/messages/report_messages.h"
#include "network/preferences/player_prefs_manager.h"
#include "platform/services/analytics.h"
#include "platform/services/stand_in_file.h"
#include "social/mail/mailing_manager.h"
#include "store/services/vanto_services_manager.h"
#include "tracking/session/crash_track_events.h"
#include "tracking/session/session_track_events.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;

// Has one text left unset, one set to empty and one number, to tell the three apart in a payload.
struct ProbeTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(ProbeTrackEventData);

    TrackText never;
    TrackText empty = "";
    int count = 0;
};
JSON_FIELDS(ProbeTrackEventData, never, empty, count);

TEST(TrackingPayloads, AnUnsetTextIsADashAndAnEmptyOneStaysEmpty) {
    // The pairs come out sorted by key, not in the order of the declaration, and `ElementsAre`
    // insists on that order.
    EXPECT_THAT(ProbeTrackEventData().ToDictionary(),
                ElementsAre(std::pair{"count", "0"}, std::pair{"empty", ""}, std::pair{"never", "-"}));
}

TEST(TrackingPayloads, TheNameIsThatOfTheVeryClass) {
    EXPECT_EQ(ProbeTrackEventData().EventName(), "unknown_event");
    // The words change places here, so an event name cannot be had by just splitting up the class
    // name.
    EXPECT_EQ(BaseTrackEventData::EventNameOf("tidecrown::HeroSupportTrackEventData"), "support_hero");
    EXPECT_EQ(BaseTrackEventData::EventNameOf("tidecrown::EquipmentBoostsTrackEventData"), "equipment_boosts");
    // Resembling a known class is not enough: a name that is not recognised as a whole gets the
    // fallback, as the probe does.
    EXPECT_EQ(BaseTrackEventData::EventNameOf("tidecrown::BoostsTrackEventsData"), "unknown_event");
    EXPECT_EQ(MobileStopTrackEventData().EventName(), "mobile.stop");
}

TEST(TrackingPayloads, PowerKeepsItsLowThirtyTwoBits) {
    // 5,000,000,000 less 2 to the power of 32, which is 4,294,967,296, leaves 705,032,704.
    EXPECT_EQ(LowBits(5'000'000'000), 705'032'704);
    EXPECT_EQ(LowBits(1234), 1234);
}

// Runs the packing on ten empty fields and returns them. The vector gets its full size before the
// pointers are taken, because growing it later would leave them dangling.
std::vector<std::string> Packed(std::vector<std::string> pieces) {
    std::vector<std::string> fields(10);
    std::vector<std::string*> targets;
    for (std::string& field : fields) {
        targets.push_back(&field);
    }
    CrashTrackEvent::FillCallStack(targets, std::move(pieces));
    return fields;
}

TEST(CrashPacking, ShortLinesShareAFieldEachFollowedByABlank) {
    const std::string line(10, 'a');
    std::vector<std::string> fields = Packed({line, line, line});
    // Three times ten letters and a blank make 33 characters.
    EXPECT_EQ(fields[0], line + " " + line + " " + line + " ");
    EXPECT_EQ(fields[1], "");
    fields = Packed({line, line, line, ""});
    // The empty fourth piece still adds its blank, hence 34.
    EXPECT_EQ(fields[0].size(), 34u);
}

TEST(CrashPacking, ALongPathSpillsItsRestWithoutSlashes) {
    const std::string part(20, 'p');
    const std::vector<std::string> fields = Packed({part + "/" + part + "/" + part + "/xyz"});
    // The break falls behind a slash: two parts with their slashes, 42 characters, stay in the
    // first field.
    EXPECT_EQ(fields[0], part + "/" + part + "/");
    // The rest is joined without the slash before "xyz", and the closing blank comes only here, at
    // the end of the piece.
    EXPECT_EQ(fields[1], part + "xyz ");
}

TEST(CrashPacking, ALongLineWithoutSlashesUsesUpEveryField) {
    // Sixty characters with no slash offer no place to break. The line is dropped, and "later" is
    // lost with it although it would fit; only what was packed before them stays.
    const std::vector<std::string> fields = Packed({"short", std::string(60, 'x'), "later"});
    EXPECT_EQ(fields[0], "short ");
    for (size_t index = 1; index < fields.size(); ++index) {
        EXPECT_EQ(fields[index], "") << index;
    }
}

/// The manager over every other manager, with an open event client.
class TrackingManagerTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // Opens the event client's session. Without it events stay in the manager's queue, as a
        // test below shows.
        VantoServicesManager::Instance().Login(ME);
        tracking().LoadTrackedData();
    }

    static TrackingManager& tracking() { return *Game().tracking; }

    /// The event client's names, from `from` on.
    static std::vector<std::string> Sent(size_t from = 0) {
        std::vector<std::string> names;
        for (const platform::ReceivedAnalytics& entry : platform::ReadStandIn<platform::AnalyticsReceived>().received) {
            if (entry.sink == "services") {
                names.push_back(entry.name);
            }
        }
        // Clamped, so an offset beyond the end gives an empty list instead of erasing past it.
        names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size())));
        return names;
    }

    static base::json::Value LastPayload(std::string_view name) {
        const auto received = platform::ReadStandIn<platform::AnalyticsReceived>().received;
        // Walks backwards to find the latest event of that name, whatever its sink.
        for (auto entry = received.rbegin(); entry != received.rend(); ++entry) {
            if (entry->name == name) {
                return base::json::Decode<base::json::Value>(entry->json);
            }
        }
        throw std::runtime_error("nothing named " + std::string(name));
    }

    // Passes the time in a single step, giving the same span to the game's tick and to the
    // manager's update.
    static void Idle(double seconds) {
        Tick(seconds);
        tracking().Update(static_cast<float>(seconds));
    }
};

TEST_F(TrackingManagerTest, WhatComesBeforeTheFirstSessionFollowsItsStart) {
    auto early = std::make_unique<MobileStopTrackEventData>();
    tracking().PushFerroEvent(std::move(early));
    EXPECT_TRUE(Sent().empty());
    tracking().Init();
    const std::vector<std::string> sent = Sent();
    // Stops the test here if fewer came, since the slice below would run past the end. More events
    // may follow these three.
    ASSERT_GE(sent.size(), 3u);
    // The early event was held back and comes third, behind the pair that opens the session.
    EXPECT_THAT((std::vector(sent.begin(), sent.begin() + 3)),
                ElementsAre("mobile.start", "session_start", "mobile.stop"));
    EXPECT_EQ(LastPayload("session_start").At("Session_id").AsInt64(), 1);
    // No hero is active yet, and an unset text is sent as a dash.
    EXPECT_EQ(LastPayload("session_start").At("Active_hero_name").AsString(), "-");
}

TEST_F(TrackingManagerTest, FiveIdleMinutesEndTheSessionAndInputOpensTheNext) {
    tracking().Init();
    const size_t before = Sent().size();
    Idle(299);
    EXPECT_EQ(Sent(before).size(), 0u);
    // Brings the idle time to 300 seconds, the limit; 299 were not enough.
    Idle(1);
    EXPECT_THAT(Sent(before), ElementsAre("session_end", "mobile.stop"));
    EXPECT_EQ(tracking().State(), TrackingState::SessionClosedInactivity);
    EXPECT_EQ(LastPayload("session_end").At("Stop_cause").AsString(), "no_activity");

    tracking().PushFerroEvent(std::make_unique<MobileStopTrackEventData>());
    // Still the two closing events: what is pushed while the session is closed waits.
    EXPECT_EQ(Sent(before).size(), 2u);
    tracking().OnInputActivityEvent();
    // The offset skips the two closing events. The last name is the event pushed during the pause,
    // now behind the new session's opening pair.
    EXPECT_THAT(Sent(before + 2), ElementsAre("mobile.start", "session_start", "mobile.stop"));
    EXPECT_EQ(LastPayload("session_start").At("Session_id").AsInt64(), 2);
    // The families stay as they were: the idle close did not end them.
    EXPECT_TRUE(tracking().GetEvent<SessionEndTrackEvent>()->IsInitialized());
}

TEST_F(TrackingManagerTest, APauseAfterAnIdleCloseKeepsTheDataWithoutASecondEnd) {
    tracking().Init();
    Idle(300);
    // Counted after the idle close, so its own `session_end` is left out.
    const size_t before = Sent().size();
    // A value that cannot come about by chance: the pause raises it to 8 before sending, and the
    // same 8 must be in the stored data.
    tracking().SavedData().economyId = 7;
    tracking().OnApplicationPaused(true);
    EXPECT_THAT(Sent(before), ElementsAre("economy")) << "the balance of the pause, and no second end";
    EXPECT_EQ(LastPayload("economy").At("Economy_id").AsString(), "economy_8");
    // Unlike the idle close, a pause does end the event families.
    EXPECT_FALSE(tracking().GetEvent<SessionEndTrackEvent>()->IsInitialized());
    const auto stored = PlayerPrefsManager::GetObject<TrackingSaveData>(TrackingManager::TRACKING_DATA);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->economyId, 8);
    // Already the number of the next session, since the idle close ended the first.
    EXPECT_EQ(stored->sessionId, 2);
}

TEST_F(TrackingManagerTest, EndingAClosedSessionOnlyFlushes) {
    tracking().Init();
    tracking().EndSession(StopCause::app_close);
    const size_t before = Sent().size();
    tracking().EndSession(StopCause::app_restart);
    EXPECT_TRUE(Sent(before).empty());
    // Ending the first session moved the number from 1 to 2; a second end must not make it 3.
    EXPECT_EQ(tracking().SavedData().sessionId, 2);
}

TEST_F(TrackingManagerTest, WithoutAClientSessionEverythingWaitsInOrder) {
    // Set before `Init`, so that the opening events find no client session and are queued.
    VantoServicesManager::Instance().sessionState = SessionState::Closed;
    tracking().Init();
    EXPECT_TRUE(Sent().empty());
    EXPECT_GE(tracking().QueuedFerroEvents(), 2u);
    VantoServicesManager::Instance().Login(ME);
    tracking().EndSession(StopCause::app_close);
    const std::vector<std::string> sent = Sent();
    // Four at least, so that the first two and the last two checked below are different events.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_THAT((std::vector(sent.begin(), sent.begin() + 2)), ElementsAre("mobile.start", "session_start"));
    EXPECT_THAT((std::vector(sent.end() - 2, sent.end())), ElementsAre("session_end", "mobile.stop"));
    EXPECT_EQ(tracking().QueuedFerroEvents(), 0u);
}

TEST_F(TrackingManagerTest, PlayTimeIsRoundedHalfToEven) {
    tracking().SavedData().playTime = 2.5;
    // A tie goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would
    // give 3 for the first.
    EXPECT_EQ(tracking().GLBPlayTime(), 2);
    tracking().SavedData().playTime = 3.5;
    EXPECT_EQ(tracking().GLBPlayTime(), 4);
}

// Builds an attack by "me" on "them" in which the outcome and the winners can be set apart from
// each other, so a test can make them disagree. The losses are fixed: 3 spears for the attacker;
// 10 spears, 5 pits and 4 of a unit that does not exist for the defender.
base::Ref<ReportResponseData> Battle(const std::string& result, std::vector<std::string> winners) {
    auto report = base::Make<ReportResponseData>();
    report->_id = "r1";
    report->user_id = "me";
    report->type = "MARCH:ATTACK";
    report->data.result = result;
    report->data.info.winners = std::move(winners);
    PlayerInfoBattleReport attacker;
    attacker.user_id = "me";
    attacker.lost_troops = {{"SPEAR", 3}};
    PlayerInfoBattleReport defender;
    defender.user_id = "them";
    defender.lost_troops = {{"SPEAR", 10}, {"PIT", 5}, {"NO_SUCH_UNIT", 4}};
    report->data.info.attackers = {attacker};
    report->data.info.defenders = {defender};
    return report;
}

TEST_F(TrackingManagerTest, AWonAttackCountsTheLossesOfBothSidesAtTheSessionEnd) {
    tracking().Init();
    auto& counter = *tracking().GetEvent<SessionEndTrackEvent>();
    // A win takes both a "success" and a place among the winners. This report and the next each
    // lack one of them, and count neither as won nor as lost.
    counter.OnReport(Battle("failed", {"me"}));
    counter.OnReport(Battle("success", {}));
    counter.OnReport(Battle("success", {"me"}));
    tracking().EndSession(StopCause::app_close);
    const base::json::Value end = LastPayload("session_end");
    EXPECT_EQ(end.At("Battles_won").AsInt64(), 1);
    EXPECT_EQ(end.At("Battles_lost").AsInt64(), 0);
    // The 10 spears of the one report that counts. The 4 unknown units are in neither total, or
    // this would be 14 or the traps 9; counting all three reports would give 30.
    EXPECT_EQ(end.At("Troops_killed").AsInt64(), 10);
    EXPECT_EQ(end.At("Traps_killed").AsInt64(), 5);
    EXPECT_EQ(end.At("Troops_lost").AsInt64(), 3);
    EXPECT_EQ(tracking().SavedData().troopsKilled, 10);
    // The session's own count starts again from zero once it has been sent, while the saved total
    // keeps the 10.
    EXPECT_EQ(counter.session_troopsKilled, 0);
}

TEST_F(TrackingManagerTest, AServerCrashSendsBothReportsAheadOfTheSessionEnd) {
    tracking().Init();
    const size_t before = Sent().size();
    tracking().OnServerCrash(10, R"({"code": 10, "data": {}})", "https://game/resources");
    // A server crash also closes the session, and both reports must go out before that happens.
    EXPECT_THAT(Sent(before), ElementsAre("crash_event", "server_crash", "session_end", "mobile.stop"));
    const base::json::Value crash = LastPayload("crash_event");
    EXPECT_EQ(crash.At("Error_message").AsString(), "Response code: 10");
    EXPECT_EQ(crash.At("Crash_class").AsString(), "https://game/resources");
    // Only the "data" part of the answer gets here, without its quotes. The blank at the end is
    // the one that packing puts behind each piece.
    EXPECT_EQ(crash.At("Call_stack1").AsString(), " data: { ");
    EXPECT_EQ(LastPayload("session_end").At("Stop_cause").AsString(), "app_crashed");
}

TEST_F(TrackingManagerTest, OnlyErrorsAndExceptionsAreCrashes) {
    tracking().Init();
    const size_t before = Sent().size();
    auto& crashes = *tracking().GetEvent<CrashTrackEvent>();
    // Checked first, while nothing has been sent since `before`, so an empty list proves that the
    // warning was ignored.
    crashes.ApplicationCrash("a warning", "", base::LogType::Warning);
    EXPECT_TRUE(Sent(before).empty());
    crashes.ApplicationCrash("KeyError: no such key: x", "line", base::LogType::Exception);
    const base::json::Value crash = LastPayload("crash_event");
    EXPECT_EQ(crash.At("Crash_name").AsString(), "KeyError");
    // The message is what stands between the first colon and the second: the leading blank stays
    // and ": x" is cut off. What stands before the first colon is the crash name.
    EXPECT_EQ(crash.At("Error_message").AsString(), " no such key");
    EXPECT_EQ(crash.At("Crash_class").AsString(), "Exception");
    crashes.ApplicationCrash("no colon", "", base::LogType::Error);
    // With no colon there is nothing to cut out, so the message is empty.
    EXPECT_EQ(LastPayload("crash_event").At("Error_message").AsString(), "");
}

}  // namespace
}  // namespace tidecrown
