/*
 * Turns server answers about timed events into lists of runs, banners, progress bars and claims,
 * and checks the edges of each. Load joins event definitions with their launches, and the manager
 * sorts them into runs that are announced, running or ended. Progress arrives separately, keyed by
 * the id of the launch, and is combined with the run's milestones and reward brackets to decide
 * what can be claimed. Tests put it in directly or send it through the completion handler, which
 * also checks the numbers and queues claims.
 */
#include <array>
#include <map>
#include <tuple>

#include "base/json.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_manager.h"
#include "model/game/game_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "support/design_data.h"
#include "support/economy_fixture.h"

namespace tidecrown {
namespace {

using testing::ElementsAre;

class GameEvents : public EconomyTest {
protected:
    static GameEventManager& Events() { return *Game().gameEventManager; }

    /// A definition that runs once, from `start` for `duration` seconds.
    static std::string Event(std::string_view id, double start, double duration, std::string_view extra = "",
                             int thirdMilestone = 300) {
        return fmt::format(R"({{"_id": "{}", "name": "EVENT_{}", "category": "Solo", "start_time": {},
            "event_duration": {}, "announcement_duration": 100, "milestone_1_points": 100,
            "milestone_2_points": 200, "milestone_3_points": {},
            "leaderboard_reward": {{"a": {{"FirstRank": 1, "LastRank": 5}}}}{}{}}})",
                           id, id, start, duration, thirdMilestone, extra.empty() ? "" : ", ", extra);
    }

    /// Lets every queued banner show, and counts them.
    static int ShownBanners() {
        int shown = 0;
        // The callback holds a reference to a local variable, so it has to be removed before the
        // function returns.
        const auto id = NotificationManager::SubscribeToNotifShow([&shown](const auto&) { ++shown; });
        // Banners are queued, so time has to pass in steps for the ones behind the first to get
        // their turn.
        for (int second = 0; second < 20; ++second) {
            Game().notifications->Update(1);
        }
        NotificationManager::OnNotifShow().Remove(id);
        return shown;
    }

    // The events are bare JSON objects, joined here into one array, while the launches come as a
    // finished array. Without launches, a run follows from the definition's own start and
    // duration.
    static void Load(const std::vector<std::string>& events, std::string_view launches = "[]") {
        std::string list;
        for (const auto& event : events) {
            list += (list.empty() ? "" : ",") + event;
        }
        Events().Init(base::json::Decode<GameEventsResponseData>(R"({"events": [)" + list + "]}"),
                      base::json::Decode<GameEventLaunchesResponseData>(std::string(R"({"launches": )") +
                                                                        std::string(launches) + "}"));
    }

    static std::vector<std::string> RunningIds() {
        std::vector<std::string> ids;
        for (const auto& event : Events().GameEventRunningInstanceDataList()) {
            ids.push_back(event->Id);
        }
        return ids;
    }
};

// The unit takes over the type: its readable name replaces both TRAIN and RAM, and its tier is
// filled in. Numbers are read into fields of their own, and the text stays as it came.
TEST_F(GameEvents, AChallengeRowShowsUnitsAndNumbersInWords) {
    const GameEventChallengeData withUnit({{"Type", "TRAIN"}, {"Unit Name", "RAM"}, {"Value", "12000"}});
    EXPECT_EQ(withUnit.Properties.ValueOr("Type"), withUnit.Properties.ValueOr("Unit Name"))
        << "the unit names the type";
    EXPECT_NE(withUnit.Properties.ValueOr("Type"), "TRAIN");
    EXPECT_EQ(withUnit.Properties.ValueOr("Tier"), "3");
    EXPECT_EQ(withUnit.Properties.ValueOr("Value"), "12000");
    EXPECT_EQ(withUnit.Points, 12000);

    const GameEventChallengeData plain({{"Type", "GATHER"}, {"Amount", "12k"}, {"Building Name", "BLDNOSUCH"}});
    EXPECT_EQ(plain.Properties.ValueOr("Type"), "GATHER");
    EXPECT_EQ(plain.Properties.ValueOr("Amount"), "12k");
    EXPECT_EQ(plain.Amount, 0) << "what is no integer reads as 0";
    EXPECT_EQ(plain.Properties.ValueOr("Building Name"), "BLDNOSUCH") << "an unknown building keeps its text";
}

