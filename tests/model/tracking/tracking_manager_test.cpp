/*
 * Exercises the tracking layer, from single payload records up to a TrackingManager wired to the
 * other game managers. The plain tests cover payload text, crash packing and boost rules without a
 * game. The fixture's tests mostly call Init, then drive a tracker directly or raise another
 * manager's signal, and read the outcome from the manager's queue of payloads. Init queues records
 * of its own, so many tests note the queue's length first and compare what follows it. Ids and
 * running totals sit in SavedData, which is why a first record is expected to carry an id such as
 * teleport_1.
 */
#include "model/tracking/tracking_manager.h"

#include <gmock/gmock.h>

#include "base/clock.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/store_data.h"
#include "model/designdata/types/item_types.h"
#include "model/designdata/types/loots.h"
#include "model/designdata/types/quest_types.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/hero.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/events/fp_achievements_manager.h"
#include "model/events/game_event_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/rate_app_manager.h"
#include "model/game/bundle_notifications.h"
#include "model/game/controller_settings.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/cargo_quest_item.h"
#include "model/network/messages/crafting_messages.h"
#include "model/network/messages/game_event_messages.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/messages/item_instance.h"
#include "model/network/messages/report_messages.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/chat/chat_room.h"
#include "model/social/mail/mailing_manager.h"
#include "model/tracking/alliance/alliance_track_events.h"
#include "model/tracking/battle/battle_track_events.h"
#include "model/tracking/economy/economy_track_event.h"
#include "model/tracking/events/progress_track_events.h"
#include "model/tracking/heroes/boost_track_events.h"
#include "model/tracking/heroes/hero_track_events.h"
#include "model/tracking/items/inventory_track_event.h"
#include "model/tracking/items/item_track_events.h"
#include "model/tracking/performance/slow_call_track_event.h"
#include "model/tracking/player/flow_track_events.h"
#include "model/tracking/player/service_track_events.h"
#include "model/tracking/running/running_track_events.h"
#include "model/tracking/session/crash_track_events.h"
#include "model/tracking/session/session_track_events.h"
#include "model/tracking/tracking_events_saver.h"
#include "platform/services/partner_services.h"
#include "platform/services/stand_in_file.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;

// One field for each way a value can look: a text that was not set, a text set to nothing, and a
// number. The class has no event of its own, so its name comes out as unknown_event.
struct ProbeTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(ProbeTrackEventData);

    TrackText never;
    TrackText empty = "";
    int count = 0;
};
JSON_FIELDS(ProbeTrackEventData, never, empty, count);

TEST(TrackingPayloads, AnUnsetTextIsADashAndAnEmptyOneStaysEmpty) {
    // The dictionary is ordered by key, not by declaration, so the expected pairs run count,
    // empty, never. The dash lets a reader of the data tell a missing text from an empty one.
    EXPECT_THAT(ProbeTrackEventData().ToDictionary(),
                ElementsAre(std::pair{"count", "0"}, std::pair{"empty", ""}, std::pair{"never", "-"}));
}

TEST(TrackingPayloads, TheNameIsThatOfTheVeryClass) {
    EXPECT_EQ(ProbeTrackEventData().EventName(), "unknown_event");
    // A name cannot be had by trimming the class name: HeroSupport becomes support_hero, with the
    // words swapped.
    EXPECT_EQ(BaseTrackEventData::EventNameOf("tidecrown::HeroSupportTrackEventData"), "support_hero");
    EXPECT_EQ(BaseTrackEventData::EventNameOf("tidecrown::EquipmentBoostsTrackEventData"), "equipment_boosts");
    // The extra "s" in EventsData is enough to miss the known names, so the lookup falls back to
    // unknown_event instead of guessing at a near match.
    EXPECT_EQ(BaseTrackEventData::EventNameOf("tidecrown::BoostsTrackEventsData"), "unknown_event");
    EXPECT_EQ(MobileStopTrackEventData().EventName(), "mobile.stop");
}

TEST(TrackingPayloads, PowerKeepsItsLowThirtyTwoBits) {
    // 5,000,000,000 less 2^32, which is 4,294,967,296, leaves 705,032,704. A value that fits in 32
    // bits, such as 1234, passes unchanged.
    EXPECT_EQ(LowBits(5'000'000'000), 705'032'704);
    EXPECT_EQ(LowBits(1234), 1234);
}

// Runs FillCallStack over ten empty fields and returns them. The vector gets its full size before
// the addresses are taken and is not resized afterwards, because growth would leave the pointers
// dangling.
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
    // Three pieces of 10 letters, each with a trailing blank, make 33 characters in the first
    // field. An empty fourth piece still adds its blank, which gives the 34 checked below.
    EXPECT_EQ(fields[0], line + " " + line + " " + line + " ");
    EXPECT_EQ(fields[1], "");
    fields = Packed({line, line, line, ""});
    EXPECT_EQ(fields[0].size(), 34u);
}

TEST(CrashPacking, ALongPathSpillsItsRestWithoutSlashes) {
    const std::string part(20, 'p');
    // The path has 66 characters, too long for one field. The cut falls at a slash, after 42
    // characters, since the third part with its slash would bring the field to 63. The remainder
    // moves on without the slash between its parts and ends in the usual blank.
    const std::vector<std::string> fields = Packed({part + "/" + part + "/" + part + "/xyz"});
    EXPECT_EQ(fields[0], part + "/" + part + "/");
    EXPECT_EQ(fields[1], part + "xyz ");
}

TEST(CrashPacking, ALongLineWithoutSlashesUsesUpEveryField) {
    // A line of 60 characters with no slash offers no place to cut. It is dropped and takes the
    // remaining nine fields with it, so even the short "later" behind it finds no room.
    const std::vector<std::string> fields = Packed({"short", std::string(60, 'x'), "later"});
    EXPECT_EQ(fields[0], "short ");
    for (size_t index = 1; index < fields.size(); ++index) {
        EXPECT_EQ(fields[index], "") << index;
    }
}

/// The manager over every other manager. The services client has no session here, so whatever the manager sends
/// waits in its queue, in order.
class TrackingManagerTest : public EconomyTest {
protected:
    // The base must come first, as it provides the game whose tracking manager is used next. Init
    // is left to the tests, since some of them check what happens before a session is open.
    void SetUp() override {
        EconomyTest::SetUp();
        tracking().LoadTrackedData();
    }

    static TrackingManager& tracking() { return *Game().tracking; }

    /// The names of what was sent, from `from` on.
    static std::vector<std::string> Sent(size_t from = 0) {
        std::vector<std::string> names;
        for (const auto& payload : tracking().QueuedFerroEvents()) {
            names.push_back(payload->EventName());
        }
        // `from` is clamped to the number of names, so a queue shorter than the noted length gives
        // an empty list instead of an iterator past the end.
        names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size())));
        return names;
    }

    // Searches from the back, so with several records of one name the newest is returned. It
    // decodes the JSON text rather than reading the payload's fields, which puts the serialised
    // names and values under test. A missing name throws and thereby fails the test.
    static base::json::Value LastPayload(std::string_view name) {
        const auto& queued = tracking().QueuedFerroEvents();
        for (auto payload = queued.rbegin(); payload != queued.rend(); ++payload) {
            if ((*payload)->EventName() == name) {
                return base::json::Decode<base::json::Value>((*payload)->ToJSON());
            }
        }
        throw std::runtime_error("nothing named " + std::string(name));
    }

    // Moves the fixture's time first and then hands the same span to the manager's own Update, so
    // that the clock and the idle count agree.
    static void Idle(double seconds) {
        Tick(seconds);
        tracking().Update(static_cast<float>(seconds));
    }
};

TEST_F(TrackingManagerTest, WhatComesBeforeTheFirstSessionFollowsItsStart) {
    auto early = std::make_unique<MobileStopTrackEventData>();
    // Pushed while no session exists. The manager must hold it back, because a record ahead of
    // session_start would belong to no session.
    tracking().PushFerroEvent(std::move(early));
    tracking().Init();
    const std::vector<std::string> sent = Sent();
    ASSERT_GE(sent.size(), 3u);
    // Just the first three names are compared, as Init may queue further records behind them.
    EXPECT_THAT((std::vector(sent.begin(), sent.begin() + 3)),
                ElementsAre("mobile.start", "session_start", "mobile.stop"));
    EXPECT_EQ(LastPayload("session_start").At("Session_id").AsInt64(), 1);
    // The dash is how an unset text is written: no hero is active in this test.
    EXPECT_EQ(LastPayload("session_start").At("Active_hero_name").AsString(), "-");
}

