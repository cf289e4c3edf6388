/*
 * Runs the recurring game events: scoring, ranking and rewards. The world stores only the
 * definitions; RunsOf works out the runs from them and the clock, and a run's launch id is the
 * event's id with the run's index. CountForEvents adds points to the player's record under that
 * id, and the milestone and leaderboard claims read them back. A claim does not pay at once but
 * adds gifts to the player's list, and ClaimGifts later hands out their contents. Records and
 * gifts share the player's events object with other rules, so they are reached through Progress.
 */
#include "rules/events/events.h"

#include <algorithm>
#include <cmath>

#include "rules/economy/items.h"
#include "rules/economy/wallet.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

constexpr double HOUR = 3600;
constexpr double DAY = 24 * HOUR;
constexpr double WEEK = 7 * DAY;
// Has to match the numbered milestone keys that Definition writes, since ClaimMilestone builds
// those keys from a counter.
constexpr int MILESTONES = 3;

/// What a player's game events keep: points and claims by launch, gifts, quests and the city's timed rewards.
Json& Progress(Player& player) {
    // Fills in only what is missing and returns the stored object itself, so changes made through
    // the result last. Quests are not created here, which is why their readers supply defaults.
    if (!player.events.is_object()) {
        player.events = Json::object();
    }
    if (!player.events.contains("launches")) {
        player.events["launches"] = Json::object();
    }
    if (!player.events.contains("gifts")) {
        player.events["gifts"] = Json::array();
    }
    return player.events;
}

Json Challenge(std::string_view kind, int value, std::string_view text) {
    // The value is kept as text, and CountForEvents parses it back into a number.
    return {{"Type", kind}, {"Value", std::to_string(value)}, {"LirraKey", text}};
}

Json Reward(const std::string& item, int amount) {
    return {{"ShopItems", {{item, amount}}}};
}

/// Each repeats weekly; the world starts in the middle of a solo run, before an alliance run and after a
/// kingdom run.
Json Definition(std::string id, std::string category, double start, double duration, std::string icon) {
    // The milestone points are totals, not steps. At 5 points for each unit, training 20 units
    // reaches the first milestone at 100 and training 50 the second at 250. The leaderboard
    // brackets include both their first and last rank.
    return {{"_id", id},
            {"name", "EVENT_NAME_" + id},
            {"description", "EVENT_DESCRIPTION_" + id},
            {"period", WEEK},
            {"start_time", start},
            {"start_time_offset", 0},
            {"event_duration", duration},
            {"announcement_duration", 2 * HOUR},
            {"icon", icon},
            {"category", category},
            {"challenge",
             {{"1", Challenge("LEVELUPBUILDING", 100, "EVENT_CHALLENGE_LEVELUPBUILDING")},
              {"2", Challenge("TRAIN", 5, "EVENT_CHALLENGE_TRAIN")}}},
            {"milestone_1_reward", Reward("ITM_SPEEDUP_5M", 2)},
            {"milestone_1_points", 100},
            {"milestone_2_reward", Reward("ITM_SPEEDUP_15M", 1)},
            {"milestone_2_points", 250},
            {"milestone_3_reward", Reward("ITM_SPEEDUP_1H", 1)},
            {"milestone_3_points", 1000},
            {"leaderboard_reward",
             {{"1", {{"FirstRank", 1}, {"LastRank", 3}, {"Content", Reward("ITM_SPEEDUP_8H", 1)}}},
              {"2", {{"FirstRank", 4}, {"LastRank", 10}, {"Content", Reward("ITM_CHEST_SUPPLIES", 1)}}}}}};
}

void CreateEvents(Realm& realm) {
    // The solo run began an hour ago and has 47 hours left. The alliance run starts in an hour,
    // inside its two hours of announcement, so it is listed already. The kingdom run ended two
    // days ago, so its places can be claimed.
    const double now = realm.Now();
    realm.world.game_events = Json::array({
        Definition("solo_builders", "Solo", now - HOUR, 2 * DAY, "Banner_building"),
        Definition("alliance_fleets", "Alliance", now + HOUR, DAY, "Banner_Killing"),
        Definition("kingdom_harvest", "Kingdom", now - 3 * DAY, DAY, "Banner_Gathering"),
    });
}

