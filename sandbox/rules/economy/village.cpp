/*
 * Sets up a new player's village, brings its stocks and energy up to date, and answers requests
 * about it. Nothing grows in the background: the catch-up hook Grow works out the time since the
 * last update and credits it in one go. The player's two clocks, produced_until and energy_time,
 * record how far that has been done, so they have to move together with the amounts.
 */
#include "rules/economy/village.h"

#include "rules/economy/stats.h"
#include "rules/economy/troops.h"
#include "rules/economy/wallet.h"
#include "rules/events/events.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

constexpr const char* UPKEEP_RESOURCE = "Resource3";
constexpr double HOUR = 3600;

void Found(Realm& realm, Player& player) {
    player.resources = {{"Resource1", 6000}, {"Resource2", 5000}, {"Resource3", 5000}, {"Resource4", 2500},
                        {"Resource5", 0},    {"Resource6", 0},    {GOLD, 1500},        {"alliance_currency", 0}};
    player.energy = realm.design.CityVariable("energy_maxcapacity");
    // Both clocks start now, so the first catch-up credits no time from before the founding.
    player.produced_until = player.energy_time = realm.Now();
}

/// A resource that nothing produces pays no upkeep, and a stock above its capacity is left alone.
void Produce(Realm& realm, Player& player, double hours) {
    const Stats stats(realm, player);
    for (const auto& [code, building] : realm.design.Table("buildings").items()) {
        const std::string resource = building.at("produces");
        const double rate = resource.empty() ? 0 : stats.OfBuildings("PRODUCTIONPERHOUR", code);
        if (rate > 0) {
            // Upkeep comes off the production of this one resource and can push the net below
            // zero, which drains the stock.
            const double net = rate - (resource == UPKEEP_RESOURCE ? Upkeep(realm, player) : 0);
            double& stock = player.resources[resource];
            // The upper bound is the larger of stock and capacity. At a capacity of 1000, 900 plus
            // 50 an hour for 4 hours stops at 1000, while a stock of 1200 stays at 1200. A
            // negative net can still lower it, down to 0.
            stock = std::clamp(stock + net * hours, 0.0, std::max(stock, stats.OfBuildings("CAPACITY", code)));
        }
    }
}

void Grow(Realm& realm, Player& player) {
    const double now = realm.Now();
    // No time has passed, or the clock stands earlier than the last update, so nothing is credited
    // or taken away.
    if (now <= player.produced_until) {
        return;
    }
    // The exchange reads the old time and stores the new one in a single step, so no period is
    // credited twice: 10800 seconds count as 3 hours, once.
    Produce(realm, player, (now - std::exchange(player.produced_until, now)) / HOUR);

    const double regained =
        (now - std::exchange(player.energy_time, now)) * realm.design.CityVariable("energy_regenrate");
    player.energy = std::min(player.energy + regained, realm.design.CityVariable("energy_maxcapacity"));
}

/// The vault's rows are these four, so they are listed even before anything is kept in it.
Amounts ProtectedAmounts(const Player& player) {
    Amounts amounts = player.protected_resources;
    for (const char* name : {"Resource1", "Resource2", "Resource3", "Resource4"}) {
        // Adds a row only where none exists, so amounts already kept are not overwritten.
        amounts.try_emplace(name, 0.0);
    }
    return amounts;
}

Json VillageData(const Call& call) {
    const Player& player = call.player;
    const Json nothingYet = {{"amount", 0}, {"date", call.realm.Now()}};
    return {{"_id", "v" + player.id},
            {"user_id", player.id},
            {"village_id", "v" + player.id},
            {"kingdom_id", KINGDOM_ID},
            {"maptile_id", player.tile},
            {"power", Power(call.realm, player)},
            {"name", player.name},
            {"resources", ResourceRecord(player.resources)},
            {"protected_resources", ProtectedAmounts(player)},
            {"helps_offered", {{"amount", player.helps_today}, {"date", player.last_help}}},
            {"received_resources", nothingYet},
            {"timed_rewards", TimedRewardsRecord(call.player)},
            {"energy", {{"value", player.energy}, {"last_update", player.energy_time}}}};
}

Json ProtectResources(const Call& call) {
    const Amounts amounts = call.body.at("protected_resources");
    double total = 0;
    // Everything is checked before anything is stored, so a refusal leaves the old choice in
    // place. The vault's limit is for the sum: 300 and 400 need 700. The new amounts replace the
    // old ones and do not add to them.
    for (const auto& [name, amount] : amounts) {
        Require(amount >= 0 && call.player.resources.contains(name), "Not an amount of a resource");
        total += amount;
    }
    Require(total <= Stats(call.realm, call.player).OfBuildings("RESOURCEPROTECTION"), "The vault is too small");
    call.player.protected_resources = amounts;
    return "ok";
}

}  // namespace

void SpendEnergy(Player& player, double amount) {
    // Having exactly the amount is enough: spending 10 of 10 leaves 0.
    Require(player.energy >= amount, "Not enough energy");
    player.energy -= amount;
}

Rules VillageRules() {
    return {
        .endpoints =
            {
                {"/resources",
                 [](const Call& call) -> Json { return {{"resources", ResourceRecord(call.player.resources)}}; }},
                {"/village/get_modifiers",
                 [](const Call& call) { return Json(Stats(call.realm, call.player).Totals()); }},
                {"/village/get_village_data", VillageData},
                {"/village/set_protected_resources", ProtectResources},
            },
        .onNewPlayer = Found,
        .catchUp = Grow,
    };
}

}  // namespace sandbox