TEST_F(TrackingManagerTest, FiveIdleMinutesEndTheSessionAndInputOpensTheNext) {
    tracking().Init();
    const size_t before = Sent().size();
    // The idle time adds up over calls: 299 seconds send nothing, and one more reaches the limit
    // of 300, which itself counts as idle.
    Idle(299);
    EXPECT_EQ(Sent(before).size(), 0u);
    Idle(1);
    EXPECT_THAT(Sent(before), ElementsAre("session_end", "mobile.stop"));
    EXPECT_EQ(tracking().State(), TrackingState::SessionClosedInactivity);
    EXPECT_EQ(LastPayload("session_end").At("Stop_cause").AsString(), "no_activity");

    // A record pushed while the session is closed still enters the queue, as the third name after
    // session_end and mobile.stop, and waits there for the next start.
    tracking().PushFerroEvent(std::make_unique<MobileStopTrackEventData>());
    EXPECT_EQ(Sent(before).size(), 3u);
    // Input reopens the session, and its two start records go to the very front of the queue,
    // ahead of what the first session left there. That is why the names are read from index 0
    // here.
    tracking().OnInputActivityEvent();
    // The new start leads whatever waits.
    const std::vector<std::string> sent = Sent();
    EXPECT_THAT((std::vector(sent.begin(), sent.begin() + 2)), ElementsAre("mobile.start", "session_start"));
    EXPECT_EQ(sent.back(), "mobile.stop");
    // Index 1 is the new session_start. LastPayload would not do: it searches from the back and
    // would meet the older start, with id 1, first.
    EXPECT_EQ(
        base::json::Decode<base::json::Value>(tracking().QueuedFerroEvents()[1]->ToJSON()).At("Session_id").AsInt64(),
        2);
    // The families stay as they were: the idle close did not end them.
    EXPECT_TRUE(tracking().GetEvent<SessionEndTrackEvent>()->IsInitialized());
}

TEST_F(TrackingManagerTest, APauseAfterAnIdleCloseKeepsTheDataWithoutASecondEnd) {
    tracking().Init();
    // The idle close has already sent session_end, so the pause that follows must not send
    // another.
    Idle(300);
    const size_t before = Sent().size();
    // Sets the counter to a value of its own, so that economy_8 below can come from nothing but
    // the balance record sent by the pause.
    tracking().SavedData().economyId = 7;
    tracking().OnApplicationPaused(true);
    EXPECT_THAT(Sent(before), ElementsAre("economy")) << "the balance of the pause, and no second end";
    EXPECT_EQ(LastPayload("economy").At("Economy_id").AsString(), "economy_8");
    // Unlike the idle close, a pause ends the event families, since the application may not
    // return.
    EXPECT_FALSE(tracking().GetEvent<SessionEndTrackEvent>()->IsInitialized());
    // Read from the preferences and not from memory, which proves that the pause wrote the data.
    const auto stored = PlayerPrefsManager::GetObject<TrackingSaveData>(TrackingManager::TRACKING_DATA);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->economyId, 8);
    // The stored number already points to the next session after the idle close. The pause must
    // not raise it again, or a session number would be skipped.
    EXPECT_EQ(stored->sessionId, 2);
}

TEST_F(TrackingManagerTest, EndingAClosedSessionOnlyFlushes) {
    tracking().Init();
    tracking().EndSession(StopCause::app_close);
    const size_t before = Sent().size();
    // The new stop cause has no effect once the session is closed: no record is queued, and the
    // session number stays at 2 instead of moving to 3.
    tracking().EndSession(StopCause::app_restart);
    EXPECT_TRUE(Sent(before).empty());
    EXPECT_EQ(tracking().SavedData().sessionId, 2);
}

TEST_F(TrackingManagerTest, WithoutAClientSessionEverythingWaitsInOrder) {
    tracking().Init();
    tracking().EndSession(StopCause::app_close);
    const std::vector<std::string> sent = Sent();
    // With at least four names, the first two and the last two cannot overlap, so neither
    // comparison can borrow an entry from the other.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_THAT((std::vector(sent.begin(), sent.begin() + 2)), ElementsAre("mobile.start", "session_start"));
    EXPECT_THAT((std::vector(sent.end() - 2, sent.end())), ElementsAre("session_end", "mobile.stop"));
}

TEST_F(TrackingManagerTest, PlayTimeIsRoundedHalfToEven) {
    tracking().SavedData().playTime = 2.5;
    // The pair is needed: 2.5 giving 2 rules out rounding halves up, and 3.5 giving 4 rules out
    // cutting off the fraction.
    EXPECT_EQ(tracking().GLBPlayTime(), 2);
    tracking().SavedData().playTime = 3.5;
    EXPECT_EQ(tracking().GLBPlayTime(), 4);
}

// Builds an attack by "me" on "them". Result and winners are set separately, so a test can make
// them disagree. The attacker loses 3 spears; the defender loses 10 spears, 5 pits and 4 of a unit
// that the design data does not know.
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
    // The pit is counted as a trap and the unknown unit as nothing, so the defender's losses read
    // as 10 troops and 5 traps, not 19 units.
    defender.lost_troops = {{"SPEAR", 10}, {"PIT", 5}, {"NO_SUCH_UNIT", 4}};
    report->data.info.attackers = {attacker};
    report->data.info.defenders = {defender};
    return report;
}

TEST_F(TrackingManagerTest, AWonAttackCountsTheLossesOfBothSidesAtTheSessionEnd) {
    tracking().Init();
    auto& counter = *tracking().GetEvent<SessionEndTrackEvent>();
    // The first two reports must not count: one failed although it names a winner, the other
    // succeeded but names none. Neither is taken as a loss either. Had all three counted,
    // Troops_killed would be 30 instead of 10.
    counter.OnReport(Battle("failed", {"me"}));
    counter.OnReport(Battle("success", {}));
    counter.OnReport(Battle("success", {"me"}));
    tracking().EndSession(StopCause::app_close);
    const base::json::Value end = LastPayload("session_end");
    EXPECT_EQ(end.At("Battles_won").AsInt64(), 1);
    EXPECT_EQ(end.At("Battles_lost").AsInt64(), 0);
    EXPECT_EQ(end.At("Troops_killed").AsInt64(), 10);
    EXPECT_EQ(end.At("Traps_killed").AsInt64(), 5);
    EXPECT_EQ(end.At("Troops_lost").AsInt64(), 3);
    // Ending the session moves its figures into the saved totals and clears the counter, so the
    // next session does not report them again.
    EXPECT_EQ(tracking().SavedData().troopsKilled, 10);
    EXPECT_EQ(counter.session_troopsKilled, 0);
}

TEST_F(TrackingManagerTest, AServerCrashSendsBothReportsAheadOfTheSessionEnd) {
    tracking().Init();
    const size_t before = Sent().size();
    // A server crash also closes the session. Both crash records go out before session_end, so
    // they still fall within the session that they ended.
    tracking().OnServerCrash(10, R"({"code": 10, "data": {}})", "https://game/resources");
    EXPECT_THAT(Sent(before), ElementsAre("crash_event", "server_crash", "session_end", "mobile.stop"));
    const base::json::Value crash = LastPayload("crash_event");
    EXPECT_EQ(crash.At("Error_message").AsString(), "Response code: 10");
    EXPECT_EQ(crash.At("Crash_class").AsString(), "https://game/resources");
    // The body arrives here without its quotation marks, and the closing blank is the one that the
    // packing puts after each piece.
    EXPECT_EQ(crash.At("Call_stack1").AsString(), " data: { ");
    EXPECT_EQ(LastPayload("session_end").At("Stop_cause").AsString(), "app_crashed");
}

TEST_F(TrackingManagerTest, OnlyErrorsAndExceptionsAreCrashes) {
    tracking().Init();
    const size_t before = Sent().size();
    auto& crashes = *tracking().GetEvent<CrashTrackEvent>();
    // The log type decides, not the text: a warning leaves the queue untouched.
    crashes.ApplicationCrash("a warning", "", base::LogType::Warning);
    EXPECT_TRUE(Sent(before).empty());
    // The message is cut at its colons. The part before the first is the name, the part between
    // the first and the second is the message, with its leading blank kept, and ": x" is dropped.
    crashes.ApplicationCrash("KeyError: no such key: x", "line", base::LogType::Exception);
    const base::json::Value crash = LastPayload("crash_event");
    EXPECT_EQ(crash.At("Crash_name").AsString(), "KeyError");
    EXPECT_EQ(crash.At("Error_message").AsString(), " no such key");
    EXPECT_EQ(crash.At("Crash_class").AsString(), "Exception");
    // Without a colon there is no second part, so the message is empty rather than a copy of the
    // whole text.
    crashes.ApplicationCrash("no colon", "", base::LogType::Error);
    EXPECT_EQ(LastPayload("crash_event").At("Error_message").AsString(), "");
}

