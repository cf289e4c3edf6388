/*
 * Turns materials into hero gear, merges materials into rarer ones and breaks gear up again. Craft
 * draws the item's rarity from the rarities of the materials put in, then either adds the item at
 * once for gold or stores it whole in a timer for FinishJob to unpack. Materials leave the stock
 * when the work starts, and Cancel reads them from the timer to give them back. Stocks are counted
 * per material and rarity, and are reached through Stock.
 */
#include "base/random.h"
#include "rules/economy/heroes.h"
#include "rules/economy/stats.h"
#include "rules/economy/wallet.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

// Rarities run from 1 to this, and DrawRarity keeps one chance for each.
constexpr int HIGHEST_RARITY = 6;
constexpr int MERGE_COUNT = 4;

/// A count that falls to 0 keeps its entry: the client only hears of the counts that are listed.
int& Stock(Player& player, const std::string& material, int rarity) {
    // Reading a missing count creates it as 0, and a missing material with it, so codes from a
    // request must be checked before they get here.
    return player.materials[material][std::to_string(rarity)];
}

Json DescribeGear(const std::string& instance, const Gear& gear) {
    return {{"instance_id", instance}, {"code", gear.code}, {"rarity", std::to_string(gear.rarity)}};
}

Json Inventory(const Call& call) {
    Json items = Json::object();
    for (const auto& [instance, gear] : call.player.gear) {
        items[instance] = DescribeGear(instance, gear);
    }
    return {{"materials", call.player.materials}, {"hero_items", items}};
}

/// Each material spreads its share from its own rarity towards the weighted centre of the set.
int DrawRarity(const Design& design, const Counts& materials) {
    double weightedSum = 0;
    double weights = 0;
    for (const auto& [code, rarity] : materials) {
        const double weight = design.Row("crafting_lottery_weights", std::to_string(rarity)).at("weight");
        weightedSum += rarity * weight;
        weights += weight;
    }
    // The centre is the average rounded to the nearest half: 2.3 doubles to 4.6, rounds to 5 and
    // gives 2.5.
    const double average = weightedSum / weights;
    const double centre = std::nearbyint(2 * average) / 2;

    std::array<double, HIGHEST_RARITY> chances{};
    for (const auto& [code, own] : materials) {
        // Materials at the average's nearest whole rarity count as distance 0, even if the centre
        // lies between two rarities. With an average of 2.3 and a centre of 2.5, rarity 2 has
        // distance 0, rarity 3 has 0.5 and rarity 4 has 1.5.
        const double distance = own == std::nearbyint(average) ? 0 : std::abs(centre - own);
        const Json& shares = design.Row("crafting_lottery_distances", fmt::format("{:.1f}", distance)).at("distances");
        // The walk passes the centre and ends only at rarity 1 or 6. With a centre of 2.5, a
        // material of rarity 4 adds steps 0 to 3 to rarities 4, 3, 2 and 1, while one of rarity 2
        // adds steps 0 to 4 to rarities 2 up to 6.
        for (int rarity = own, step = 0; rarity >= 1 && rarity <= HIGHEST_RARITY;
             rarity += own > centre ? -1 : 1, ++step) {
            chances.at(rarity - 1) += shares.at(std::to_string(step)).get<double>();
        }
    }
    // Running sums turn the chances into ranges: 0, 3, 1, 0, 0, 0 become 0, 3, 4, 4, 4, 4, and a
    // roll of 3.5 first fits under the third sum, so rarity 3.
    std::partial_sum(chances.begin(), chances.end(), chances.begin());
    // A Value() of 0 gives the whole sum here. A roll of 0 would pick rarity 1 even when its
    // chance is 0.
    const double roll = (1 - base::Random::Value()) * chances.back();
    return 1 + static_cast<int>(std::ranges::lower_bound(chances, roll) - chances.begin());
}

