#include "rules/economy/heroes.h"
#include "rules/economy/village.h"
#include "rules/economy/wallet.h"
#include "rules/rules.h"

// Grants for the developer tools, outside the rules of play. Each goes to the player who asks.
namespace sandbox {
namespace {

void Grant(Player& player, const char* currency, int amount) {
    double& stock = player.resources[currency];
    Require(stock + amount >= 0, "That would leave less than nothing");
    stock += amount;
}

Json GiveGold(const Call& call) {
    RequireOwnId(call);
    Grant(call.player, GOLD, call.Number("hc_amount"));
    return "ok";
}

Json GiveAllianceCurrency(const Call& call) {
    RequireOwnId(call);
    Grant(call.player, "alliance_currency", call.Number("ac_amount"));
    return "ok";
}

/// Up to the most that the city holds.
Json AddEnergy(const Call& call) {
    const int amount = call.Number("amount");
    Require(call.player.energy + amount >= 0, "That would leave less than nothing");
    call.player.energy = std::min(call.player.energy + amount, call.realm.design.CityVariable("energy_maxcapacity"));
    return {{"energy", {{"value", call.player.energy}, {"last_update", call.player.energy_time}}}};
}

/// Per material and level; answers the whole stock.
Json AddMaterials(const Call& call) {
    const Json& levels = call.body.at("material_levels");
    for (const auto& [code, amounts] : levels.items()) {
        (void)call.realm.design.Row("materials", code);  // refuses an unknown material
        for (const auto& [level, amount] : amounts.items()) {
            Require(call.player.materials[code][level] + amount.get<int>() >= 0, "That would leave less than nothing");
        }
    }
    for (const auto& [code, amounts] : levels.items()) {
        for (const auto& [level, amount] : amounts.items()) {
            call.player.materials[code][level] += amount.get<int>();
        }
    }
    return {{"materials", call.player.materials}};
}

/// The hero whose shards these are.
std::string HeroOfShard(const Realm& realm, const std::string& shard) {
    for (const auto& [code, hero] : realm.design.Table("heroes").items()) {
        // A raider's captain has no shards.
        if (hero.contains("shard") && (code == shard || hero.at("shard").at("shard_id") == shard)) {
            return code;
        }
    }
    Require(false, "No hero has the shard " + shard);
    return {};
}

/// Levels the hero as shards always do.
Json AddShards(const Call& call) {
    RequireOwnId(call);
    Json remaining = Json::object();
    for (const auto& [shard, amount] : call.body.at("shards").items()) {
        const std::string hero = HeroOfShard(call.realm, shard);
        Require(call.player.shards[hero] + amount.get<int>() >= 0, "That would leave less than nothing");
        GrantShards(call.realm, call.player, hero, amount.get<int>());
        remaining[shard] = call.player.shards[hero];
    }
    return {{"remaining_shards", remaining}};
}

}  // namespace

Rules DeveloperRules() {
    return {.endpoints = {
                {"/debug/users/give_hc", GiveGold},
                {"/debug/users/give_ac", GiveAllianceCurrency},
                {"/debug/add_energy", AddEnergy},
                {"/debug/add_materials", AddMaterials},
                {"/heroes/add_shards", AddShards},
            }};
}

}  // namespace sandbox