TEST_F(TrackingManagerTest, SlowCallsWaitForTheirFifthOrAreToldAtOnceAboveHalfASecond) {
    tracking().Init();
    auto& calls = *tracking().GetEvent<SlowCallTrackEvent>();
    int id = 100;
    // Raises the id before each use, so every request has its own and the response that follows
    // names the same one.
    const auto call = [&](const std::string& url, float seconds, float processing = 0) {
        calls.OnRequest(++id, 0);
        calls.OnResponse(id, url, seconds, processing);
    };
    // A call of exactly 0.1 seconds is not slow yet, so neither of these addresses is remembered.
    call("https://game/fast", 0.09f);
    call("https://game/fast", 0.1f);
    EXPECT_TRUE(calls.WaitingURLs().empty());

    // Above half a second a single call is told at once. Of its 700 ms, 200 are processing, and
    // the rest, 500, is reported as travel.
    call("https://game/late", 0.7f, 0.2f);
    base::json::Value late = LastPayload("slow_call");
    EXPECT_EQ(late.At("URL").AsString(), "https://game/late");
    EXPECT_EQ(late.At("Total_duration_average").AsInt64(), 700);
    EXPECT_EQ(late.At("Process_duration_min").AsInt64(), 200);
    EXPECT_EQ(late.At("Travel_duration_max").AsInt64(), 500);
    const size_t told = Sent().size();
    call("https://game/late", 0.9f);
    EXPECT_EQ(Sent().size(), told) << "each address once";

    // All four are slow, but none is above half a second, as 0.5 itself is not. They therefore
    // wait for a fifth call.
    for (const float seconds : {0.25f, 0.375f, 0.25f, 0.5f}) {
        call("https://game/often", seconds);
    }
    ASSERT_TRUE(calls.WaitingURLs().contains("https://game/often"));
    std::vector<int> keys;
    for (const auto& [key, durations] : calls.WaitingURLs().at("https://game/often")) {
        keys.push_back(key);
    }
    // The first call is filed under key 0 and the later ones under their ordinal number, 2, 3 and
    // 4, so key 1 stays unused.
    EXPECT_THAT(keys, ElementsAre(0, 2, 3, 4));
    // The fifth call releases the record: 250 + 375 + 250 + 500 + 125 = 1500 ms, which over five
    // calls averages 300. The address then leaves the waiting table.
    call("https://game/often", 0.125f);
    const base::json::Value often = LastPayload("slow_call");
    EXPECT_EQ(often.At("Total_duration_min").AsInt64(), 125);
    EXPECT_EQ(often.At("Total_duration_max").AsInt64(), 500);
    EXPECT_EQ(often.At("Total_duration_average").AsInt64(), 300);
    EXPECT_FALSE(calls.WaitingURLs().contains("https://game/often"));

    call("https://game/twice", 0.2f);
    call("https://game/twice", 0.2f);
    // One call above half a second does not wait for a fifth. The two that were waiting do not
    // hold it back.
    call("https://game/twice", 0.8f);
    EXPECT_EQ(LastPayload("slow_call").At("Total_duration_max").AsInt64(), 800);
}

TEST_F(TrackingManagerTest, TheWaitingCallsOutliveARestartAndTheToldOnesUntilTheCleaning) {
    tracking().Init();
    auto& calls = *tracking().GetEvent<SlowCallTrackEvent>();
    calls.OnRequest(1, 0);
    calls.OnResponse(1, "https://game/a", 0.3f, 0);
    calls.OnRequest(2, 0);
    calls.OnResponse(2, "https://game/b", 0.6f, 0);
    // A second tracker plays the part of the next run. It finds both lists in the preferences
    // although nothing was saved by hand, so OnResponse must store them as it goes.
    SlowCallTrackEvent fresh;
    fresh.LoadPreviousData();
    EXPECT_THAT(fresh.SentSlowCallURLs(), ElementsAre("https://game/b"));
    EXPECT_TRUE(fresh.WaitingURLs().contains("https://game/a"));
    // Cleaning empties the list of told addresses and removes its stored key as well; otherwise
    // the next load would bring them back and keep them silent.
    fresh.CleanRecordins();
    EXPECT_TRUE(fresh.SentSlowCallURLs().empty());
    EXPECT_FALSE(PlayerPrefsManager::HasKey(SlowCallTrackEvent::TRACKING_SLOW_CALLS_HISTORY));
}

