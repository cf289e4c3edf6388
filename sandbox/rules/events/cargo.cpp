/*
 * Offers a player loads of cargo that take time to bring in and are then collected for a reward. A
 * load goes from AVAILABLE to PENDING in Offload, to DONE when its timer ends in Unloaded, and is
 * erased by Collect. The state lies in the player's events, under a store for each kind and an
 * index as text, and that index ties a timer to its cargo. Apart from this, a generator timer
 * redraws the available loads of both kinds once per period. Rewards are drawn when a load is
 * offered, so the player collects what was shown.
 */
#include <algorithm>

#include "base/random.h"
#include "rules/economy/wallet.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

constexpr int BUSY = 10101;  // a cargo of that kind is being offloaded
constexpr const char* SHIP = "BLDBLACKMARKETSHIP";
constexpr const char* GENERATOR = "cargo_quests_generator";

/// The player's own cargo and the alliance's, each by type.
struct Kind {
    const char* type;   // the key of the answers and of a draw
    const char* timer;  // the kind of its offload timer
    const char* store;  // under "cargo" in the player's events
};
constexpr Kind NORMAL = {"normal_cargo_quests", "cargo_quests", "normal"};
constexpr Kind ALLIANCE = {"alliance_cargo_quests", "alliance_cargo_quests", "alliance"};

const Kind& KindOf(bool alliance) {
    return alliance ? ALLIANCE : NORMAL;
}

const Kind& KindNamed(const std::string& type) {
    Require(type == NORMAL.type || type == ALLIANCE.type, "No such cargo");
    return type == ALLIANCE.type ? ALLIANCE : NORMAL;
}

int ShipLevel(const Player& player) {
    // The highest level among the player's ships, or 0 without one.
    int level = 0;
    for (const Building& building : player.buildings) {
        level = building.code == SHIP ? std::max(level, building.level) : level;
    }
    return level;
}

/// By index as text.
Json& Cargoes(Player& player, const Kind& kind) {
    // Each layer becomes an object if it is missing or of another type, since looking up by key
    // needs one. An existing events object is kept, because the game events store their points and
    // gifts in it too.
    if (!player.events.is_object()) {
        player.events = Json::object();
    }
    Json& cargo = player.events["cargo"];
    if (!cargo.is_object()) {
        cargo = Json::object();
    }
    Json& list = cargo[kind.store];
    if (!list.is_object()) {
        list = Json::object();
    }
    return list;
}

/// A cargo's reward: the load's resources, and a draw of its chests of shards and of materials. Shards go by the
/// hero's shard id, a material by its code and the place of its level among the material's levels.
Json Rewards(const Realm& realm, const Json& load) {
    Json rewards = {{"resources", load.at("resources")}, {"shard_rewards", Json::object()}};
    const Json shards = OpenChest(realm, load.at("shard_chest_key"));
    if (shards.contains("Shards")) {
        for (const auto& [hero, count] : shards.at("Shards").items()) {
            rewards["shard_rewards"][realm.design.Row("heroes", hero).at("shard").at("shard_id").get<std::string>()] =
                count;
        }
    }
    const Json materials = OpenChest(realm, load.at("material_chest_key"));
    if (materials.contains("RegularMaterials")) {
        // Only the first material of the draw is kept, as the reward has room for one. Its level
        // is stored as a place in the list, which Collect turns back into the level's type.
        const auto first = materials.at("RegularMaterials").items().begin();
        for (const auto& [code, material] : realm.design.Table("materials").items()) {
            const Json& levels = material.at("levels");
            for (size_t place = 0; place < levels.size(); ++place) {
                if (levels[place].at("type") == first.key()) {
                    rewards["material_rewards"] = {{"code", code}, {"rarity", place}, {"amount", first.value()}};
                }
            }
        }
    }
    return rewards;
}

/// Cheaper loads come more often.
const Json& DrawLoad(const Json& loads) {
    // The load at place n, from 0, weighs 1 / (n + 1), so the order of the table sets the odds.
    // Three loads weigh 1, 1/2 and 1/3, which gives chances of about 55, 27 and 18 percent.
    double total = 0;
    for (size_t place = 0; place < loads.size(); ++place) {
        total += 1.0 / static_cast<double>(place + 1);
    }
    double roll = base::Random::Value() * total;
    for (size_t place = 0; place < loads.size(); ++place) {
        if ((roll -= 1.0 / static_cast<double>(place + 1)) <= 0) {
            return loads[place];
        }
    }
    // Rounding in the subtractions can leave a roll just above zero after the last load.
    return loads.back();
}

/// Fills the free places of the offer with new loads; those being offloaded or collectable stay.
void Offer(Realm& realm, Player& player, const Kind& kind) {
    // A player without a ship gets the offer of a level 1 ship.
    const int ship = std::max(1, ShipLevel(player));
    const int places =
        std::max(1, Optional<int>(realm.design.BuildingLevel(SHIP, ship).at("extradata"), "PROP_CARGO_SLOTS", 1));
    Json& cargoes = Cargoes(player, kind);
    for (auto entry = cargoes.begin(); entry != cargoes.end();) {
        entry = entry.value().at("status") == "AVAILABLE" ? cargoes.erase(entry) : std::next(entry);
    }
    const Json& loads = realm.design.Table("cargo_quests").at(std::to_string(ship)).at("levels");
    // Fills the lowest free indices. With three places and cargo "1" pending, "0" and "2" get new
    // loads. If the kept cargoes already take up all places, nothing is drawn.
    for (int index = 0; std::ssize(cargoes) < places; ++index) {
        if (cargoes.contains(std::to_string(index))) {
            continue;
        }
        const Json& load = DrawLoad(loads);
        cargoes[std::to_string(index)] = {{"ship_level", ship},
                                          {"rarity", load.at("rarity")},
                                          {"rewards", Rewards(realm, load)},
                                          {"time", load.at("time")},
                                          {"status", "AVAILABLE"}};
    }
}

