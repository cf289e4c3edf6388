/*
 * Moves resources, items and rewards in and out of a player's holdings. A timed job goes through
 * Pay, which checks and deducts, and then gets a timer that carries its cost in `secret`, so that
 * CancelJob can give back exactly that amount. Receipts read the balances as they stand, so they
 * are built after the change. Chests go the other way: OpenChest only draws a bundle, and nothing
 * reaches the player until Grant is called with it.
 */
#include "rules/economy/wallet.h"

#include "base/numbers.h"
#include "base/random.h"
#include "rules/economy/heroes.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

/// The price per unit slides from the end of one interval to the end of the next.
double GoldPrice(const Realm& realm, const std::string& what, double amount) {
    // Rates are units per gold. With interval ends at 100 for 10 gold and 1000 for 50, the rates
    // are 10 and 20; 550 lies halfway, so its rate is 15 and the price is 36.7, rounded up to 37.
    // The first interval has one flat rate, and amounts beyond the last end use the last rate.
    const double value = std::trunc(amount);
    const Json& intervals = realm.design.Row("hcmodifiers", what);
    const auto rateOf = [](const Json& one) { return one.at("max").get<double>() / one.at("hc_cost").get<double>(); };

    size_t index = 0;
    while (index + 1 < intervals.size() && intervals[index].at("max") < value) {
        ++index;
    }
    double rate = rateOf(intervals[index]);
    if (const double end = intervals[index].at("max"); index > 0 && value < end) {
        const double start = intervals[index - 1].at("max");
        const double startRate = rateOf(intervals[index - 1]);
        rate = startRate + (value - start) * (rate - startRate) / (end - start);
    }
    return value < 1 ? 0 : std::ceil(value / rate);
}

const Json& DrawSet(const Json& sets) {
    double roll = base::Random::Value();
    for (const Json& set : sets) {
        if ((roll -= set.at("Probability").get<double>()) <= 0) {
            return set.at("Content");
        }
    }
    // Reached when the probabilities add up to less than the roll, for instance through rounding.
    return sets.back().at("Content");
}

}  // namespace

Json ResourceRecord(const Amounts& amounts) {
    Json record;
    for (const char* name : RESOURCES) {
        record[name] = amounts.contains(name) ? base::ToInt64(amounts.at(name)) : 0;
    }
    return record;
}

Json Receipt(const Player& player, const Amounts& cost) {
    return {{"required_resources", ResourceRecord(cost)}, {"final_resources", ResourceRecord(player.resources)}};
}

void Add(Amounts& total, const Amounts& more, double factor) {
    for (const auto& [name, amount] : more) {
        total[name] += amount * factor;
    }
}

void Add(Counts& total, const Counts& more, int factor) {
    for (const auto& [name, count] : more) {
        // An entry that falls to zero or below is dropped, so a spent item leaves no key behind.
        if ((total[name] += count * factor) <= 0) {
            total.erase(name);
        }
    }
}

int Total(const Counts& counts) {
    return std::accumulate(counts.begin(), counts.end(), 0, [](int sum, auto& entry) { return sum + entry.second; });
}

void Pay(Player& player, const Amounts& cost) {
    // Every amount is checked before the first is deducted. A negative one is refused, since
    // deducting it would add resources.
    for (const auto& [name, amount] : cost) {
        Require(amount >= 0 && player.resources[name] >= amount, "Not enough " + name);
    }
    Add(player.resources, cost, -1);
}

Amounts InstantCost(const Realm& realm, const Player& player, const Amounts& cost, double seconds) {
    Amounts price = {{GOLD, GoldPrice(realm, "time", seconds)}};
    for (const auto& [name, amount] : cost) {
        // Gold in the cost is not converted but added to the gold for the time. Of 500 units with
        // 300 owned, 300 stay in the price and the other 200 are bought with gold.
        const double owned = name == GOLD ? amount : std::min(amount, player.resources.at(name));
        price[name] += owned;
        price[GOLD] += owned < amount ? GoldPrice(realm, name, amount - owned) : 0;
    }
    return price;
}

Json StartJob(Realm& realm, Player& player, const std::string& name, const Amounts& cost, double seconds, Json kwargs) {
    Pay(player, cost);
    Timer& timer = realm.StartTimer(player, name, seconds, std::move(kwargs));
    timer.secret["cost"] = cost;

    Json answer = Receipt(player, cost);
    answer["task"] = realm.Describe(timer);
    return answer;
}

Json CancelJob(Realm& realm, Player& player, const std::string& id, std::string_view kind) {
    // A copy, because the cost and the kwargs are still needed after RemoveTimer.
    const Timer job = realm.TimerOf(player, id);
    Require(job.name.starts_with(kind), "That task cannot be cancelled here");
    RemoveTimer(realm, id);

    const Amounts cost = job.secret.at("cost");
    Add(player.resources, cost);
    Json kwargs = job.kwargs;
    kwargs.update(Receipt(player, cost));
    return {{"task_id", id}, {"kwargs", kwargs}};
}

void RequireNoJob(Realm& realm, const Player& player, std::string_view kind) {
    for (const Timer* timer : realm.TimersOf(player)) {
        // Matches by prefix, so a short kind is also blocked by longer names that begin with it.
        Require(!timer->name.starts_with(kind), "The queue is busy");
    }
}

Json OpenChest(const Realm& realm, const std::string& chest, int count) {
    std::map<std::string, Amounts> loots;
    for (int draw = 0; draw < count; ++draw) {
        for (const auto& [group, amounts] : DrawSet(realm.design.Row("chests", chest).at("content")).items()) {
            Add(loots[group], amounts.get<Amounts>());
        }
    }
    return loots;
}

void Grant(Realm& realm, Player& player, const Json& loots) {
    Add(player.resources, Optional<Amounts>(loots, "Resources"));
    Add(player.items, Optional<Counts>(loots, "ShopItems"));
    for (const auto& [level, count] : Optional<Counts>(loots, "RegularMaterials")) {
        // Splitting at the last underscore lets a material's own name contain underscores.
        const size_t split = level.rfind('_');  // "<material>_<rarity>"
        player.materials[level.substr(0, split)][level.substr(split + 1)] += count;
    }
    for (const auto& [instance, gear] : Optional<std::map<std::string, Gear>>(loots, "RegularGears")) {
        player.gear[instance] = gear;
    }
    for (const auto& [hero, count] : Optional<Counts>(loots, "Shards")) {
        GrantShards(realm, player, hero, count);
    }
}

}  // namespace sandbox
