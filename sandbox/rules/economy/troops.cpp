/*
 * Trains, heals and dismisses troops and describes them to the client. Train and Heal check the
 * request and pass it to Begin, which either pays and completes the work at once or starts a timer
 * that carries the troops in its kwargs. FinishJob completes such a timer later through the same
 * Complete. Injured troops stay in the injured count until their healing ends, so anything that
 * offers them for healing has to leave out those already in a job.
 */
#include "rules/economy/troops.h"

#include "rules/economy/stats.h"
#include "rules/economy/wallet.h"
#include "rules/events/events.h"

namespace sandbox {
namespace {

/// Training and healing differ only in these names.
struct Work {
    // Names the timer and, in the plain case, its queue; Train may pass a different queue name to
    // Begin.
    const char* timer;
    // The kwargs entry that holds the troops. Begin writes it, and Heal, Cancel and FinishJob read
    // it back, so all of them have to use the same key.
    const char* kwargsKey;
    const char* timeProperty;
    const char* timeField;
    const char* costProperty;
    const char* costField;
};

constexpr Work TRAINING = {"troops_train",           "troop_data",           "_training_time", "train_time",
                           "_train_troop_resources", "resource_requirements"};
constexpr Work HEALING = {"troops_heal", "troops_to_heal",        "_heal_time",
                          "heal_time",   "_heal_troop_resources", "heal_resource_requirements"};

// Healing moves troops rather than creating them: with 30 injured, healing 10 leaves 20 injured
// and adds 10 to the living.
void Complete(Player& player, const Counts& troops, bool healed) {
    Add(player.troops.alive, troops);
    if (healed) {
        Add(player.troops.injured, troops, -1);
    }
}

bool AreAllOfFirstTier(const Realm& realm, const Counts& troops) {
    return std::ranges::all_of(troops,
                               [&](auto& entry) { return realm.design.Row("units", entry.first).at("tier") == 1; });
}

/// `queue` is the name of the timer; each name runs one job at a time.
Json Begin(const Call& call, const Work& work, const Counts& troops, const std::string& queue) {
    const Stats stats(call.realm, call.player);
    Amounts cost;
    double seconds = 0;
    for (const auto& [unit, count] : troops) {
        // Cost and time grow with the count and add up over the units: 10 units of 30 seconds and
        // 5 of 60 take 600 seconds in one job.
        Add(cost, stats.UnitCosts(unit, work.costProperty, work.costField), count);
        seconds += count * stats.OfUnit(unit, work.timeProperty, work.timeField);
    }

    if (!call.Flag("is_instant")) {
        // The full name is compared, so "troops_train" and "troops_train:mythic" are separate
        // queues that can run side by side. Instant work does not wait for a queue.
        const auto isOfQueue = [&](const Timer* job) { return job->name == queue; };
        Require(std::ranges::none_of(call.realm.TimersOf(call.player), isOfQueue), "The queue is busy");
        return StartJob(call.realm, call.player, queue, cost, seconds, {{work.kwargsKey, troops}});
    }

    // The kind of work is told by address, so callers must pass the HEALING constant itself; a
    // copy would be taken for training.
    const bool healing = &work == &HEALING;
    // Instant healing of first-tier troops alone costs just the plain resources. One unit of a
    // higher tier in the selection puts the whole of it at the instant price.
    const Amounts price =
        healing && AreAllOfFirstTier(call.realm, troops) ? cost : InstantCost(call.realm, call.player, cost, seconds);
    Pay(call.player, price);
    Complete(call.player, troops, healing);
    Json answer = Receipt(call.player, price);
    answer["troops"] = TroopsRecord(call.player);
    return answer;
}

Json Train(const Call& call, const char* unitType, const char* capacity, const char* queue) {
    const Counts troops = ChosenTroops(call, nullptr);
    for (const auto& [unit, count] : troops) {
        const Json& row = call.realm.design.Row("units", unit);
        Require(row.at("rsw") == unitType, unit + " is not trained here");
        // The dependencies are stored as JSON inside a text field, so they need a parse of their
        // own.
        RequireLevels(call.player, Json::parse(row.at("dependencies").get<std::string>()));
    }
    // The limit is for all chosen units together: 60 and 50 are refused at a capacity of 100.
    Require(Total(troops) <= Stats(call.realm, call.player).OfBuildings(capacity), "Too many at once");
    return Begin(call, TRAINING, troops, queue);
}

Json Heal(const Call& call) {
    // Works on a copy, less what running jobs already heal: 50 injured with 20 in a job leaves 30
    // to choose from. Without this the same troops could be healed twice.
    Counts waiting = call.player.troops.injured;
    for (const Timer* job : call.realm.TimersOf(call.player, HEALING.timer)) {
        Add(waiting, job->kwargs.at(HEALING.kwargsKey).get<Counts>(), -1);
    }
    return Begin(call, HEALING, ChosenTroops(call, &waiting), HEALING.timer);
}

Json Dismiss(const Call& call) {
    Add(call.player.troops.alive, ChosenTroops(call, &call.player.troops.alive), -1);
    return TroopsRecord(call.player);
}

Json Cancel(const Call& call) {
    Json answer = CancelJob(call.realm, call.player, call.Text("task_id"), "troops");
    // A copy, because the next statement writes into the same object. It puts the troops under one
    // fixed key, whichever kind of job was cancelled.
    const Json kwargs = answer["kwargs"];
    answer["kwargs"]["troops"] =
        kwargs.at(kwargs.contains(TRAINING.kwargsKey) ? TRAINING.kwargsKey : HEALING.kwargsKey);
    return answer;
}

Json DescribeArmies(const Call& call) {
    Json armies = Json::object();
    // The request maps each player's id to one army id. An army that is no longer marching is
    // answered with null, so the player's key is still present.
    for (const auto& [user, id] : call.body.at("troops").get<std::map<std::string, std::string>>()) {
        const auto& marching = call.realm.PlayerById(user).troops.marching;
        const auto found = marching.find(id);
        armies[user] = found == marching.end() ? Json()
                                               : Json{{"_id", id},
                                                      {"troops", {{"alive", found->second.troops}}},
                                                      {"with_hero", found->second.with_hero},
                                                      {"resources", ResourceRecord(found->second.cargo)}};
    }
    return armies;
}

void FinishJob(Realm& realm, Player& player, const Timer& job) {
    // Any kind other than healing is treated as training, which covers both training queues.
    const bool healed = job.Kind() == HEALING.timer;
    const Counts troops = job.kwargs.at((healed ? HEALING : TRAINING).kwargsKey);
    Complete(player, troops, healed);
    if (!healed) {
        CountTrained(realm, player, troops);
    }
}

}  // namespace

Json TroopsRecord(const Player& player) {
    Json marching = Json::object();
    for (const auto& [id, army] : player.troops.marching) {
        marching[id] = {{"id", id}, {"troops", {{"alive", army.troops}}}, {"with_hero", army.with_hero}};
    }
    return {{"alive", player.troops.alive}, {"injured", player.troops.injured}, {"marching", marching}};
}

Counts ChosenTroops(const Call& call, const Counts* available) {
    constexpr int LARGEST = 10'000'000;

    Counts troops = call.body.at("troops");
    // Zeros go first, so a request that holds nothing but zeros is refused as empty.
    std::erase_if(troops, [](const auto& entry) { return entry.second == 0; });
    Require(!troops.empty(), "No troops were chosen");
    for (const auto& [unit, count] : troops) {
        // The limit is per unit. Without a stock to choose from it is LARGEST, and a unit missing
        // from the stock has a limit of 0, which refuses any count of it.
        const int most = !available ? LARGEST : available->contains(unit) ? available->at(unit) : 0;
        Require(call.realm.design.Table("units").contains(unit) && count > 0 && count <= most, "Not that many " + unit);
    }
    return troops;
}

double SumOverUnits(const Realm& realm, const Counts& troops, const char* field) {
    double sum = 0;
    for (const auto& [unit, count] : troops) {
        sum += count * realm.design.Row("units", unit).at(field).get<double>();
    }
    return sum;
}

// The living at home and on the march are charged, the injured are not.
double Upkeep(const Realm& realm, const Player& player) {
    double upkeep = SumOverUnits(realm, player.troops.alive, "upkeep");
    for (const auto& [id, army] : player.troops.marching) {
        upkeep += SumOverUnits(realm, army.troops, "upkeep");
    }
    return upkeep;
}

Rules TroopRules() {
    return {
        .endpoints =
            {
                {"/troops/cancel", Cancel},
                {"/troops/dismiss", Dismiss},
                {"/troops/get-army", DescribeArmies},
                {"/troops/get_user_troops",
                 [](const Call& call) -> Json { return {{"troops", TroopsRecord(call.player)}}; }},
                {"/troops/heal", Heal},
                {"/troops/train",
                 [](const Call& call) { return Train(call, "REGULAR", "TRAINCAPACITY", "troops_train"); }},
                {"/troops/train_mythic",
                 [](const Call& call) { return Train(call, "TRAP", "TRAPCAPACITY", "troops_train:mythic"); }},
            },
        .finishers = {{TRAINING.timer, FinishJob}, {HEALING.timer, FinishJob}},
        .onNewPlayer = [](Realm&, Player& player) { player.troops.alive = {{"HOPLITE_T1", 60}, {"ARCHER_T1", 40}}; },
    };
}

}  // namespace sandbox