Json Craft(const Call& call) {
    Player& player = call.player;
    const Json& recipe = call.realm.design.Row("hero_items", call.Text("hero_item_id"));
    Counts materials;
    for (const auto& [code, least] : recipe.at("materials").items()) {
        // The player picks the rarity of each material. Only codes of the recipe are read, so
        // further entries in the request have no effect.
        const int rarity = materials[code] = call.body.at("material_levels").at(code);
        Require(rarity >= least && rarity <= HIGHEST_RARITY && Stock(player, code, rarity) > 0, "Not enough " + code);
    }

    const Stats stats(call.realm, player);
    const Situation slot = {recipe.at("slot").get<std::string>()};
    const Amounts cost = stats.Costs("_cost", recipe.at("cost"), slot);
    const double seconds = stats.Value("_construction_time", recipe.at("construction_time"), slot);
    const std::string instance = call.realm.NewId("g");
    // The rarity is drawn before the ways part, so a timed job has its result fixed from the start
    // and FinishJob draws nothing.
    const Gear gear = {call.Text("hero_item_id"), DrawRarity(call.realm.design, materials)};

    Json answer;
    if (call.Flag("instant")) {
        // Gold for the base duration and for the part of the base cost that the stocks lack, as the forge shows.
        Pay(player, InstantCost(call.realm, player, recipe.at("cost").get<Amounts>(), recipe.at("construction_time")));
        player.gear[instance] = gear;
        answer["hero_item"] = DescribeGear(instance, gear);
    } else {
        // Only timed crafting needs the forge to be free; an instant item can be made while a job
        // runs.
        RequireNoJob(call.realm, player, "craft");
        answer["task"] = StartJob(call.realm, player, "craft:task", cost, seconds,
                                  {{"item_instance_id", instance},
                                   {"hero_item_id", gear.code},
                                   {"level", gear.rarity},
                                   {"material_levels", materials}})["task"];
    }
    // One piece of each material goes, and only after the payment or the job has gone through, so
    // a refusal there costs no materials.
    for (const auto& [code, rarity] : materials) {
        --Stock(player, code, rarity);
    }
    answer.update({{"updated_resources", ResourceRecord(player.resources)}, {"materials", player.materials}});
    return answer;
}

Json Cancel(const Call& call) {
    Json answer = CancelJob(call.realm, call.player, call.Text("task_id"), "craft");
    // The job's material_levels hold the rarity that was taken of each material, so the same
    // pieces return.
    for (const auto& [code, rarity] : answer["kwargs"].at("material_levels").get<Counts>()) {
        ++Stock(call.player, code, rarity);
    }
    answer["kwargs"]["final_materials"] = call.player.materials;
    return answer;
}

Json Merge(const Call& call) {
    const std::string code = call.Text("material_code");
    const int rarity = call.Count("new_rarity");
    const int amount = call.Count("amount");
    // The code is looked up before Stock is called, which would otherwise create an entry for it.
    // To make 2 of rarity 3, the stock needs 8 of rarity 2.
    Require(call.player.materials.contains(code) && rarity > 1 && rarity <= HIGHEST_RARITY &&
                Stock(call.player, code, rarity - 1) >= amount * MERGE_COUNT,
            "Not enough " + code);
    Stock(call.player, code, rarity - 1) -= amount * MERGE_COUNT;
    Stock(call.player, code, rarity) += amount;
    return Inventory(call);
}

/// Gives back one material of the recipe, at the item's rarity.
Json Break(const Call& call) {
    const std::string instance = call.Text("item_instance_id");
    Require(call.player.gear.contains(instance), "No such item");
    // Takes the item out of the inventory and keeps a copy, since its code and rarity are needed
    // below. Unequip then clears the presets that still name it.
    const Gear gear = call.player.gear.extract(instance).mapped();
    Unequip(call.player, instance);

    // Only the recipe's codes matter here. An item of rarity 4 returns a material of rarity 4,
    // whatever rarities went into it.
    const Counts recipe = call.realm.design.Row("hero_items", gear.code).at("materials");
    ++Stock(call.player, std::next(recipe.begin(), base::Random::Range(0, static_cast<int>(recipe.size())))->first,
            gear.rarity);
    return Inventory(call);
}

void FinishJob(Realm&, Player& player, const Timer& job) {
    player.gear[job.kwargs.at("item_instance_id")] = {job.kwargs.at("hero_item_id"), job.kwargs.at("level")};
}

// Five pieces of rarity 1 per material: a merge uses 4 and leaves 1.
void Found(Realm& realm, Player& player) {
    for (const auto& [code, material] : realm.design.Table("materials").items()) {
        Stock(player, code, 1) = MERGE_COUNT + 1;
    }
}

}  // namespace

Rules CraftingRules() {
    return {
        .endpoints =
            {
                {"/crafting/break_hero_item", Break},
                {"/crafting/cancel", Cancel},
                {"/crafting/craft", Craft},
                {"/crafting/get_inventory", Inventory},
                {"/crafting/upgrade_material", Merge},
            },
        .finishers = {{"craft", FinishJob}},
        .onNewPlayer = Found,
    };
}

}  // namespace sandbox
