/*
 * Keeps each player's mentor quests and two timed rewards, the flame and the gift, as JSON under
 * the player's `events`. Quests move one way: JudgeQuests compares the design's quests with what
 * the player has and lists the achieved ones as "uncollected", and ClaimQuest moves an id on to
 * "completed" and grants its rewards. The tallies that some quests compare with grow through
 * CountTrained, CountGathered and ClaimTimedGift. The flame also has a timer, restarted by each
 * refuel, whose finisher ends the streak. QuestRules hands the endpoints, that finisher and the
 * catch-up hook to the server.
 */
#include <algorithm>

#include "rules/economy/items.h"
#include "rules/economy/wallet.h"
#include "rules/events/events.h"
#include "rules/rules.h"
#include "rules/war/records.h"

namespace sandbox {
namespace {

/// "uncollected" and "completed" ids, "triggered" miscellaneous quests, "trained" troops by unit, "gathered"
/// resources brought home by fleets, "chests" taken from the whirlpool.
Json& QuestState(Player& player) {
    // Whatever is missing is filled in on each call, so callers can use at() on these lists and
    // tallies even for a new player. "progress" and "chests" are not made here, so a reader needs
    // a default for them.
    if (!player.events.is_object()) {
        player.events = Json::object();
    }
    Json& state = player.events["quests"];
    for (const char* list : {"uncollected", "completed", "triggered"}) {
        if (!state.contains(list)) {
            state[list] = Json::array();
        }
    }
    for (const char* tally : {"trained", "gathered"}) {
        if (!state.contains(tally)) {
            state[tally] = Json::object();
        }
    }
    return state;
}

bool Holds(const Json& list, const std::string& id) {
    return std::ranges::find(list, Json(id)) != list.end();
}

void Erase(Json& list, const std::string& id) {
    list.erase(std::remove(list.begin(), list.end(), Json(id)), list.end());
}

int LevelOf(const Player& player, const std::string& code) {
    int level = 0;
    for (const Building& building : player.buildings) {
        level = building.code == code ? std::max(level, building.level) : level;
    }
    return level;
}

// The design holds these numbers as text: "5" becomes 5, a missing key gives 0, and text that does
// not start with a number throws.
int Setting(const Json& quest, const char* key) {
    const Json& settings = quest.at("setting");
    return settings.contains(key) ? std::stoi(settings.at(key).get<std::string>()) : 0;
}

std::string Text(const Json& quest, const char* key) {
    return quest.at("setting").value(key, "");
}

/// By what the player has now.
bool IsAchieved(Player& player, const Json& quest) {
    const std::string type = Text(quest, "Type");
    Json& state = QuestState(player);
    if (type == "BUILD" || type == "UPGRADE") {
        // A missing "Level" reads as 0 and is raised to 1. Without that, a player who lacks the
        // building, for whom LevelOf gives 0, would have achieved the quest.
        return LevelOf(player, Text(quest, "Building Name")) >= std::max(1, Setting(quest, "Level"));
    }
    if (type == "RESEARCH") {
        const auto found = player.researches.find(Text(quest, "Research Name"));
        return found != player.researches.end() && found->second >= std::max(1, Setting(quest, "Level"));
    }
    if (type == "TRAIN") {
        return state.at("trained").value(Text(quest, "Unit Name"), 0) >= Setting(quest, "ProgressDestination");
    }
    if (type == "DEFEAT_NPC") {
        return HighestNpcBeaten(player) >= std::max(1, Setting(quest, "LEVEL"));
    }
    if (type == "GATHER") {
        return state.at("gathered").value(Text(quest, "Resource"), 0) >= Setting(quest, "ProgressDestination");
    }
    if (type == "QUESTS_COLLECT_CHESTS") {
        return state.value("chests", 0) >= Setting(quest, "ProgressDestination");
    }
    if (type == "MISC") {
        // Joining an alliance shows in the player's own state. Other quests of this type are
        // achieved once TriggerMiscQuest has listed their id.
        const std::string name = quest.at("name");
        return Holds(state.at("triggered"), quest.at("id")) ||
               (name == "QUESTS_JOIN_ALLIANCE" && !player.alliance_id.empty());
    }
    return false;
}

Json CompletedQuests(const Call& call) {
    // Judged first, so that the answer includes what was achieved since the last judging.
    JudgeQuests(call.realm, call.player);
    const Json& state = QuestState(call.player);
    return {{"quests",
             {{"_id", "q" + call.player.id},
              {"uncollected_quests", state.at("uncollected")},
              {"completed_quests", state.at("completed")}}}};
}

Json ClaimQuest(const Call& call) {
    const std::string id = call.Text("quest_id");
    Json& state = QuestState(call.player);
    // An id leaves "uncollected" with its first claim, so a second claim is refused here. Its
    // place in "completed" then keeps JudgeQuests from listing it again.
    Require(Holds(state.at("uncollected"), id), "The quest has no reward to collect");
    Erase(state["uncollected"], id);
    state["completed"].push_back(id);
    const Json& rewards = call.realm.design.Row("mentor_quests", id).at("rewards");
    Grant(call.realm, call.player, rewards);
    return {{"reward", rewards}};
}

Json ResetQuest(const Call& call) {
    const std::string id = call.Text("quest_id");
    Json& state = QuestState(call.player);
    // JudgeQuests passes over ids in the first two lists, and an id left in "triggered" would
    // count as achieved at once, so all three are cleared. The tallies stay as they are.
    for (const char* list : {"uncollected", "completed", "triggered"}) {
        Erase(state[list], id);
    }
    return "ok";
}

Json TriggerMiscQuest(const Call& call) {
    const std::string id = call.Text("quest_id");
    Require(call.realm.design.Row("mentor_quests", id).at("setting").at("Type") == "MISC", "Not a quest of that kind");
    Json& state = QuestState(call.player);
    if (!Holds(state.at("triggered"), id)) {
        state["triggered"].push_back(id);
    }
    JudgeQuests(call.realm, call.player);
    return "ok";
}

// The city's rewards of time

Json& Timed(Player& player) {
    if (!player.events.is_object()) {
        player.events = Json::object();
    }
    Json& timed = player.events["timed"];
    // A new record starts with the flame never lit and the gift's wait running from the player's
    // creation, so the first gift is due one full interval after that. With a streak of 0, the
    // first refuel gives 1 whichever way RefuelFlame works it out.
    if (!timed.contains("flame_last")) {
        timed = {{"flame_last", 0}, {"streak", 0}, {"gift_last", player.created_at}};
    }
    return timed;
}

constexpr const char* FLAME_OUT = "_flame_out";  // when a flame left alone goes out

// The rows are keyed "1", "2" and so on. A streak longer than the table stays on its last row:
// with 7 rows, day 9 gives row "7".
const Json& StreakDay(const Realm& realm, int streak) {
    const Json& streaks = realm.design.Table("flame_streaks");
    return streaks.at(std::to_string(std::clamp<int>(streak, 1, static_cast<int>(streaks.size()))));
}

/// The streak is lost, and what the flame gave ends.
void FlameOut(Realm& realm, Player& player, const Timer& timer) {
    Json& timed = Timed(player);
    Json modifiers = Json::object();
    // The timer carries the streak it was started with, which picks the row whose modifiers are
    // now sent as 0.
    for (const auto& [modifier, value] : StreakDay(realm, timer.kwargs.at("streak")).at("modifier").items()) {
        modifiers[modifier] = 0;
    }
    timed["streak"] = 0;
    realm.Push(player, realm.Update("ETERNAL_FLAME_EXTINGUISHED", modifiers));
}

Json RefuelFlame(const Call& call) {
    Json& timed = Timed(call.player);
    const double strong = call.realm.design.CityVariable("streak_strongflameduration");
    const double weak = call.realm.design.CityVariable("streak_weakflameduration");
    const double elapsed = call.realm.Now() - timed.at("flame_last").get<double>();
    Require(elapsed >= strong, "The flame burns strong");
    // With strong = 10 and weak = 5, a refuel after 8 is refused, one after 12 adds a day to the
    // streak, and one after 15 starts again at 1.
    const int streak = elapsed >= strong + weak ? 1 : timed.at("streak").get<int>() + 1;
    timed["streak"] = streak;
    timed["flame_last"] = call.realm.Now();
    const Json& day = StreakDay(call.realm, streak);
    Grant(call.realm, call.player, day.at("rewards"));
    // A timer left from the last refuel would still fire at its own time and end the new streak.
    // RemoveTimer does not run the finisher, so FlameOut does not happen here.
    for (const Timer* timer : call.realm.TimersOf(call.player, FLAME_OUT)) {
        RemoveTimer(call.realm, timer->id);
    }
    call.realm.StartTimer(call.player, FLAME_OUT, strong + weak, {{"streak", streak}});
    return {{"rewards", day.at("rewards")},
            {"eternal_flame_last_update", call.realm.Now()},
            {"streak", streak},
            {"modifiers", day.at("modifier")}};
}

Json ClaimTimedGift(const Call& call) {
    Json& timed = Timed(call.player);
    const double interval = call.realm.design.CityVariable("timed_gift_reset_time");
    const double elapsed = call.realm.Now() - timed.at("gift_last").get<double>();
    Json rewards = Json::object();
    // Asking too early is not refused: the answer has empty rewards and the unchanged time.
    if (elapsed >= interval) {
        // Promptness pays. With an interval of 100, a claim after 150 gives two chests and one
        // after 200 or later gives one. The wait then restarts from now, so missed intervals do
        // not add up.
        const int chests = elapsed >= 2 * interval ? 1 : 2;
        for (int chest = 1; chest <= chests; ++chest) {
            const Json loots = {{"Resources", {{"Resource1", 400}, {"Resource3", 400}}},
                                {"ShopItems", {{"ITM_SPEEDUP_5M", 1}}}};
            Grant(call.realm, call.player, loots);
            rewards[fmt::format("chest_{}", chest)] = loots;
        }
        timed["gift_last"] = call.realm.Now();
        Json& quests = QuestState(call.player);
        quests["chests"] = quests.value("chests", 0) + chests;
        JudgeQuests(call.realm, call.player);
    }
    return {{"timed_gift_last_update", timed.at("gift_last")}, {"rewards", rewards}};
}

}  // namespace

void JudgeQuests(Realm& realm, Player& player) {
    // While the world has judging switched off, the tallies still grow, and the first judging
    // after it is switched on finds them.
    if (!realm.world.quests_judged) {
        return;
    }
    Json& state = QuestState(player);
    Json gains = Json::object();
    for (const auto& [id, quest] : realm.design.Table("mentor_quests").items()) {
        // The two list checks make each quest gain once, however often this runs, and come before
        // the costlier look at the player's state.
        if (!Holds(state.at("uncollected"), id) && !Holds(state.at("completed"), id) && IsAchieved(player, quest)) {
            state["uncollected"].push_back(id);
            // Quests without a "ProgressDestination", such as those for a building's level, are
            // shown as 1 reached.
            const int destination = std::max(1, Setting(quest, "ProgressDestination"));
            state["progress"][id] = destination;
            gains[id] = destination;
        }
    }
    PushProgress(realm, player, gains);
}

void CountGathered(Realm& realm, Player& player, const Counts& resources) {
    Json& gathered = QuestState(player)["gathered"];
    for (const auto& [resource, amount] : resources) {
        gathered[resource] = gathered.value(resource, 0) + amount;
    }
    JudgeQuests(realm, player);
}

Json TimedRewardsRecord(Player& player) {
    const Json& timed = Timed(player);
    return {{"eternal_flame", {{"eternal_flame_last_update", timed.at("flame_last")}, {"streak", timed.at("streak")}}},
            {"timed_gift", {{"timed_gift_last_update", timed.at("gift_last")}}}};
}

void CountTrained(Realm& realm, Player& player, const Counts& troops) {
    Json& trained = QuestState(player)["trained"];
    for (const auto& [unit, count] : troops) {
        trained[unit] = trained.value(unit, 0) + count;
    }
    CountForEvents(realm, player, "TRAIN", "", Total(troops));
}

// As the catch-up hook, JudgeQuests runs after those of the subjects that AllRules lists earlier,
// so it sees buildings and troops as those hooks leave them.
Rules QuestRules() {
    return {.endpoints =
                {
                    {"/quest/get_completed_quests", CompletedQuests},
                    {"/quest/claim-quest-reward", ClaimQuest},
                    {"/quest/reset-quest", ResetQuest},
                    {"/quest/trigger_misc_quest", TriggerMiscQuest},
                    {"/village/refuel_flame", RefuelFlame},
                    {"/village/timed_gift", ClaimTimedGift},
                },
            .finishers = {{FLAME_OUT, FlameOut}},
            .catchUp = JudgeQuests};
}

}  // namespace sandbox