/// Its runs so far, the one announced included: index, start and end.
struct Run {
    std::string id;
    double start = 0;
    double finish = 0;
};

std::vector<Run> RunsOf(const Json& event, double now) {
    std::vector<Run> runs;
    // A run counts from the start of its announcement. With a first start an hour ago, a period of
    // 7 days and 2 hours of announcement, only index 0 is returned now; index 1 joins two hours
    // before its own start. The finish is worked out from the event's duration each time, so a
    // change of duration applies to each of its runs.
    const double first = event.at("start_time");
    const double period = event.at("period");
    const double announced = event.at("announcement_duration");
    for (int index = 0; first + index * period - announced <= now; ++index) {
        const double start = first + index * period;
        runs.push_back({fmt::format("{}_{}", event.at("_id").get<std::string>(), index), start,
                        start + event.at("event_duration").get<double>()});
        // Without a positive period the start would not move forward and the loop would not end,
        // so such an event has a single run.
        if (period <= 0) {
            break;
        }
    }
    return runs;
}

const Json* EventOfRun(const Realm& realm, const std::string& launchId, Run* found = nullptr) {
    // Rebuilds the ids and compares them instead of taking the id apart. A run not yet announced
    // is therefore not found, while one long finished still is. The result points into the world's
    // list of events and holds only as long as that list is not rebuilt.
    for (const Json& event : realm.world.game_events) {
        for (const Run& run : RunsOf(event, realm.Now())) {
            if (run.id == launchId) {
                if (found) {
                    *found = run;
                }
                return &event;
            }
        }
    }
    return nullptr;
}

/// Made on first use.
Json& RecordOf(Player& player, const std::string& launchId) {
    // Looking up a new id adds a null entry. It is made an object because callers read fields with
    // defaults, which fails on null.
    Json& record = Progress(player).at("launches")[launchId];
    if (!record.is_object()) {
        record = Json::object();
    }
    return record;
}

int PointsOf(Player& player, const std::string& launchId) {
    // Looks the record up without creating it, unlike RecordOf, so that ranking and listing
    // players leaves no empty records behind.
    const Json& launches = Progress(player).at("launches");
    return launches.contains(launchId) && launches.at(launchId).is_object() ? launches.at(launchId).value("progress", 0)
                                                                            : 0;
}

/// From 0, among the players with points; -1 without any.
int RankOf(Realm& realm, Player& player, const std::string& launchId) {
    const int mine = PointsOf(player, launchId);
    if (mine <= 0) {
        return -1;
    }
    int ahead = 0;
    for (auto& [id, other] : realm.world.players) {
        // Only players with strictly more points count, so equal scores share a rank: 300, 200,
        // 200 and 50 points give ranks 0, 1, 1 and 3.
        ahead += static_cast<int>(id != player.id && PointsOf(other, launchId) > mine);
    }
    return ahead;
}

Json ListEvents(const Call& call) {
    return {{"events", call.realm.world.game_events}};
}

Json ListLaunches(const Call& call) {
    Json launches = Json::array();
    for (const Json& event : call.realm.world.game_events) {
        for (const Run& run : RunsOf(event, call.realm.Now())) {
            // Finished and announced runs are listed along with the running ones, with times in
            // whole seconds.
            launches.push_back({{"_id", run.id},
                                {"event_id", event.at("_id")},
                                {"start_time", std::llround(run.start)},
                                {"finish_time", std::llround(run.finish)}});
        }
    }
    return {{"launches", launches}};
}

Json Claims(const Player& player, int value) {
    // Keyed by the player's id, and an empty object when nothing has been claimed yet.
    return value > 0 ? Json{{player.id, value}} : Json::object();
}