TEST_F(GameEvents, TheProgressBarStaysBetweenEmptyAndFull) {
    struct Case {
        int m1, m2, m3, points;
        float shown;
    };
    // 150 points lie halfway between the first two milestones. With a third of the bar for each
    // milestone that is 1/3 + 1/6 = 0.5, where a plain 150 of 400 would show 0.375. Without a
    // third milestone, 250 points are past the last one and the bar is full. With no milestones at
    // all it is full as well, and nothing is divided by zero.
    for (const Case& c :
         {Case{100, 200, 400, 150, 0.5F}, Case{100, 200, 400, 400, 1}, Case{100, 200, 400, 900, 1},
          Case{100, 200, 0, 250, 1}, Case{100, 200, 0, 1000, 1}, Case{0, 0, 0, 0, 1}, Case{100, 200, 400, 0, 0}}) {
        GameEventRunningInstanceData event;
        event.StartTime = static_cast<std::int64_t>(NOW) - 1;
        event.RequiredMilestonePoints1 = c.m1;
        event.RequiredMilestonePoints2 = c.m2;
        event.RequiredMilestonePoints3 = c.m3;
        event.PointsReceived = c.points;
        EXPECT_NEAR(event.GetProgressValue(), c.shown, 1e-6) << c.m1 << " " << c.m2 << " " << c.m3 << " " << c.points;
        // The same points again on a run that has not started, which must show an empty bar.
        event.StartTime = static_cast<std::int64_t>(NOW) + 10;
        EXPECT_EQ(event.GetProgressValue(), 0) << "before the start";
    }
}

// Places count from 1 here. Place 3 falls into the bracket from 2 to 5, and place 21 lies beyond
// the last one and gets no bracket.
TEST_F(GameEvents, ABracketHoldsBothEndsOfItsPlaces) {
    GameEventHistoryInstanceData history;
    for (auto [low, high] : {std::pair{1, 1}, {2, 5}, {6, 20}}) {
        auto bracket = base::Make<GameEventLeaderboardRewardData>();
        bracket->LowestRank = low;
        bracket->HighestRank = high;
        history.LeaderboardRewardDataList.push_back(bracket);
    }
    EXPECT_EQ(history.GetLeaderbordRewardData(3), history.LeaderboardRewardDataList[1]);
    EXPECT_EQ(history.GetLeaderbordRewardData(21), nullptr);
}

// An announcement lasts 100 seconds, so soon, which starts in 50, is listed and later, which
// starts in 5000, is not. T2 has 600 seconds left against the 490 of now, which puts it last.
TEST_F(GameEvents, ALoadSortsRunsIntoComingRunningAndEnded) {
    std::vector<std::string> events = {Event("soon", NOW + 50, 1000), Event("now", NOW - 10, 500),
                                       Event("later", NOW + 5000, 100),
                                       Event("young", NOW - 10, 500, R"("target": {"MinLevel": 10})")};
    // Of two launches that start together, the later one in the list counts.
    events.push_back(Event("twice", NOW - 10, 500));
    std::string launches = fmt::format(R"({{"_id": "T1", "event_id": "twice", "start_time": {0}, "finish_time": {1}}},
        {{"_id": "T2", "event_id": "twice", "start_time": {0}, "finish_time": {1}}},)",
                                       NOW - 10, NOW + 600);
    for (int run = 0; run < 11; ++run) {
        events.push_back(Event(fmt::format("old{}", run), NOW - 5000, 100));
        // The text already ends in a comma after the twin launches, so the first old run adds
        // none. Each run ends one second after the one before it, which makes L10 the latest.
        launches += fmt::format(R"({}{{"_id": "L{}", "event_id": "old{}", "start_time": {}, "finish_time": {}}})",
                                run ? "," : "", run, run, NOW - 5000 + run, NOW - 4000 + run);
    }
    Load(events, "[" + launches + "]");

    EXPECT_THAT(RunningIds(), ElementsAre("soon", "now", "T2")) << "the announced one first, then by time left";
    EXPECT_TRUE(Events().GameEventRunningInstanceDataList()[0]->IsAnnouncementActive());
    EXPECT_EQ(Events().GameEventRunningInstanceDataList()[1]->GetSecondsLeft(), 490);
    EXPECT_EQ(Events().GetGameEventResponseDataById("young"), nullptr) << "for town halls of 10 and above";
    const auto& history = Events().GameEventHistoryInstanceDataList();
    // Eleven runs have ended but the history keeps ten, so L0, the earliest to end, is dropped.
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front()->Id, "L10") << "the latest end first";
    EXPECT_EQ(history.back()->Id, "L1");
}

