/*
 * Sells items and carries out what they do: resource packs, speedups, chests, teleports, shields
 * and boosts. Item reads a row of the design and sorts it into one of four groups, which decide
 * the shop path that sells it and whether UseUtility takes it. Shields and boosts live on as
 * timers, and each rise, fall or end of a shield is told to all players and filed as a report for
 * its owner. Items are taken through TakeItems before their effect is applied, so a short stock
 * stops the request in time.
 */
#include "rules/economy/items.h"

#include "base/numbers.h"
#include "rules/economy/stats.h"
#include "rules/economy/wallet.h"
#include "rules/rules.h"
#include "rules/sea/map.h"
#include "rules/war/records.h"

namespace sandbox {
namespace {

constexpr int RANDOM_TELEPORT_RANGE = 60;

/// One row of the items table.
struct Item {
    // The parameters are JSON kept as text inside the row, so they are parsed a second time.
    // `type` and `parameters` are read from `row`, which has to stay declared before them.
    Item(const Realm& realm, const std::string& code)
        : code(code),
          row(realm.design.Row("items", code)),
          type(row.at("type")),
          parameters(Json::parse(row.at("parameters").get<std::string>())) {}

    /// The shop and the inventory have a path for each group.
    [[nodiscard]] std::string_view Group() const {
        // SpeedUp and SailSpeedUp both end in the same word and share a group. Types not named
        // here, such as Chest, Teleport and Shield, fall to utility.
        return type == "Boost"             ? "buff"
               : type == "RssPack"         ? "resource"
               : type.ends_with("SpeedUp") ? "speedup"
                                           : "utility";
    }