Json EventsProgress(const Call& call) {
    Player& player = call.player;
    Json quests = Json::object();
    // Launch records and the quests below go into one map, told apart only by their ids. RankOf
    // does not add launches, so it can be called while looping over them.
    for (const auto& [launchId, record] : Progress(player).at("launches").items()) {
        if (!record.is_object()) {
            continue;
        }
        quests[launchId] = {{"progress", record.value("progress", 0)},
                            {"rank", RankOf(call.realm, player, launchId)},
                            {"complete_date", 0},
                            {"rewards", Claims(player, record.value("rewards", 0))},
                            {"leaderboard_rewards", Claims(player, record.value("leaderboard_rewards", 0))}};
    }
    // Reading with a default needs an object; the call to Progress above has made sure that events
    // is one.
    const Json questState = player.events.value("quests", Json::object());
    const Json questProgress = questState.value("progress", Json::object());
    for (const auto& [questId, record] : questProgress.items()) {
        quests[questId] = {{"progress", record.get<int>()}, {"rank", 0}, {"complete_date", 0}};
    }
    return {{"progression", Json::array({{{"kingdom_id", std::to_string(KINGDOM_ID)},
                                          {"user_id", player.id},
                                          {"clan_id", player.alliance_id},
                                          {"quests", quests},
                                          {"uncollected_quests", questState.value("uncollected", Json::array())},
                                          {"completed_quests", questState.value("completed", Json::array())}}})}};
}

/// The name of the chest that the item opens; empty for any other item.
std::string ChestOf(const Realm& realm, const std::string& item) {
    const Json& row = realm.design.Row("items", item);
    // An item's parameters are JSON text inside a string, parsed only for chests. A chest without
    // a chest name gives an empty result too and is then handled like a plain item.
    return row.at("type") == "Chest" ? Json::parse(row.at("parameters").get<std::string>()).value("chest_name", "")
                                     : "";
}

void AddGifts(const Realm& realm, Player& player, const Json& reward, const std::string& launchId, const Json& event,
              int milestone, int rank) {
    // Only the ShopItems of a reward become gifts, one for each item code. A milestone gift has
    // rank 0, and a gift for a place has milestone 0.
    Json& gifts = Progress(player).at("gifts");
    const Json items = reward.value("ShopItems", Json::object());
    for (const auto& [code, amount] : items.items()) {
        // The id takes the list's length plus one, so a player "7" with two gifts gets "g7_3"
        // next. This stays unique because claimed gifts are flagged and kept; removing entries
        // would let an id come up again.
        gifts.push_back({{"_id", fmt::format("g{}_{}", player.id, gifts.size() + 1)},
                         {"claimed", false},
                         {"event_launch_id", launchId},
                         {"event_name", event.at("name")},
                         {"milestone", milestone},
                         {"rank", rank},
                         {"category", ChestOf(realm, code).empty() ? "shop_item" : "chest"},
                         {"type", code},
                         {"amount", amount}});
    }
}

Json ClaimMilestone(const Call& call) {
    const std::string launchId = call.Text("event_launch_id");
    const Json* event = EventOfRun(call.realm, launchId);
    Require(event != nullptr, "No such run");
    Json& record = RecordOf(call.player, launchId);
    // The record holds the number of the last milestone claimed, so they are claimed in order, one
    // per call. With 300 points the first two calls succeed and the third is refused, as it needs
    // 1000.
    const int next = record.value("rewards", 0) + 1;
    const std::string key = fmt::format("milestone_{}_", next);
    // The limit is tested first because there are no keys for a fourth milestone, and looking one
    // up would throw. A milestone set to zero points cannot be claimed.
    Require(next <= MILESTONES && event->at(key + "points").get<std::int64_t>() > 0 &&
                record.value("progress", 0) >= event->at(key + "points").get<std::int64_t>(),
            "No milestone to claim");
    record["rewards"] = next;
    // The points are not spent, and the run may already be over: whatever was reached during it
    // can still be claimed.
    AddGifts(call.realm, call.player, event->at(key + "reward"), launchId, *event, next, 0);
    return "ok";
}