// The run that has begun gets a banner and the announced one does not. The shown mark lives in the
// player preferences under the run's id, which is why a second load stays quiet.
TEST_F(GameEvents, ABeginBannerShowsOncePerRunAndForgetsEndedRuns) {
    Load({Event("now", NOW - 10, 500), Event("soon", NOW + 50, 500)});
    EXPECT_EQ(ShownBanners(), 1);
    Load({Event("now", NOW - 10, 500), Event("soon", NOW + 50, 500)});
    EXPECT_EQ(ShownBanners(), 0) << "a reload, or a relaunch, shows it no more";
    EXPECT_EQ(PlayerPrefsManager::GetInt("event_begun_now"), 1);
    EXPECT_THAT(*PlayerPrefsManager::GetArray<std::string>("event_id_list"), ElementsAre("soon", "now"));

    // A load without the old run removes its mark, so marks of past events do not pile up in the
    // preferences.
    Load({Event("other", NOW - 10, 500)});
    EXPECT_FALSE(PlayerPrefsManager::HasKey("event_begun_now"));
    EXPECT_TRUE(PlayerPrefsManager::HasKey("event_begun_other"));
}

// The server counts ranks from 0 and sends -1 for an unranked player, so rank 2 is place 3, inside
// the bracket from 1 to 5. An entry under the player's own id among the claimed rewards means
// there is nothing left to claim.
TEST_F(GameEvents, ThePlayersPlaceOnlyClaimsOnceRanked) {
    Load({Event("done", NOW - 1000, 100)},
         fmt::format(R"([{{"_id": "L", "event_id": "done", "start_time": {}, "finish_time": {}}}])", NOW - 1000,
                     NOW - 900));
    const auto progress = [](int rank, std::string_view claimed) {
        return base::json::Decode<GameEventsProgressResponseData>(fmt::format(
            R"({{"progression": [{{"quests": {{"L": {{"progress": 5, "rank": {}, "leaderboard_rewards": {{{}}}}}}}}}]}})",
            rank, claimed));
    };
    int place = 0;
    Events().GameEventQuestProgressDataDict = progress(-1, "").progression[0].quests;
    EXPECT_FALSE(Events().HasLeaderboardReward("L", place)) << "an unranked player has no place";
    Events().GameEventQuestProgressDataDict = progress(2, "").progression[0].quests;
    EXPECT_TRUE(Events().HasLeaderboardReward("L", place));
    EXPECT_EQ(place, 3);
    Events().GameEventQuestProgressDataDict = progress(2, R"("me": 1)").progression[0].quests;
    EXPECT_FALSE(Events().HasLeaderboardReward("L", place)) << "claimed already";
}