TEST(BattleBoosts, AttackersLeaveThePlaceAndCityBoostsAtHome) {
    const BattleBoostsTrackEvent boosts;
    // Each row gives a modifier code, the side, whether the modifier counts there, and its
    // category. GLO_ATK and LOC_HOME codes count for the defender alone, UNIT codes for both
    // sides. A code with no category does not count even for the defender, and the category does
    // not depend on the side.
    const struct {
        const char* code;
        bool attacker;
        bool valid;
        const char* category;
    } cases[] = {
        {"GLO_ATK_ADDPERC_3", true, false, "Attack"}, {"GLO_ATK_ADDPERC_3", false, true, "Attack"},
        {"LOC_HOME_ARMOR", true, false, "Armor"},     {"LOC_HOME_ARMOR", false, true, "Armor"},
        {"UNIT_ARMOR_HP", true, true, "Armor"},       {"UNIT_HP_ADD", true, true, "HP"},
        {"GATHER_SPEED", false, false, "-"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(boosts.IsValidModifier(row.code, row.attacker), row.valid) << row.code << " " << row.attacker;
        EXPECT_EQ(BattleBoostsTrackEvent::GetAttributeCategory(row.code), row.category) << row.code;
    }
}

TEST_F(TrackingManagerTest, ABattleCountsWhatSurvivedWasWoundedAndDiedOnEachSide) {
    tracking().Init();
    auto report = Battle("success", {"me"});
    PlayerInfoBattleReport& mine = report->data.info.attackers[0];
    // The losses include the wounded. Of 10 spears 7 are lost, so 3 survived; 4 of those 7 are
    // injured, so 3 died. The rams started at 0 and are left out, or the wounded would be 6.
    mine.initial_troops = {{"SPEAR", 10}, {"RAM", 0}};
    mine.injured_troops = {{"SPEAR", 4}, {"RAM", 2}};
    mine.lost_troops = {{"SPEAR", 7}, {"RAM", 2}};
    PlayerInfoBattleReport& theirs = report->data.info.defenders[0];
    // The losses of this side come from Battle. The unknown unit is skipped here too, so the dead
    // are 10 troops and 5 traps.
    theirs.initial_troops = {{"SPEAR", 20}, {"PIT", 5}, {"NO_SUCH_UNIT", 9}};
    report->data.info.main_defender_user_id = "them";
    auto& battles = *tracking().GetEvent<BattleReportTrackEvent>();
    battles.TrackBattleReport(*report);
    const base::json::Value told = LastPayload("battle_report");
    EXPECT_EQ(told.At("User_troops_survived").AsInt64(), 3);
    EXPECT_EQ(told.At("User_troops_wounded").AsInt64(), 4);
    EXPECT_EQ(told.At("User_troops_died").AsInt64(), 3);
    EXPECT_EQ(told.At("Opponent_troops_died").AsInt64(), 10);
    EXPECT_EQ(told.At("Opponent_traps_died").AsInt64(), 5);
    EXPECT_EQ(told.At("Role").AsString(), "Main_attacker");
    EXPECT_EQ(told.At("March_id").AsString(), "march_0");
    const base::json::Value detail = LastPayload("battle_details");
    EXPECT_EQ(detail.At("Units_killed").AsInt64(), 3);
    EXPECT_EQ(detail.At("Unit_type").AsString(), "Normal");
    EXPECT_EQ(tracking().SavedData().pvpBattlesTotal, 1);
    EXPECT_TRUE(tracking().SavedData().firstPVP);

    const size_t before = Sent().size();
    // A failed battle is still reported, with its reason joined to the outcome, but it does not
    // raise the battle total, which stays at 1.
    report->data.result = "failed";
    report->data.info.reason = "target_shielded";
    battles.TrackBattleReport(*report);
    EXPECT_THAT(Sent(before), ElementsAre("battle_report")) << "no details and no boosts";
    EXPECT_EQ(LastPayload("battle_report").At("Outcome").AsString(), "FAILED - target_shielded");
    EXPECT_EQ(LastPayload("battle_report").At("Role").AsString(), "Attacker");
    EXPECT_EQ(tracking().SavedData().pvpBattlesTotal, 1);
}

TEST_F(TrackingManagerTest, AMilestoneWaitsForTheSessionAndIsToldOnceForEachPlayer) {
    // Gives the partner events of the attribution service in the order received. The filter
    // matters because other services, such as the social one, share the same list.
    const auto told = [] {
        std::vector<std::string> names;
        for (const platform::PartnerEvent& entry : platform::ReadStandIn<platform::PartnersReceived>().events) {
            if (entry.service == "attribution") {
                names.push_back(entry.name);
            }
        }
        return names;
    };
    // This milestone comes too early. It must be kept and passed on once Init opens the session,
    // ahead of the ones reported later.
    tracking().OnCustomFlyer(CustomFlyerEventName::HQ_LEVEL_5);
    EXPECT_THAT(told(), testing::IsEmpty()) << "no session is open yet";
    tracking().Init();
    tracking().OnCustomFlyer(CustomFlyerEventName::ALLIANCE_JOINED);
    tracking().OnCustomFlyer(CustomFlyerEventName::ALLIANCE_JOINED);
    EXPECT_THAT(told(), ElementsAre("HQ_LEVEL_5", "ALLIANCE_JOINED"));

    // Gold spent, and a hero that reaches the third level, as the economy tells them.
    Game().resources->SetResource(RSS::HARD_CURRENCY, 10);
    // It is the fall from 10 to 4 that counts as spending; raising the balance to 10 just before
    // does not.
    Game().resources->SetResource(RSS::HARD_CURRENCY, 4);
    InitHeroes("{}");
    // The heroes must be in place before the shards arrive, as it is their level that the shards
    // raise.
    Game().heroes->GameDataLoaded();
    Game().resources->AddShards("Ajax", 60);
    EXPECT_THAT(told(), ElementsAre("HQ_LEVEL_5", "ALLIANCE_JOINED", "FIRST_HC_SPENT", "HERO_LEVEL_3"));
}

TEST_F(TrackingManagerTest, AnActionFollowsABalanceRecordUnderTheNextId) {
    tracking().Init();
    auto& economy = *tracking().GetEvent<EconomyTrackEvent>();
    const size_t before = Sent().size();
    economy.OnScout();
    // Both records share one name: the balance goes first and the action second. They draw on the
    // same counter, so with the balance sent by Init as 1, this pair takes 2 and 3.
    EXPECT_THAT(Sent(before), ElementsAre("economy", "economy"));
    const base::json::Value action = LastPayload("economy");
    EXPECT_EQ(action.At("Action_target").AsString(), "Scout");
    EXPECT_EQ(action.At("Source_id").AsString(), "scout_1");
    EXPECT_EQ(action.At("Economy_id").AsString(), "economy_3") << "the first balance and the action's own balance";

    tracking().OnCargoChange(CargoType::ALLIANCE);
    EXPECT_EQ(LastPayload("economy").At("Item_code").AsString(), "ALLIANCE");
    EXPECT_EQ(LastPayload("economy").At("Item_name").AsString(), "cargo_change");

    // The sign reads from the side of the spender: a positive amount is spent, a negative one
    // gained. Both tables hold positive numbers, so -15 is stored as 15 gained.
    economy.UpdateSpentAndGained("Resource1", 20);
    economy.UpdateSpentAndGained("Resource1", -15);
    EXPECT_EQ(tracking().resourcesSpent.at("Resource1"), 20);
    EXPECT_EQ(tracking().resourcesGained.at("Resource1"), 15);
}

TEST_F(TrackingManagerTest, DismissedTrapsAreToldAsLostUnderANewId) {
    tracking().Init();
    // Dismissal takes units away, so the amount of 20 is reported as -20.
    tracking().CallInstantTrackEvents({{"PIT", 20}}, ActionType::Dismissed);
    const base::json::Value units = LastPayload("units");
    EXPECT_EQ(units.At("Unit_Amount").AsInt64(), -20);
    EXPECT_EQ(units.At("Unit_type").AsString(), "Mythical");
    EXPECT_EQ(units.At("Instant_units").AsInt64(), 1);
    EXPECT_EQ(units.At("Unit_training_id").AsString(), "units_1");
    // An empty table must not use up an id either, or the numbering would show a gap with no
    // record behind it.
    tracking().CallInstantTrackEvents({}, ActionType::Trained);
    EXPECT_EQ(tracking().SavedData().unitsId, 1) << "an empty table tells nothing";
}

TEST_F(TrackingManagerTest, TroopsTrainedAtOnceCountTowardsTheirAchievement) {
    // The tracking manager is not initialised here: the achievement counts even while no session
    // is open.
    Game().achievements->Init();
    tracking().CallInstantTrackEvents({{"PIT", 20}}, ActionType::Dismissed);
    // Adds 20 and 5 for a stored total of 25. The dismissal before it does not count, or the total
    // would be 45.
    tracking().CallInstantTrackEvents({{"PIT", 20}, {"ARCHER", 5}}, ActionType::Trained);
    EXPECT_EQ(PlayerPrefsManager::GetInt(FPAchievementsManager::TROOPS_TRAINED_KEY, 0), 25);
}

TEST_F(TrackingManagerTest, AnInstantResearchIsToldWithoutATimer) {
    tracking().Init();
    ResearchEventArgs args;
    args.research.research_code = "RSCH_SCOUTING";
    args.research.level = 2;
    // An instant research has no timer, so the timer id is empty and the duration is 0.
    // Research_time still gives the 200 that the research would normally take.
    tracking().GetEvent<ResearchTrackEvent>()->TrackEventResearchComplete(args, true, "");
    const base::json::Value told = LastPayload("research");
    EXPECT_EQ(told.At("Instant_research").AsInt64(), 1);
    EXPECT_EQ(told.At("Research_duration").AsInt64(), 0);
    EXPECT_EQ(told.At("Research_time").AsInt64(), 200);
    EXPECT_EQ(told.At("Research_level").AsInt64(), 2);
    const size_t before = Sent().size();
    // Without the instant flag the tracker needs a start that it saw itself. It has none for "t1",
    // so it sends nothing rather than a record with an invented duration.
    tracking().GetEvent<ResearchTrackEvent>()->TrackEventResearchComplete(args, false, "t1");
    EXPECT_EQ(Sent().size(), before) << "a timer that started before this run is not followed";
}

TEST_F(TrackingManagerTest, AScoutOfOneselfOrAReadReportIsNotToldAndAnUnknownTargetIsOpenSea) {
    tracking().Init();
    // The report is varied one condition at a time: first it belongs to someone else, then it is
    // the player's own but already read, and then it is both own and unread.
    auto report = base::Make<ReportResponseData>();
    report->type = "MARCH:SCOUT";
    report->user_id = "someone";
    report->data.result = "success";
    const size_t before = Sent().size();
    tracking().OnReportAdded(*report);
    EXPECT_EQ(Sent().size(), before);
    report->user_id = "me";
    report->read = true;
    tracking().OnReportAdded(*report);
    EXPECT_EQ(Sent().size(), before) << "a report already read was told before";
    report->read = false;
    // Goes through the mail manager instead of calling the tracker, which also proves that the two
    // are connected. With no code for the target, the name falls back to "open_see".
    Game().mail->AddReport(report);
    EXPECT_EQ(LastPayload("scout_summary").At("User_scouted").AsString(), "open_see") << "as the mail files it";
    report->data.target.details.code = "PIRATES";
    tracking().OnReportAdded(*report);
    EXPECT_EQ(LastPayload("scout_summary").At("User_scouted").AsString(), "PIRATES");
}

TEST_F(TrackingManagerTest, ARaiderBattleCountsTheWoundedApartFromTheLost) {
    tracking().Init();
    auto report = base::Make<ReportResponseData>();
    report->_id = "r2";
    report->user_id = "me";
    report->type = "VILLAGE";
    report->data.result = "success";
    report->data.info.winners = {"me"};
    PlayerInfoBattleReport mine;
    mine.user_id = "me";
    // Of 100 units 30 are lost, and 20 of those are just wounded. The record separates them into
    // 10 lost, 20 wounded and 70 survived, which together make 100 again.
    mine.initial_troops = {{"SPEAR", 100}};
    mine.lost_troops = {{"SPEAR", 30}};
    mine.injured_troops = {{"SPEAR", 20}};
    report->data.info.attackers = {mine};
    // A defender without any data stands for the raiders, so NPC_name has nothing to show and
    // becomes a dash.
    report->data.info.defenders = {PlayerInfoBattleReport{}};
    tracking().OnReportAdded(*report);
    const base::json::Value told = LastPayload("NPC_Attack");
    EXPECT_EQ(told.At("Location").AsString(), "City");
    EXPECT_EQ(told.At("Attack_type").AsString(), "Solo");
    EXPECT_EQ(told.At("Units_lost").AsInt64(), 10);
    EXPECT_EQ(told.At("Units_survived").AsInt64(), 70);
    EXPECT_EQ(told.At("Units_wounded").AsInt64(), 20);
    EXPECT_EQ(told.At("Attack_id").AsString(), "npc_attack_1");
    EXPECT_EQ(told.At("NPC_name").AsString(), "-");
}

TEST_F(TrackingManagerTest, ABoughtAndUsedTeleportIsToldOnceFromTheOldPlaceToTheNew) {
    tracking().Init();
    auto& notify = ConsumableManager::OnConsumableAction();
    // This plain purchase comes before the queue is measured, so the list below cannot show a
    // teleport sent for it. The id teleport_1 at the end does: the purchase took no number.
    notify.Raise("ITM_TP_RAND", 1, ShopItemAction::BUY, "");
    const size_t before = Sent().size();
    notify.Raise("ITM_TP_ADVANCED", 1, ShopItemAction::BUYANDUSE, "");
    // The same notice again adds no second record; the loop counts by name because other records
    // may be queued for these purchases too.
    notify.Raise("ITM_TP_ADVANCED", 1, ShopItemAction::BUYANDUSE, "");
    long teleports = 0;
    for (const std::string& name : Sent(before)) {
        teleports += name == "teleport" ? 1 : 0;
    }
    EXPECT_EQ(teleports, 1);
    EXPECT_EQ(LastPayload("teleport").At("Teleport_type").AsString(), "Advanced");
    EXPECT_EQ(LastPayload("teleport").At("Teleport_id").AsString(), "teleport_1");
}

TEST_F(TrackingManagerTest, SupportAndRatingTellTheTotalsAndTheChoice) {
    tracking().Init();
    // Set after Init so that the start of the session cannot alter them. The support record reads
    // both totals from SavedData at the moment of asking.
    tracking().SavedData().transactionsMadePrimary = 2;
    tracking().SavedData().sessionId = 15;
    tracking().OnCustomerSupportAsked();
    EXPECT_EQ(LastPayload("game.cs").At("totalPurchases").AsInt64(), 2);
    EXPECT_EQ(LastPayload("game.cs").At("sessionsCount").AsInt64(), 15);
    RateAppHelper::OnSkipButton();
    EXPECT_EQ(LastPayload("rate_app").At("Choice").AsString(), "Skip");
    EXPECT_EQ(LastPayload("rate_app").At("Rate_id").AsString(), "rate_1");
    EXPECT_EQ(tracking().SavedData().notificationsId, 1) << "counted at the start, though no notification launched";
}

TEST_F(TrackingManagerTest, ADownloadIsToldAtItsStartAndItsEndInKilobytes) {
    using AssetBundles::EventType;
    using AssetBundles::Notification;
    tracking().Init();
    auto& downloads = *tracking().GetEvent<ContentDownloadTrackEvent>();
    // The start is remembered under the bundle's name. The end must carry the same name to find
    // it, and the duration of 4 is the time ticked between the two.
    Notification start(EventType::BundleLoadingStarted);
    start.SetData(Notification::NAME, std::string("ships"));
    downloads.Notify(start);
    EXPECT_EQ(LastPayload("player.contentDownload").At("Status").AsString(), "started");
    Tick(4);
    Notification end(EventType::BundleLoadingFinished);
    end.SetData(Notification::NAME, std::string("ships"));
    end.SetData(Notification::SUCCESS, true);
    // A kilobyte is 1000 bytes here: 2,500,000 bytes give 2500, where a divisor of 1024 would give
    // 2441.
    end.SetData(Notification::DOWNLOADED_BYTES, std::uint64_t{2'500'000});
    downloads.Notify(end);
    const base::json::Value done = LastPayload("player.contentDownload");
    EXPECT_EQ(done.At("Status").AsString(), "completed");
    EXPECT_EQ(done.At("DownloadType").AsString(), "SecondaryDownload_ships");
    EXPECT_EQ(done.At("Size").AsInt64(), 2500);
    EXPECT_EQ(done.At("Duration").AsInt64(), 4);
    const size_t before = Sent().size();
    // The first end used up the remembered start, so a repeated end finds nothing to measure from
    // and is ignored.
    downloads.Notify(end);
    EXPECT_EQ(Sent().size(), before) << "an end without a start";
}

TEST_F(TrackingManagerTest, TheMenuFlowToldEachNewMenuAfterTheLastOne) {
    tracking().Init();
    auto& flow = *tracking().GetEvent<MenuFlowTrackEvent>();
    // Passing Unknown makes the tracker look up the menu's type itself, and Mail belongs to the
    // bottom bar. The first menu has none before it, hence the dash.
    flow.TrackMenuFlowEvent(MenuNames::Mail, MenuFlowTrackEvent::MenuTypes::Unknown);
    base::json::Value told = LastPayload("menu_flow");
    EXPECT_EQ(told.At("Previous_menu").AsString(), "-");
    EXPECT_EQ(told.At("Current_menu_type").AsString(), "Bottom_bar");
    const size_t before = Sent().size();
    flow.TrackMenuFlowEvent(MenuNames::Mail, MenuFlowTrackEvent::MenuTypes::Unknown);
    EXPECT_EQ(Sent().size(), before) << "the same menu twice in a row";
    // Here the given type, View, is used as it stands. Mail is still the previous menu, with the
    // type that was looked up for it, because the repeated visit left no mark.
    flow.TrackMenuFlowEvent(MenuNames::Village, MenuFlowTrackEvent::MenuTypes::View);
    told = LastPayload("menu_flow");
    EXPECT_EQ(told.At("Previous_menu").AsString(), "Mail");
    EXPECT_EQ(told.At("Previous_menu_type").AsString(), "Bottom_bar");
    EXPECT_EQ(told.At("Current_menu_type").AsString(), "View");
    EXPECT_EQ(MenuFlowTrackEvent::GetMenuType(MenuNames::Primary_shop), MenuFlowTrackEvent::MenuTypes::Top_bar);
    EXPECT_EQ(MenuFlowTrackEvent::GetMenuType(MenuNames::Secondary_shop), MenuFlowTrackEvent::MenuTypes::Shortcut);
    // A menu without an assigned place stays Unknown; the lookup does not fall back to one of the
    // bars.
    EXPECT_EQ(MenuFlowTrackEvent::GetMenuType(MenuNames::Hero), MenuFlowTrackEvent::MenuTypes::Unknown);
}

TEST_F(TrackingManagerTest, AHeroLevelIsToldWithTheShardsItCost) {
    tracking().Init();
    const base::Ref<HeroData> ajax = Design().heroesData->heroes.at("Ajax");
    // The arguments are the level, the shards at hand and the skill points gained. The 20 shards
    // required are not passed in but come from the hero's own data, as does the name AJAX, which
    // differs from the table key Ajax.
    tracking().GetEvent<HeroLevelTrackEvent>()->TrackHeroLevelEvent(ajax, 2, 5, 3);
    const base::json::Value told = LastPayload("hero_level");
    EXPECT_EQ(told.At("Hero_level_id").AsString(), "hero_level_1");
    EXPECT_EQ(told.At("Hero_name").AsString(), "AJAX");
    EXPECT_EQ(told.At("Shardes_requierd").AsInt64(), 20);
    EXPECT_EQ(told.At("Shards_available").AsInt64(), 5);
    EXPECT_EQ(told.At("Skill_points_gained").AsInt64(), 3);
}

TEST_F(TrackingManagerTest, AZoomThatRestsForASecondIsToldOnceForItsWholeNumber) {
    tracking().Init();
    auto& zoom = *tracking().GetEvent<ZoomTrackEvent>();
    zoom.minZoom = 5;
    zoom.maxZoom = 30;
    zoom.defaultZoom = 10;
    // Feeds the time in quarters of a second, as frames would. A quarter is exact in binary, so a
    // rest of half a second takes exactly two updates with no rounding error.
    const auto rest = [&](float seconds) {
        for (float left = seconds; left > 0; left -= 0.25f) {
            zoom.OnUpdate(0.25f);
        }
    };
    const size_t before = Sent().size();
    zoom.TrackZoomEvent(12);
    rest(0.5f);
    // Half a second has passed since the first change, and this one starts the count again.
    // Without that restart the next half second would complete the second and send a record.
    zoom.TrackZoomEvent(14.6f);
    rest(0.5f);
    EXPECT_EQ(Sent().size(), before) << "each change restarts the second";
    rest(1);
    EXPECT_THAT(Sent(before), ElementsAre("zoom_used"));
    const base::json::Value told = LastPayload("zoom_used");
    // The zoom of 14.6 lies above the default of 10 and so counts as zooming out. Its magnitude is
    // cut to 14, not rounded to 15.
    EXPECT_EQ(told.At("Zoom_out_used").AsInt64(), 1);
    EXPECT_EQ(told.At("Zoom_magnitude").AsInt64(), 14);
    // 14.2 also cuts to 14, the number already told, so it stays silent. The 40 after it lies
    // beyond maxZoom, which is 30.
    zoom.TrackZoomEvent(14.2f);
    rest(1.5f);
    zoom.TrackZoomEvent(40);
    rest(1.5f);
    EXPECT_THAT(Sent(before), ElementsAre("zoom_used")) << "the same whole number, then beyond the bounds";
}

TEST_F(TrackingManagerTest, ShardsFromAChestNameTheItemsRecordThatFollows) {
    tracking().Init();
    // The record of the opened item follows the shards and will take the next id. The shards must
    // therefore name items_5 while the counter still stands at 4.
    tracking().SavedData().itemsId = 4;
    Loots rewards;
    rewards.Shards = {{"Ajax", 2.5}, {"Iris", 3.5}};
    ItemData chest;
    chest.type = ItemType::Chest;
    const size_t before = Sent().size();
    tracking().OnItemAction(chest, ShopItemAction::BUY, &rewards);
    EXPECT_EQ(Sent().size(), before) << "a purchase opens nothing";
    tracking().OnItemAction(chest, ShopItemAction::USE, &rewards);
    // There is one record for each hero in the chest. The last is for Iris, whose 3.5 shards are
    // reported as the whole number 4.
    EXPECT_THAT(Sent(before), ElementsAre("hero_shards", "hero_shards"));
    const base::json::Value last = LastPayload("hero_shards");
    EXPECT_EQ(last.At("Source").AsString(), "items_5");
    EXPECT_EQ(last.At("Amount").AsInt64(), 4);
    EXPECT_EQ(last.At("Hero_shards_id").AsString(), "hero_shards_2");
}

TEST_F(TrackingManagerTest, ABoostThatStartsIsToldAndOtherItemsAreNot) {
    tracking().Init();
    auto& notify = ConsumableManager::OnTemporaryBoostAction();
    const size_t before = Sent().size();
    // A code that is not a boost leaves the queue alone and takes no id, as temporary_boost_1 for
    // the next one shows.
    notify.Raise("PACK");
    EXPECT_EQ(Sent().size(), before);
    notify.Raise("BOOST");
    EXPECT_EQ(LastPayload("temporary_boosts").At("Temporary_boost_id").AsString(), "temporary_boost_1");
}

TEST_F(TrackingManagerTest, EachRunOfAGameEventIsToldOnceAcrossRestarts) {
    tracking().Init();
    GameEventResponseData event;
    event._id = "EVT";
    // One day after the epoch, which is midnight on 2 January 1970 in UTC. A run is known by the
    // event's id joined to this number, hence EVT86400.
    event.start_time = 86400;
    event.category = "solo";
    event.milestone_3_points = 5'000'000'000;
    const size_t before = Sent().size();
    Game().gameEventManager->OnGameEventInit.Raise(event, 3600);
    // The same run announced with less time left. The remaining time is not part of the key, so
    // nothing more is sent.
    Game().gameEventManager->OnGameEventInit.Raise(event, 3500);
    EXPECT_THAT(Sent(before), ElementsAre("event_start"));
    const base::json::Value start = LastPayload("event_start");
    EXPECT_EQ(start.At("Event_uid").AsString(), "EVT86400");
    EXPECT_EQ(start.At("Event_type").AsString(), "Missing!!");
    EXPECT_EQ(start.At("Start_time").AsString(), "1/2/1970 12:00 AM") << "the instant in UTC";
    EXPECT_EQ(start.At("Duration_remaining").AsInt64(), 3600);
    // The milestone of 5,000,000,000 keeps its low 32 bits, as power does: 705,032,704.
    EXPECT_EQ(start.At("Milestone3").AsInt64(), 705'032'704);

    // A challenge without a kind reads as none; a new run is a new key.
    event.challenge["first"]["Value"] = "10";
    // Moves the start by a week, 86,400 + 604,800 = 691,200, which makes a new key although the
    // event's id is unchanged.
    event.start_time += 7 * 86400;
    tracking().OnEventStart(event, 100);
    EXPECT_EQ(LastPayload("event_start").At("Event_type").AsString(), "Missing!!");
    // The keys are kept in the preferences, so a later start of the game still knows which runs
    // were told.
    EXPECT_THAT(PlayerPrefsManager::GetObject<std::vector<std::string>>(EventStartTrackEvent::TRACKED_EVENTS_IDS),
                testing::Optional(ElementsAre("EVT86400", "EVT691200")));
}

TEST_F(TrackingManagerTest, ATutorialStepIsNamedByItsLastLineAndTheLastStepTellsThePartners) {
    tracking().Init();
    auto& tutorial = *tracking().GetEvent<FTUETrackEvent>();
    tutorial.OnTutorial(std::nullopt);
    // The first line of the node's title gives the tutorial's type and the last line gives the
    // step's name.
    tutorial.OnTutorial("FirstCity\nGreeting");
    base::json::Value sent = LastPayload("tutorial_step");
    EXPECT_EQ(sent.At("Step_id").AsString(), "tutorial_step_2") << "a node that is no step takes an id too";
    EXPECT_EQ(sent.At("Tutorial_type").AsString(), "FirstCity");
    EXPECT_EQ(sent.At("Step_name").AsString(), "Greeting");

    // This step closes the tutorial, which is also told to two partner services. The check allows
    // further partner events, since others may have been received along the way.
    tutorial.OnTutorial("FirstCity\nRedirect to Mentor Quest");
    std::vector<std::string> partners;
    for (const platform::PartnerEvent& entry : platform::ReadStandIn<platform::PartnersReceived>().events) {
        partners.push_back(entry.service + ":" + entry.name);
    }
    EXPECT_THAT(partners,
                testing::IsSupersetOf({"attribution:af_tutorial_completion", "social:fb_tutorial_completion"}));
}

TEST(Bonuses, AWholeBuildingValueIsToldOnlyForPowerTaxAndCodesThatAreNoAttribute) {
    struct Case {
        const char* code;
        double value;
        bool told;
    };
    // The first row is the one refused: a whole number under a plain attribute code. TROOPCAPACITY
    // passes because 0.5 is a fraction; the power and tax rows pass by their codes;
    // RESOURCE1_PRODUCTION passes because its code is no attribute.
    for (const Case& row : {Case{"MARCHSLOTS", 1, false}, Case{"POWERINCREASE", 50, true}, Case{"MARKETTAX", 3, true},
                            Case{"TROOPCAPACITY", 0.5, true}, Case{"RESOURCE1_PRODUCTION", 100, true}}) {
        EXPECT_EQ(BonusesTrackEvent::IsPercentageValue(row.code, row.value), row.told) << row.code;
    }
    // A fraction is written as a percentage, so 0.05 becomes "5%", while a whole number is written
    // plainly.
    EXPECT_EQ(BoostAmountText(0.05), "5%");
    EXPECT_EQ(BoostAmountText(12), "12");
}

TEST_F(TrackingManagerTest, AMembershipIsToldByWhatHappenedAndWhy) {
    tracking().Init();
    auto& status = *tracking().GetEvent<AllianceStatusTrackEvent>();
    auto alliance = base::Make<AllianceData>();
    alliance->id = "A1";
    alliance->name = "Sea Wolves";
    // The roles are counted by rank: the one leader goes to Rank5 and the two plain members to
    // Rank2.
    for (const char* role : {"leader", "elder", "member", "member"}) {
        auto member = base::Make<MemberData>();
        member->role = role;
        alliance->members.push_back(member);
    }
    using Action = AllianceManager::AllianceAction;
    struct Case {
        Action action;
        const char* memberAction;
        const char* reason;
    };
    // Each action gives two texts, what happened to the member and why. Leaving, being kicked and
    // a deleted alliance all read "Left" and differ by the reason alone. The six rows also use up
    // six ids, as checked after the loop.
    for (const Case& row : {Case{Action::Join, "Enter", "join"}, Case{Action::Create, "-", "create"},
                            Case{Action::Leave, "Left", "leave"}, Case{Action::Kicked, "Left", "kicked"},
                            Case{Action::Delete, "Left", "delete"}, Case{Action::Request, "Apply", "request"}}) {
        status.TrackEventAllianceStatus(row.action, alliance);
        const base::json::Value sent = LastPayload("alliance_status");
        EXPECT_EQ(sent.At("Member_action").AsString(), row.memberAction);
        EXPECT_EQ(sent.At("Action_reason").AsString(), row.reason);
    }
    base::json::Value sent = LastPayload("alliance_status");
    EXPECT_EQ(sent.At("Alliance_name").AsString(), "Sea Wolves");
    EXPECT_EQ(sent.At("Alliance_members").AsInt64(), 4);
    EXPECT_EQ(sent.At("Rank5").AsInt64(), 1);
    EXPECT_EQ(sent.At("Rank2").AsInt64(), 2);
    EXPECT_EQ(sent.At("Alliance_status_id").AsString(), "alliance_status_6");

    // Without an alliance the texts become dashes and the counts zero; the record is still sent.
    status.TrackEventAllianceStatus(Action::Leave, nullptr);
    sent = LastPayload("alliance_status");
    EXPECT_EQ(sent.At("Alliance_id").AsString(), "-");
    EXPECT_EQ(sent.At("Rank5").AsInt64(), 0);

    // members[1] is the elder. The reason shows the role held in the member's data, not the MEMBER
    // passed beside it.
    status.TrackEventAllianeRoleChange(alliance->members[1], MemberType::MEMBER);
    EXPECT_EQ(LastPayload("alliance_status").At("Member_action").AsString(), "Status_Changed");
    EXPECT_EQ(LastPayload("alliance_status").At("Action_reason").AsString(), "elder");
}

TEST_F(TrackingManagerTest, ChatMessagesAreCountedByRoomUntilTheChatCloses) {
    tracking().Init();
    auto& chat = *tracking().GetEvent<ChatMessagesTrackEvent>();
    const ControllerType chatPanel("ChatPanelController");
    const size_t before = Sent().size();
    chat.OnExitChat(chatPanel, "ChatPanel", nullptr);
    EXPECT_THAT(Sent(before), testing::IsEmpty()) << "nothing written";
    // Kingdom counts as the global chat, alliance as the clan chat, and the remaining room as a
    // custom one.
    for (const char* room : {"kingdom", "kingdom", "alliance", "olympians"}) {
        chat.TrackChatMessageSentEvent(base::Make<ChatRoom>("room", room, "1"));
    }
    // Closing another panel must not send the counts, or they would be split before the chat is
    // left.
    chat.OnExitChat(ControllerType("MailPanelController"), "MailPanel", nullptr);
    EXPECT_THAT(Sent(before), testing::IsEmpty());
    chat.OnExitChat(chatPanel, "ChatPanel", nullptr);
    // The exit before this cleared the counts of the visit but kept the totals. This one message
    // therefore gives 1 for the visit and 2 + 1 = 3 in total, while the clan shows 0 now and 1 in
    // total.
    chat.TrackChatMessageSentEvent(base::Make<ChatRoom>("room", "kingdom", "1"));
    chat.OnExitChat(chatPanel, "ChatPanel", nullptr);
    EXPECT_THAT(Sent(before), ElementsAre("chat_messages", "chat_messages"));
    const base::json::Value sent = LastPayload("chat_messages");
    EXPECT_EQ(sent.At("Chat_id").AsString(), "chat_2");
    EXPECT_EQ(sent.At("Global_chat_messages").AsInt64(), 1);
    EXPECT_EQ(sent.At("Total_global_chat_messages").AsInt64(), 3);
    EXPECT_EQ(sent.At("Clan_chat_messages").AsInt64(), 0);
    EXPECT_EQ(sent.At("Total_clan_chat_messages").AsInt64(), 1);
    EXPECT_EQ(sent.At("Total_custom_messages").AsInt64(), 1);
}

TEST_F(TrackingManagerTest, AMergeTellsTheRaritySpentAndTheOneMadeUnderTheMergesId) {
    tracking().Init();
    const size_t before = Sent().size();
    // Four bronze pieces become one of rarity 2. The rarity spent is one below the one made, so
    // the inventory loses 4 of rarity 1 and gains 1 of rarity 2.
    Game().craftingMechanic->onMerge.Raise("BRONZE", 2, 4, 1);
    EXPECT_THAT(Sent(before), ElementsAre("merging", "inventory", "inventory"));
    const auto& queued = tracking().QueuedFerroEvents();
    // Both inventory records carry the same name, and LastPayload would return the newer one. They
    // are therefore taken by position, second to last for what was spent and last for what was
    // made.
    const auto spent = base::json::Decode<base::json::Value>(queued[queued.size() - 2]->ToJSON());
    const auto made = base::json::Decode<base::json::Value>(queued.back()->ToJSON());
    EXPECT_EQ(spent.At("Object_rarity").AsInt64(), 1);
    EXPECT_EQ(spent.At("Object_amount").AsInt64(), -4);
    EXPECT_EQ(made.At("Object_rarity").AsInt64(), 2);
    EXPECT_EQ(made.At("Object_amount").AsInt64(), 1);
    EXPECT_EQ(made.At("Source_id").AsString(), "merging_1");
    EXPECT_EQ(made.At("Inventory_source").AsString(), "merge");

    // A chest names its materials by the code of a rarity.
    Loots chest;
    // The key joins the material and its rarity with an underscore: BRONZE_2 is split into BRONZE
    // and 2. The key without one cannot be split and gives no record.
    chest.RegularMaterials["BRONZE_2"] = 3;
    chest.RegularMaterials["NORARITY"] = 1;
    tracking().GetEvent<InventoryTrackEvent>()->OnSecondaryShop(chest);
    const base::json::Value opened = LastPayload("inventory");
    EXPECT_EQ(opened.At("Object_name").AsString(), "BRONZE");
    EXPECT_EQ(opened.At("Object_rarity").AsInt64(), 2);
    EXPECT_EQ(opened.At("Object_amount").AsInt64(), 3);
    EXPECT_EQ(opened.At("Object_type").AsString(), "Material");
    EXPECT_EQ(opened.At("Inventory_source").AsString(), "Shop");
    EXPECT_EQ(Sent(before).size(), 4u) << "a key without a rarity is left out";
}

TEST_F(TrackingManagerTest, OnlyTheItemOfTheLastRecipeIsToldAsCrafted) {
    tracking().Init();
    NormalCraftingRequestData recipe{.hero_item_id = "HELM", .material_levels = {}, .instant = true};
    recipe.material_levels["BRONZE"] = 1;
    const size_t before = Sent().size();
    CraftingManager& crafting = *Game().craftingMechanic;
    crafting.onItemCraftedTracker.Raise(std::nullopt, ItemInstance("i0", "HELM", 1), false);
    // The recipe makes HELM, so an item named REWARDED did not come from it and must not be told
    // as crafted.
    crafting.onItemCraftedTracker.Raise(recipe, ItemInstance("i1", "REWARDED", 1), false);
    EXPECT_THAT(Sent(before), testing::IsEmpty()) << "no recipe, or a reward's item";
    // The item matches the recipe. Its rarity of 2 is that of the finished piece, while the
    // ingredient keeps the level 1 given in the recipe.
    crafting.onItemCraftedTracker.Raise(recipe, ItemInstance("i2", "HELM", 2), false);
    EXPECT_THAT(Sent(before), ElementsAre("economy", "economy", "crafting")) << "its cost first";
    const base::json::Value sent = LastPayload("crafting");
    EXPECT_EQ(sent.At("Instant_craft").AsInt64(), 1);
    EXPECT_EQ(sent.At("Object_rarity").AsInt64(), 2);
    EXPECT_EQ(sent.At("Ingredient1_rarity").AsInt64(), 1);
    // The recipe has one material. An unused ingredient is null here, not the dash of an unset
    // text.
    EXPECT_TRUE(sent.At("Ingredient2").IsNull());
    EXPECT_EQ(sent.At("Crafting_time").AsInt64(), 0);
    EXPECT_EQ(sent.At("Crafting_id").AsString(), "crafting_1") << "the id that its cost took";
}

TEST_F(TrackingManagerTest, AModifierIsOfItsGroupsFamilyAndAnUnknownOneOfNone) {
    // The manager answers without an open session. An unknown code falls back to Other rather than
    // failing.
    EXPECT_EQ(tracking().BonusCategoryOf("ATTACK"), BonusCategory::Units);
    EXPECT_EQ(tracking().BonusCategoryOf("NO_SUCH_CODE"), BonusCategory::Other);
}

TEST_F(TrackingManagerTest, ATrainingStoredAtAPauseIsToldAtItsEndFromItsRecordAlone) {
    tracking().Init();
    // The kinds and amounts come from the timer's own data. RAM is listed with 0, so a single
    // record is expected for this training.
    StartTimer("train", "troops_train:task", 100, R"({"troop_data": {"SPEAR": 5, "RAM": 0}})");
    Tick(10);
    TrackingEventsSaver& saver = *tracking().EventsSaver;
    // Saving in the middle of the timer turns the running training into a finished record,
    // complete with the id from its start, so that its end can be told without the tracker that
    // began it.
    saver.SaveEvents();
    ASSERT_TRUE(saver.savedEvents_units.contains("train"));
    const std::vector<UnitsTrackEventData>& records = saver.savedEvents_units.at("train");
    ASSERT_EQ(records.size(), 1u) << "a kind of none is left out";
    EXPECT_EQ(records[0].Unit_training_id, TrackText("units_1")) << "the id that its start took";
    EXPECT_EQ(records[0].Action_type, TrackText("Trained"));
    EXPECT_EQ(records[0].Unit_type, TrackText("Normal"));
    EXPECT_EQ(records[0].Unit_Amount, 5);
    EXPECT_TRUE(PlayerPrefsManager::HasKey(TrackingEventsSaver::TRACKING_SAVED_EVENTS_UNITS));

    const size_t before = Sent().size();
    // The timer has 90 seconds left, so this runs it out. The stored record and the live timer
    // both know of the training, yet one units record must result, and the stored one must go so
    // that it is not told again.
    Tick(100);
    EXPECT_EQ(std::ranges::count(Sent(before), "units"), 1);
    EXPECT_TRUE(saver.WasReportedAtEnd("train"));
    EXPECT_FALSE(saver.savedEvents_units.contains("train"));

    // Going to the background stores what still runs of the player's own.
    StartTimer("train2", "troops_train:task", 100, R"({"troop_data": {"SPEAR": 3}})");
    // The last argument names another owner. An ally's timer is visible to the game, but its units
    // are not the player's to report.
    StartTimer("ally", "troops_train:task", 100, R"({"troop_data": {"SPEAR": 3}})", "an ally");
    Tick(1);
    tracking().OnApplicationPaused(true);
    EXPECT_TRUE(saver.savedEvents_units.contains("train2"));
    EXPECT_FALSE(saver.savedEvents_units.contains("ally"));
}

TEST_F(TrackingManagerTest, AllianceScreensAreRecordedAsVisitedByTheirTable) {
    tracking().Init();
    auto& menus = *tracking().GetEvent<AllianceMenuExitTrackEvent>();
    menus.TrackAlliancePanelsOpen(ControllerType("AllianceOverviewController"), "AllianceOverview", nullptr);
    EXPECT_TRUE(menus.openedAlliancePanel);
    EXPECT_EQ(menus.allianceOverviewClicked, 1);
    // Its screen has no counter of its own, yet it must not clear the flag, because the player is
    // still among the alliance screens.
    menus.TrackAlliancePanelsOpen(ControllerType("PriviledgesPanelController"), "PriviledgesPanel", nullptr);
    EXPECT_TRUE(menus.openedAlliancePanel) << "counted among the alliance screens, recording nothing";

    // Outside an alliance the creation screen counts, and the member list does not.
    menus.ResetValues();
    menus.TrackAlliancePanelsOpen(ControllerType("AllianceCreateController"), "AllianceCreate", nullptr);
    EXPECT_EQ(menus.createallianceVisited, 1);
    EXPECT_TRUE(menus.openedAlliancePanel);
    // The visit is counted, but the flag turns false: it describes the panel opened last, and this
    // one does not count as an alliance screen.
    menus.TrackAlliancePanelsOpen(ControllerType("TradingPostController"), "TradingPost", nullptr);
    EXPECT_EQ(menus.allianceSendRssVisited, 1);
    EXPECT_FALSE(menus.openedAlliancePanel);
}

TEST_F(TrackingManagerTest, APresetsGearAndSupportAreToldWithTheModifiersOfTheActiveOne) {
    InitHeroes(R"({
        "Ajax": {"type": "Ajax", "level": 1, "skill_points": 5, "is_active": true, "active_preset": "A",
            "presets": {"A": {"support_heroes": {"0": "Iris"}, "equipment": {"layout": {"Helmet": {"0": "helm"}}}}}},
        "Iris": {"type": "Iris", "level": 2, "team_skills": {"AID": 2}}})");
    // The preset above names its helmet by the instance id "helm". The crafting manager is given
    // that instance, a HELM of rarity 2, before the heroes are completed.
    Game().craftingMechanic->Init({.hero_items = {{"helm", {"", "HELM", 2}}}});
    Game().heroes->GameDataLoaded();
    tracking().Init();
    const size_t before = Sent().size();
    // The gear record goes out with one record for its modifier. Both carry the same Equipment_id,
    // so that they can be joined later; the empty weapon slot is written as a dash.
    tracking().GetEvent<HeroEquipmentEvent>()->TrackHeroEquipment("A", HeroEquipmentAction::Add);
    EXPECT_THAT(Sent(before), ElementsAre("hero_equipment", "equipment_boosts"));
    const base::json::Value gear = LastPayload("hero_equipment");
    EXPECT_EQ(gear.At("Action").AsString(), "Add");
    EXPECT_EQ(gear.At("Is_main_hero").AsInt64(), 1);
    EXPECT_EQ(gear.At("Helmet_rarity").AsInt64(), 2);
    EXPECT_EQ(gear.At("Weapon").AsString(), "-");
    const base::json::Value boost = LastPayload("equipment_boosts");
    EXPECT_EQ(boost.At("Equipment_id").AsString(), gear.At("Equipment_id").AsString());
    EXPECT_EQ(boost.At("Bonus_formula").AsString(), "ATTACK");
    // The modifier's amount is written as a percentage, and its category is the same Units family
    // that BonusCategoryOf gives for ATTACK.
    EXPECT_EQ(boost.At("Bonus_amount").AsString(), "50%");
    EXPECT_EQ(boost.At("Bonus_category").AsString(), "Units");

    // The hero whom a change names carries its action; those left in place are active.
    HeroSupportRequestData request;
    request.support_hero_id = "Iris";
    Game().heroes->onSupportHeroChanged.Raise(request, HeroEquipmentAction::Add);  // as a preset tells it
    EXPECT_EQ(LastPayload("support_hero").At("Action").AsString(), "Add");
    EXPECT_EQ(LastPayload("support_hero").At("Equipment_id").AsString(), gear.At("Equipment_id").AsString());
    // Ajax is not among the supporters of the preset. Iris is the one still in place, and as the
    // request does not name her she is told as Active, not as swapped.
    request.support_hero_id = "Ajax";
    tracking().SendSupportHeroEvent(request, HeroEquipmentAction::Swap);
    EXPECT_EQ(LastPayload("support_hero").At("Action").AsString(), "Active");
    EXPECT_EQ(LastPayload("support_hero").At("Support_hero_id").AsString(), "support_hero_2");
}