Json ClaimPlace(const Call& call) {
    const std::string launchId = call.Text("event_launch_id");
    Run run;
    const Json* event = EventOfRun(call.realm, launchId, &run);
    // The ranking is settled by then, because CountForEvents gives no points to a finished run.
    Require(event != nullptr && run.finish <= call.realm.Now(), "The run goes on");
    Json& record = RecordOf(call.player, launchId);
    // RankOf counts from 0 and gives -1 without points, so adding one turns that into place 0,
    // which the next check refuses.
    const int place = RankOf(call.realm, call.player, launchId) + 1;
    Require(place >= 1 && record.value("leaderboard_rewards", 0) == 0, "No place to reward");
    for (const auto& [key, bracket] : event->at("leaderboard_reward").items()) {
        if (bracket.at("FirstRank") <= place && place <= bracket.at("LastRank")) {
            // Set only once a bracket matches, so a player refused for lack of a bracket is not
            // marked as rewarded.
            record["leaderboard_rewards"] = 1;
            AddGifts(call.realm, call.player, bracket.at("Content"), launchId, *event, 0, place);
            return "ok";
        }
    }
    throw Refusal("No bracket holds the place");
}

Json Leaderboard(const Call& call) {
    const std::string launchId = call.Text("quest_id");
    Json users = Json::array();
    for (auto& [id, player] : call.realm.world.players) {
        // Leaves out players without points, as RankOf does. The list follows the order of the
        // world's players and is not sorted by points.
        if (const int points = PointsOf(player, launchId); points > 0) {
            users.push_back({{"user_id", id},
                             {"user_name", player.name},
                             {"alliance_tag", player.alliance_tag},
                             {"progress", points}});
        }
    }
    return {{"leaderboard", {{"users", users}, {"clans", Json::array()}, {"kingdoms", Json::array()}}}};
}

Json AllGifts(const Call& call) {
    // Claimed gifts are included, with their flag set.
    return {{"gifts", Progress(call.player).at("gifts")}};
}

Json ClaimGifts(const Call& call) {
    Json answer = Json::object();
    for (const std::string& giftId : call.body.at("gift_ids").get<std::vector<std::string>>()) {
        for (Json& gift : Progress(call.player).at("gifts")) {
            // Unknown and already claimed ids are passed over without an error, so an id sent
            // twice in one request pays once and the other gifts still go through.
            if (gift.at("_id") == giftId && !gift.at("claimed").get<bool>()) {
                gift["claimed"] = true;
                const std::string code = gift.at("type");
                const int amount = gift.at("amount");
                if (const std::string chest = ChestOf(call.realm, code); !chest.empty()) {
                    // A chest is opened as it is claimed.
                    answer[giftId] = OpenChest(call.realm, chest, amount);
                    // Grants the very bundle that goes into the answer. Drawing again here would
                    // give the player something other than what is shown.
                    Grant(call.realm, call.player, answer[giftId]);
                } else {
                    call.player.items[code] += amount;
                    answer[giftId] = {{"ShopItems", {{code, amount}}}};
                }
            }
        }
    }
    return {{"gifts", answer}};
}

/// The prompt to rate the game keeps its state in the player's backed-up preferences.
void Welcome(Realm& realm, Player& player) {
    if (realm.world.rate_prompt_answered) {
        const std::string answered = R"({"hasRate":"true"})";
        // The backup holds text as a list of character codes, so the JSON is stored number by
        // number and not as a string.
        player.account.backup["rateAppPref"] = std::vector<int>(answered.begin(), answered.end());
    }
}

}  // namespace

Json ChangeEventRewards(Realm& realm, const Json& body) {
    const std::string eventId = body.at("event_id");
    const auto event =
        std::ranges::find(realm.world.game_events, Json(eventId), [](const Json& one) { return one.at("_id"); });
    // Has to pass before the event is used, as the search returns the end of the list for an
    // unknown id.
    Require(event != realm.world.game_events.end(), "No such event");
    Json rewards = Json::object();
    for (const char* key : {"milestone_1_reward", "milestone_2_reward", "milestone_3_reward", "leaderboard_reward"}) {
        if (body.at("rewards").contains(key)) {
            (*event)[key] = body.at("rewards").at(key);
        }
        // Read back after the replacement, so the update carries all four rewards, including those
        // that the request left out.
        rewards[key] = event->at(key);
    }
    Json byRun = Json::object();
    // The rewards belong to the event, so each of its runs is reported with the same set. Gifts
    // already handed out hold their own copy of the items and do not change.
    for (const Run& run : RunsOf(*event, realm.Now())) {
        byRun[run.id] = rewards;
    }
    realm.PushToAll(realm.Update("EVENTS_REWARDS_CHANGED", {{"rewards_data", byRun}}));
    return byRun;
}