    std::string code;
    // Refers into the design's table, unlike the other fields, which are copies.
    const Json& row;
    std::string type;
    Json parameters;
};

// `cost` stays empty when an item is used rather than bought. The gold is also given as a whole
// number.
Json ItemReceipt(const Player& player, const Amounts& cost = {}) {
    Json answer = Receipt(player, cost);
    answer["hc"] = base::ToInt64(player.resources.at(GOLD));
    return answer;
}

Json List(const Call& call, std::string_view group) {
    Counts items = call.player.items;
    // Works on a copy, so the player's own items are untouched.
    std::erase_if(items, [&](const auto& entry) { return Item(call.realm, entry.first).Group() != group; });
    return {{"items", items}};
}

Json Buy(const Call& call, std::string_view group) {
    const Item item(call.realm, call.Text("item_id"));
    const int count = call.Count("item_count");
    // The group comes from the path, so an item cannot be bought through the path of another
    // group.
    Require(item.Group() == group && item.row.at("is_available") && item.row.at("available_in_shop"),
            "That is not sold here");

    // Only the first currency of the cost is charged: at 50 apiece, three items cost 150 of it.
    const auto price = item.row.at("cost").begin();
    const Amounts cost = {{price.key(), price->get<double>() * count}};
    Pay(call.player, cost);
    call.player.items[item.code] += count;
    return ItemReceipt(call.player, cost);
}

Json UsePack(const Call& call) {
    const Item item(call.realm, call.Text("item_id"));
    const int count = call.Count("item_count");
    Require(item.type == "RssPack", "That is no resource pack");
    TakeItems(call.player, item.code, count);
    // Three packs of 1000 add 3000 at once.
    call.player.resources[item.parameters.at("resource")] += item.parameters.at("amount").get<double>() * count;
    return ItemReceipt(call.player);
}

double FreePeriod(const Call& call) {
    constexpr double CLOCK_SLACK = 2;  // the client's clock may be a little ahead

    const double period = call.realm.design.Row("settings", "resources").at("free_speedup_seconds");
    // The setting is the base that the player's modifiers act on, and the slack comes on top: an
    // unmodified 300 seconds gives 302.
    return Stats(call.realm, call.player).Value("INSTA_SPEEDUP_TIME", period) + CLOCK_SLACK;
}

/// Takes the items, and returns the seconds that the timer has left after them.
double Shorten(const Call& call, const Timer& timer) {
    const double left = timer.eta - call.realm.Now();
    // A timer with a cost in its secret is a paid job; of the others, only marches can be sped up.
    const bool isJob = timer.secret.contains("cost");
    // FREE is no item, so it must be handled before the lookup in the items table. It takes
    // nothing from the stock.
    if (call.Text("item_id") == "FREE") {
        Require(isJob && left <= FreePeriod(call), "It is too early to finish for free");
        return 0;
    }
    const Item item(call.realm, call.Text("item_id"));
    const int count = call.Count("item_count");
    Require(isJob ? item.type == "SpeedUp" : item.type == "SailSpeedUp" && timer.Kind() == "march",
            "That does not speed this up");
    TakeItems(call.player, item.code, count);
    // Job speedups take off fixed seconds, and any excess is lost: two of 300 on 500 seconds leave
    // 0. Sail speedups each take a share of what is left: two with a percentage of 0.25 turn 1000
    // seconds into 750 and then 562.5.
    return isJob ? std::max(left - item.parameters.at("seconds").get<double>() * count, 0.0)
                 : left * std::pow(1 - item.parameters.at("percentage").get<double>(), count);
}

Json SpeedUp(const Call& call) {
    Timer& timer = call.realm.TimerOf(call.player, call.Text("task_id"));
    // Only the end time moves; even with 0 seconds left, the job's finisher is not called here.
    timer.eta = call.realm.Now() + Shorten(call, timer);
    // Timers marked multiplayer concern other players too, who need the new arrival time.
    if (timer.multiplayer) {
        call.realm.PushToAll(call.realm.Update("MARCH_SPEEDUP", {{"task_id", timer.id}, {"new_eta", timer.eta}}));
    }
    Json answer = ItemReceipt(call.player);
    answer.update({{"_id", timer.id}, {"new_eta", timer.eta}});
    return answer;
}

void AnnounceShield(Realm& realm, const Player& player, const char* subject) {
    realm.PushToAll(realm.Update(subject, {{"user_id", player.id}, {"kingdom_id", KINGDOM_ID}}));
}

// The numbers go out in the report as its status, so they must keep their values.
enum class ShieldStatus { Raised = 0, Dropped = 1, Expired = 2 };

/// `length` is the shield's whole time when it is raised or runs out, and what was left of it when it drops.
void ReportShield(Realm& realm, Player& player, const Timer& shield, ShieldStatus status, double length) {
    const Json& category = shield.kwargs.at("category");
    // A category may be text or another JSON value. Text is taken as it is, since dump() would put
    // quotes round it; a number 3 gives "shield:3".
    const std::string kind = category.is_string() ? category.get<std::string>() : category.dump();
    // A shield dropped just after its end time would have a negative rest, which is reported as 0.
    const Json info = {{"status", static_cast<int>(status)}, {"shield_length", std::max(length, 0.0)}};
    realm.Push(player, FileReport(realm, player, "shield:" + kind, "success", Json::object(), info));
}

/// It takes the place of a running one of the same category.
const Timer& StartEffect(Realm& realm, Player& player, const Item& item) {
    const std::string kind = item.type == "Shield" ? "shield" : "boost_timer";
    const Json& category = item.parameters.at("boostuicategory");
    for (const Timer* running : realm.TimersOf(player, kind)) {
        if (running->kwargs.at("category") == category) {
            // The id is copied because the original belongs to the timer that is being erased. The
            // replaced effect ends without an announcement or report of its own.
            realm.world.timers.erase(std::string(running->id));
        }
    }
    Timer& timer = realm.StartTimer(player, kind + ":task", item.parameters.at("duration"),
                                    {{"user_id", player.id}, {"category", category}, {"item_id", item.code}});
    if (item.type == "Boost") {
        // The boost's modifier is kept in its timer, so it goes when the timer goes.
        timer.secret[item.parameters.at("modifier").get<std::string>()] = item.parameters.at("mod_value");
    } else if (item.type == "Shield") {
        AnnounceShield(realm, player, "SHIELD_START");
        ReportShield(realm, player, timer, ShieldStatus::Raised, timer.eta - timer.created_at);
    }
    return timer;
}

Json UseUtility(const Call& call) {
    const Item item(call.realm, call.Text("code"));
    // Only chests can be opened several at a time; for the rest, an amount in the request is
    // ignored.
    const int count = item.type == "Chest" ? call.Count("amount") : 1;
    Require(item.Group() == "utility" || item.Group() == "buff", "That is not used this way");
    // Has to come before TakeItems, or a refused teleport would still use up the item.
    if (item.type == "Teleport") {
        RequireNothingAtSea(call.player);
    }
    TakeItems(call.player, item.code, count);

    // Must be made before Grant below: a receipt that held the reward already would make the
    // client count it twice.
    Json answer = ItemReceipt(call.player);  // the client adds a reward by itself
    if (item.type == "Chest") {
        answer["reward"] = OpenChest(call.realm, item.parameters.at("chest_name"), count);
        Grant(call.realm, call.player, answer["reward"]);
    } else if (item.type == "Teleport") {
        Teleport(call.realm, call.player, FreeTileNear(call.realm, call.player.tile, RANDOM_TELEPORT_RANGE));
    } else {
        // What is neither chest nor teleport becomes a timer, and the client gets its description.
        answer["task"] = call.realm.Describe(StartEffect(call.realm, call.player, item));
    }
    return answer;
}

void Found(Realm&, Player& player) {
    // Replaces whatever the player had. Each code needs a row in the items table, because List
    // looks up every item that is owned.
    player.items = {{"ITM_SPEEDUP_1M", 10}, {"ITM_SPEEDUP_5M", 5},     {"ITM_SPEEDUP_15M", 2},  {"ITM_SAIL_25", 2},
                    {"ITM_MARBLE_1K", 3},   {"ITM_IRON_1K", 3},        {"ITM_WINE_1K", 3},      {"ITM_SHIELD_8H", 1},
                    {"ITM_TP_ADVANCED", 1}, {"ITM_CHEST_SUPPLIES", 1}, {"ITM_FESTIVAL_WINE", 1}};
}

}  // namespace

void TakeItems(Player& player, const std::string& code, int count) {
    Require(player.items.contains(code) && player.items.at(code) >= count, "Not enough " + code);
    Add(player.items, {{code, count}}, -1);
}

// Does nothing when no shield is up.
void DropShield(Realm& realm, Player& player) {
    for (const Timer* shield : realm.TimersOf(player, "shield")) {
        // The report still needs the timer's category and end after the erase, hence the copy. An
        // 8 hour shield dropped after 3 hours reports the remaining 18000 seconds.
        const Timer dropped = *shield;
        realm.world.timers.erase(std::string(shield->id));
        AnnounceShield(realm, player, "SHIELD_END");
        ReportShield(realm, player, dropped, ShieldStatus::Dropped, dropped.eta - realm.Now());
    }
}

Rules ItemRules() {
    return {
        .endpoints =
            {
                {"/resources/use_resource_item", UsePack},
                {"/shop/buy_buff", [](const Call& call) { return Buy(call, "buff"); }},
                {"/shop/buy_resource", [](const Call& call) { return Buy(call, "resource"); }},
                {"/shop/buy_speedup", [](const Call& call) { return Buy(call, "speedup"); }},
                {"/shop/buy_utility", [](const Call& call) { return Buy(call, "utility"); }},
                {"/shop/get_buff_items", [](const Call& call) { return List(call, "buff"); }},
                {"/shop/get_resource_items", [](const Call& call) { return List(call, "resource"); }},
                {"/shop/get_speedup_items", [](const Call& call) { return List(call, "speedup"); }},
                {"/shop/get_utility_items", [](const Call& call) { return List(call, "utility"); }},
                {"/tasks/speedup", SpeedUp},
                {"/utility/use_utility_item", UseUtility},
            },
        .finishers = {{"shield",
                       [](Realm& realm, Player& owner, const Timer& shield) {
                           AnnounceShield(realm, owner, "SHIELD_END");
                           // A shield that runs out reports its whole time, 28800 seconds for 8
                           // hours, not the 0 that are left.
                           ReportShield(realm, owner, shield, ShieldStatus::Expired, shield.eta - shield.created_at);
                       }}},
        .onNewPlayer = Found,
    };
}

}  // namespace sandbox