TEST_F(TrackingManagerTest, AnAssignedSkillPointIsPaidInTheHerosOwnCurrency) {
    InitHeroes(R"({"Ajax": {"type": "Ajax", "level": 1, "skill_points": 5, "is_active": true, "active_preset": "A",
                            "presets": {"A": {}}}})");
    Game().heroes->GameDataLoaded();
    tracking().Init();
    const base::Ref<HeroPreset> preset = Game().heroes->activePreset;
    const base::Ref<HeroData> hero = preset->hero->heroData;
    const base::Ref<HeroSkillData> skill = hero->GetHeroSkill("STRIKE");
    // The price is in a currency named after the hero. Setting it to 1 at level 1 is what makes
    // Skill_points_invested come out as 1.
    skill->GetLevel(1)->cost_json["Ajax_SKILL_POINT"] = 1;
    // As the popup has it after one point: the preset's points less the one on screen.
    tracking().GetEvent<HeroSkillsTrackEvent>()->TrackHeroSkillEvent(
        {.preset = preset,
         .hero = hero,
         .skill = skill,
         .level = 1,
         .pointsRemaining = preset->GetAvailablePoints() - 1});
    const base::json::Value sent = LastPayload("hero_skills");
    EXPECT_EQ(sent.At("Hero_name").AsString(), "AJAX");
    EXPECT_EQ(sent.At("Hero_type").AsString(), "Mortal") << "the kin's code";
    EXPECT_EQ(sent.At("Skill_name").AsString(), "STRIKE_NAME");
    EXPECT_EQ(sent.At("Skill_level_reached").AsInt64(), 1);
    EXPECT_EQ(sent.At("Skill_points_invested").AsInt64(), 1);
    EXPECT_EQ(sent.At("Skill_points_remaining").AsInt64(), 4) << "the point on screen counts";
    // The total is what is left plus what was spent: 4 + 1 = 5, the points that the hero started
    // with.
    EXPECT_EQ(sent.At("Total_skill_points_gained").AsInt64(), 5);
}