void PushProgress(Realm& realm, Player& player, const Json& gains) {
    // An action that scored in no event sends no message.
    if (!gains.empty()) {
        realm.Push(player, realm.Update("TRIGGER_QUEST", {{"user_id", player.id},
                                                          {"clan_id", player.alliance_id},
                                                          {"kingdom_id", KINGDOM_ID},
                                                          {"user_progression", gains}}));
    }
}

void CountForEvents(Realm& realm, Player& player, std::string_view kind, const std::string& code, int amount) {
    Json gains = Json::object();
    for (const Json& event : realm.world.game_events) {
        for (const Run& run : RunsOf(event, realm.Now())) {
            // The start is inclusive and the finish exclusive, so a run scores nothing from the
            // second it ends, which is also when its places can be claimed.
            if (run.start > realm.Now() || run.finish <= realm.Now()) {
                continue;
            }
            int points = 0;
            for (const auto& [key, challenge] : event.at("challenge").items()) {
                const bool named = !challenge.contains("Unit Name") && !challenge.contains("Building Name");
                // A challenge with a unit name counts only for that code; without one, the default
                // makes the comparison true for any code.
                if (challenge.at("Type") == kind && (named || challenge.value("Unit Name", code) == code)) {
                    // Matching challenges of one event add up. A TRAIN challenge worth 5 gives 100
                    // points for 20 units.
                    points += std::stoi(challenge.at("Value").get<std::string>()) * amount;
                }
            }
            if (points > 0) {
                Json& record = RecordOf(player, run.id);
                record["progress"] = record.value("progress", 0) + points;
                // Holds only the points just gained, not the new total. One action can score in
                // several running events at once.
                gains[run.id] = points;
            }
        }
    }
    PushProgress(realm, player, gains);
}

/// Moves the end of the running events to `eta` seconds from now: of those named by event or launch id, or of all.
Json SpeedUpEvents(const Call& call) {
    const double eta = call.Number("eta");
    Require(eta >= 0, "The end cannot lie in the past");
    // Without a list each running event is chosen, while an empty list chooses none.
    const Json named = call.body.value("events", Json());
    const auto chosen = [&](const Json& event, const Run& run) {
        return named.is_null() ||
               std::ranges::any_of(named, [&](const Json& id) { return id == run.id || id == event.at("_id"); });
    };
    Json modified = Json::array();
    // Taken once, so that all the events changed get the same end.
    const double now = call.realm.Now();
    for (Json& event : call.realm.world.game_events) {
        for (const Run& run : RunsOf(event, now)) {
            if (run.start <= now && now < run.finish && chosen(event, run)) {
                // The end is not stored, so the duration is set to reach it: a run that began 3600
                // seconds ago with an `eta` of 60 gets a duration of 3660. An `eta` of 0 ends the
                // run at once. The runs being looped over were worked out beforehand and do not
                // shift with this change.
                event["event_duration"] = now + eta - run.start;
                modified.push_back({{"event_launch_id", run.id}, {"finish_time", std::llround(now + eta)}});
            }
        }
    }
    return {{"modified_events", modified}};
}

Rules EventRules() {
    // The definitions are written by the new-world hook and are stored data from then on, so an
    // edit to Definition does not reach the events that a world already holds.
    return {.endpoints =
                {
                    {"/quest/events", ListEvents},
                    {"/quest/events/launches", ListLaunches},
                    {"/quest/get_events_progress", EventsProgress},
                    {"/quest/claim-event-reward", ClaimMilestone},
                    {"/quest/claim-event-leaderboard-reward", ClaimPlace},
                    {"/quest/leaderboard", Leaderboard},
                    {"/gifts/all", AllGifts},
                    {"/gifts/claim", ClaimGifts},
                    {"/debug/speedup_events", SpeedUpEvents},
                },
            .onNewWorld = CreateEvents,
            .onNewPlayer = Welcome};
}

}  // namespace sandbox