// Tries four extreme values in each of five fields, one field at a time, with harmless values in
// the others. The 50 points used elsewhere pass no milestone, so a claim could come only from the
// extreme itself.
TEST_F(GameEvents, ANumberOutOfRangeIsRefusedBeforeAnyClaimCountsFromIt) {
    const auto answer = [](std::string_view field, std::string_view value) {
        std::map<std::string, std::string, std::less<>> fields = {
            {"progress", "50"}, {"rank", "0"}, {"complete_date", "0"}, {"rewards", "0"}, {"leaderboard_rewards", "0"}};
        // The lookup goes through find because the key is a string_view, which the map's
        // comparator accepts without building a string. The field must be one of the five keys.
        fields.find(field)->second = value;
        return fmt::format(R"({{"progression": [{{"quests": {{"L": {{"progress": {}, "rank": {}, "complete_date": {},
            "rewards": {{"me": {}}}, "leaderboard_rewards": {{"me": {}}}}}}}}}]}})",
                           fields["progress"], fields["rank"], fields["complete_date"], fields["rewards"],
                           fields["leaderboard_rewards"]);
    };
    const std::string_view extremes[] = {"-2147483648", "2147483647", "-1", "1e300"};
    // Whether the game's rules allow each extreme: points have no bound, and minus one is an unranked player.
    const std::tuple<std::string_view, std::string_view, std::array<bool, 4>> fields[] = {
        {"progress", "progress", {true, true, true, false}},
        {"rank", "rank", {false, false, true, false}},
        {"complete_date", "complete_date", {true, true, true, false}},
        {"rewards", "rewards.me", {false, false, false, false}},
        {"leaderboard_rewards", "leaderboard_rewards.me", {false, false, false, false}},
    };
    for (const auto& [field, named, allowed] : fields) {
        for (size_t index = 0; index < std::size(extremes); ++index) {
            // Claims queued by one combination would otherwise be counted in the next.
            SetUp();  // new managers, with no claim on its way
            Load({Event("now", NOW - 10, 500)},
                 fmt::format(R"([{{"_id": "L", "event_id": "now", "start_time": {}, "finish_time": {}}}])", NOW - 10,
                             NOW + 490));
            const std::string text = answer(field, extremes[index]);
            test::ForgetLoggedInfo();
            try {
                Events().OnGameEventsProgressComplete(base::json::Decode<GameEventsProgressResponseData>(text));
            } catch (const base::json::Error& error) {
                EXPECT_FALSE(allowed[index]) << text;
                EXPECT_THAT(error.what(), testing::HasSubstr(field));  // a number too large for its field
                continue;
            }
            // Three milestones at most, one of them on its way.
            EXPECT_LE(Events().ClaimRewardQueue().size(), 2U) << text;
            EXPECT_EQ(Events().GetGameEventQuestProgressDataById("L") != nullptr, allowed[index]) << text;
            if (!allowed[index]) {
                EXPECT_THAT(Events().ClaimRewardQueue(), testing::IsEmpty());
                // The warning has to give the full path of the value, rewards.me for example,
                // followed by the number. The bracket is left open because the text after the
                // number is not part of the check.
                EXPECT_THAT(
                    test::Logged(base::LogType::Warning),
                    testing::Contains(testing::HasSubstr(std::string(named) + " (" + std::string(extremes[index]))))
                    << text;
            }
        }
    }
}

// The third milestone is 0 here, so it must not count as passed: 100000 points still give 2, the
// same as 250.
TEST_F(GameEvents, OnlyPassedMilestonesThatExistCount) {
    Load({Event("now", NOW - 10, 500, "", 0)},
         fmt::format(R"([{{"_id": "L", "event_id": "now", "start_time": {}, "finish_time": {}}}])", NOW - 10,
                     NOW + 490));
    for (auto [points, passed] : {std::pair{50, 0}, {150, 1}, {250, 2}, {100000, 2}}) {
        Events().GameEventQuestProgressDataDict["L"].progress = points;
        EXPECT_EQ(Events().GetMaxPassedMilestone("L"), passed) << points;
    }
}

}  // namespace
}  // namespace tidecrown