TEST_F(TrackingManagerTest, PacksShownInOneVisitShareItsNumberAndTheExitCountsEachOnce) {
    tracking().Init();
    Trade trade;
    trade.code = "TRADE_GOLD";
    trade.export_json.getting_item_id = "hard_currency";
    trade.export_json.getting_nbr_item = 500;
    // The exit counts the codes in this list, not the records sent. The pack is shown twice below
    // and takes two offer ids, but its single entry here makes Offers_seen 1.
    tracking().offersClickedList.push_back(trade.code);  // as the shop adds it, once
    tracking().OnOffersShown(trade);
    tracking().OnOffersShown(trade);
    const base::json::Value offer = LastPayload("offer_shown");
    EXPECT_EQ(offer.At("Offer_id").AsString(), "offer_shown_2");
    EXPECT_EQ(offer.At("Shop_id").AsString(), "shop_0");
    EXPECT_EQ(offer.At("HC_amount").AsInt64(), 500);
    // Leaving closes the visit and moves its number on: the offers carried shop_0, and the exit
    // carries shop_1.
    tracking().OnShopMenuExit();
    const base::json::Value exit = LastPayload("shop_menu_exit");
    EXPECT_EQ(exit.At("ShopId").AsString(), "shop_1");
    EXPECT_EQ(exit.At("Offers_seen").AsInt64(), 1);
}

TEST_F(TrackingManagerTest, ACargoQuestIsNamedByItsRarityAndItsKind) {
    tracking().Init();
    CargoQuestItem quest;
    // The rarity is stored as a number and must be turned back into its name, as COMMON is what
    // ends the quest's text key. The type and the menu come from the cargo type passed along, not
    // from the quest.
    quest.rarity = static_cast<int>(Rarity::COMMON);
    quest.time = 3600.5;
    tracking().OnCargoQuest(quest, QuestStatus::Achieved, CargoType::ALLIANCE);
    const base::json::Value sent = LastPayload("quests");
    EXPECT_EQ(sent.At("Quest_name").AsString(), "POP_UP_CARGO_QUEST_COMMON");
    EXPECT_EQ(sent.At("Quest_requirements").AsString(), "3600") << "halves to even";
    EXPECT_EQ(sent.At("Quest_type").AsString(), "alliance");
    EXPECT_EQ(sent.At("Quest_menu").AsString(), "alliance Cargo");
    EXPECT_EQ(sent.At("Quest_status").AsString(), "Achieved");
}

}  // namespace
}  // namespace tidecrown