/// The timer after which the offer is drawn anew.
const Timer& Generator(Realm& realm, Player& player) {
    // A running timer means that the offers are still current, so they are returned to unchanged
    // until it ends.
    if (const auto running = realm.TimersOf(player, GENERATOR); !running.empty()) {
        return *running.front();
    }
    Offer(realm, player, NORMAL);
    Offer(realm, player, ALLIANCE);
    return realm.StartTimer(player, std::string(GENERATOR) + ":task",
                            realm.design.CityVariable("cargoquestresetperiod"), Json::object());
}

Json OfferOf(Player& player, const Kind& kind) {
    // This compares pointers, not text, which works because the kinds passed in are NORMAL and
    // ALLIANCE themselves. Alliance cargo is drawn and stored for a player without an alliance
    // too, but shown as empty.
    return kind.type == ALLIANCE.type && player.alliance_id.empty() ? Json::object() : Cargoes(player, kind);
}

Json CargoQuests(const Call& call) {
    // Has to come before the offers are read, because on a first request this is what draws them.
    const Timer& generator = Generator(call.realm, call.player);
    return {{"task", call.realm.Describe(generator)},
            {NORMAL.type, OfferOf(call.player, NORMAL)},
            {ALLIANCE.type, OfferOf(call.player, ALLIANCE)}};
}

Json& CargoAt(const Call& call, const Kind& kind) {
    Json& cargoes = Cargoes(call.player, kind);
    const std::string index = std::to_string(call.Number("index"));
    Require(kind.type != ALLIANCE.type || !call.player.alliance_id.empty(), "Not in an alliance");
    Require(cargoes.contains(index), "No such cargo");
    return cargoes.at(index);
}

Json Offload(const Call& call) {
    const Kind& kind = KindOf(call.Flag("is_alliance"));
    Json& cargo = CargoAt(call, kind);
    Require(cargo.at("status") == "AVAILABLE", "That cargo is not waiting");
    // The limit is per kind, so one normal and one alliance cargo can be under way together.
    Require(call.realm.TimersOf(call.player, kind.timer).empty(), "A cargo is being offloaded", BUSY);
    // From here on a redraw leaves the cargo alone, as Offer erases only available ones.
    cargo["status"] = "PENDING";
    const Timer& timer = call.realm.StartTimer(
        call.player, std::string(kind.timer) + ":task", cargo.at("time"),
        {{"user_id", call.player.id}, {"index", std::to_string(call.Number("index"))}, {"quest_type", kind.type}});
    return {{"task", call.realm.Describe(timer)}};
}

Json Collect(const Call& call) {
    const Kind& kind = KindOf(call.Flag("is_alliance"));
    // A copy, because the entry is erased below while the answer still needs its rarity and
    // rewards.
    const Json cargo = CargoAt(call, kind);
    Require(cargo.at("status") == "DONE", "That cargo is not in yet");
    const Json& rewards = cargo.at("rewards");
    Json loots = {{"Resources", rewards.at("resources")}, {"Shards", rewards.at("shard_rewards")}};
    if (rewards.contains("material_rewards")) {
        const Json& material = rewards.at("material_rewards");
        const Json& level = call.realm.design.Row("materials", material.at("code"))
                                .at("levels")
                                .at(material.at("rarity").get<size_t>());
        loots["RegularMaterials"] = {{level.at("type"), material.at("amount")}};
    }
    Grant(call.realm, call.player, loots);
    // Keeps the cargo from being collected twice and frees its index for the next Offer.
    Cargoes(call.player, kind).erase(std::to_string(call.Number("index")));
    return {{"index", call.Number("index")}, {"rarity", cargo.at("rarity")}, {"rewards", rewards}};
}

/// Draws the waiting loads of one kind anew.
Json Chance(const Call& call) {
    const Kind& kind = KindNamed(call.Text("quest_type"));
    // The generator's timer is not touched, so the periodic redraw still comes at its time.
    Offer(call.realm, call.player, kind);
    return {{NORMAL.type, OfferOf(call.player, NORMAL)}, {ALLIANCE.type, OfferOf(call.player, ALLIANCE)}};
}

void Unloaded(Realm&, Player& player, const Timer& timer) {
    Json& cargoes = Cargoes(player, timer.Kind() == ALLIANCE.timer ? ALLIANCE : NORMAL);
    const std::string index = timer.kwargs.at("index");
    // A cargo that is gone by the time its timer ends is passed over.
    if (cargoes.contains(index)) {
        cargoes[index]["status"] = "DONE";
    }
}

void Regenerate(Realm& realm, Player& player, const Timer&) {
    // With no generator timer running any more, this draws both offers and starts the next period.
    Generator(realm, player);
}

}  // namespace

Rules CargoRules() {
    return {.endpoints =
                {
                    {"/cargo_quests/get_cargo_quests", CargoQuests},
                    {"/cargo_quests/offload_cargo", Offload},
                    {"/cargo_quests/collect_cargo", Collect},
                    {"/cargo_quests/cargo_chance", Chance},
                },
            .finishers = {{NORMAL.timer, Unloaded}, {ALLIANCE.timer, Unloaded}, {GENERATOR, Regenerate}}};
}

}  // namespace sandbox
