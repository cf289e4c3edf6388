/*
 * Keeps armies away from home: they gather on a spot, anchor on a free tile or reinforce an ally,
 * until the work ends or somebody recalls them. Each request checks its destination and goes
 * through Send; the finisher checks the tile again where it may have changed, and begins the stay.
 * The three stays are recorded differently: gathering as a site and a timer, an encampment as a
 * site alone, a reinforcement as a timer alone. Evict therefore ends the first two and TurnBack
 * the third. In all of them the army remains in its owner's `troops.marching`.
 */
#include "rules/economy/items.h"
#include "rules/economy/troops.h"
#include "rules/economy/wallet.h"
#include "rules/sea/map.h"
#include "rules/sea/marches.h"

/// Armies that stay away from home: on a spot, at anchor, or in an ally's village.
namespace sandbox {
namespace {

constexpr int EMBASSY_IS_FULL = 628;
// Ten years in seconds. A reinforcement has no end of its own, but it needs a running timer for
// Guests and TurnBack to work on.
constexpr double UNTIL_RECALLED = 10 * 365 * 24 * 3600;

// Does not look at the destination, so callers must have checked it. No energy is spent.
Json Send(const Call& call, const char* name, Intent intent, Json extra = Json::object()) {
    const std::string army = Embark(call, "MARCHCAPACITY");
    return Departure(call,
                     StartLeg(call.realm, call.player,
                              {name, army, call.player.tile, call.Number("dest_tile_id"), intent, std::move(extra)}));
}

Json RecallAnswer(const Timer& leg) {
    return {{"task_id", leg.id}, {"user_id", leg.owner}, {"name", leg.name}, {"kwargs", leg.kwargs}};
}

// A spot held by somebody who is no ally is allowed: the fleet fights for it on arrival.
Json Gather(const Call& call) {
    const int tile = call.Number("dest_tile_id");
    const Player* gatherer = OwnerAt(call.realm, tile);
    Require(KindAt(call.realm, tile) == SiteKind::Spot && !(gatherer && AreAllies(call.player, *gatherer)),
            "Nothing to gather there");
    return Send(call, "march:gather_outward", Intent::Gather);
}

void StartGathering(Realm& realm, Player& owner, const std::string& army, int tile) {
    Site& spot = realm.world.sites.at(tile);
    const Json& rows = realm.design.Row("gathering", "tiles_info");
    // The design must have a row for each code and level that a spot can have.
    const Json& row = *std::find_if(rows.begin(), rows.end(), [&](const Json& one) {
        return one.at("code") == spot.code && one.at("level") == spot.level;
    });

    const Stats stats(realm, owner);
    // An example: 100 units that carry 12 each have a load of 1200. At a `load_value` of 5 the
    // hold takes 240. A spot with 150 left limits the amount to 150, and at a speed of 0.5 the
    // work lasts 300 seconds.
    double load = 0;
    for (const auto& [unit, count] : owner.troops.marching.at(army).troops) {
        load += count * stats.OfUnit(unit, "_load", "load");
    }
    // Decides which bonuses count for the speed: a lair has its own kind and no resource, and gold
    // is kept apart from the other goods.
    const Situation kind = !spot.lair_id.empty()
                               ? Situation{"TILE_LAIR", "RSS_NA"}
                               : Situation{spot.code == GOLD ? "TILE_HC" : "TILE_RSS", "RSS_ALL", spot.code};
    const double speed = stats.Value("_gathering_speed", row.at("gathering_speed"), kind);
    // What the hold takes of this spot's goods, which the fleet's list counts up to.
    const double capacity = std::floor(load / row.at("load_value").get<double>());
    const double amount = std::min<double>(spot.amount, capacity);

    // The site names its holder and army, which is how Evict finds whom to send home.
    spot.owner = owner.id;
    spot.army_id = army;
    Timer& timer = StartLeg(realm, owner,
                            {"gather:gather_static",
                             army,
                             owner.tile,
                             tile,
                             Intent::Gather,
                             {{"army_capacity", static_cast<int>(capacity)}},
                             amount / speed});
    // What the whole job yields. LeaveSpot takes its share of this, not of `army_capacity`, which
    // may be more than the spot holds.
    timer.secret["amount"] = amount;
    realm.PushToAll(realm.TimerEvent(timer));
}

void ArriveToGather(Realm& realm, Player& owner, const Timer& leg) {
    const int tile = leg.kwargs.at("dest_tile_id");
    const std::string army = leg.kwargs.at("army_id");
    // Asked anew each time, because the battle can change both the spot and its holder.
    const auto isSpot = [&] { return KindAt(realm, tile) == SiteKind::Spot; };
    if (isSpot() && OwnerAt(realm, tile)) {
        Assault(realm, {Enlist(owner, army)}, tile, "march:attack");
    } else if (!isSpot()) {
        ReportFailure(realm, owner, leg, "resources_depleted");
    }
    // Reached after a fight too: the winner finds the spot without a holder and starts work, while
    // a beaten fleet finds it still held and sails home.
    if (isSpot() && !OwnerAt(realm, tile)) {
        StartGathering(realm, owner, army, tile);
    } else {
        SailHome(realm, owner, army, tile, leg.name);
    }
}

/// With what has been gathered so far. A lair gives its chest only to whoever finishes it.
Timer& LeaveSpot(Realm& realm, Player& owner, const Timer& work) {
    const int tile = work.kwargs.at("dest_tile_id");
    // Half of a job for 150 yields 75. The test against `eta` comes first and also covers a job of
    // no length, which would divide by zero.
    const double done = realm.Now() >= work.eta ? 1 : (realm.Now() - work.created_at) / (work.eta - work.created_at);
    // Cut to whole units: 75.5 counts as 75, and the rest stays on the spot.
    const int gathered = static_cast<int>(done * work.secret.at("amount").get<double>());

    // A copy, since the entry is overwritten and perhaps erased below.
    const Site spot = realm.world.sites.at(tile);
    const bool depleted = gathered >= spot.amount;
    // Goods come along as soon as there is one unit, a lair's only when nothing is left. Without
    // `gathered_at` Disembark unloads nothing.
    if (Army& army = owner.troops.marching.at(spot.army_id); spot.lair_id.empty() ? gathered > 0 : depleted) {
        army.cargo[spot.code] = gathered;
        army.gathered_at = tile;
        army.lair_id = spot.lair_id;
    }
    // Written without owner and army, which frees the spot for the next fleet. The amount goes
    // down for a lair as well, so several fleets can wear it out in turn.
    realm.world.sites[tile] = {spot.kind, spot.code, spot.level, spot.amount - gathered, spot.lair_id};
    if (depleted) {
        realm.world.sites.erase(tile);
    }
    realm.PushToAll(realm.Update("GATHER_TILE_RELEASED", {{"tile_id", tile}, {"removed_from_map", depleted}}));
    // A finished lair is not replaced here.
    if (depleted && spot.lair_id.empty()) {
        Respawn(realm, SiteKind::Spot, tile);
    }
    return SailHome(realm, owner, spot.army_id, tile, "march:gather_return");
}

Json Encamp(const Call& call) {
    Require(IsFree(call.realm, call.Number("dest_tile_id")), "No anchorage there");
    return Send(call, "march:encamp_outward", Intent::Encamp);
}

// Somebody else may have taken the tile during the trip; then the fleet reports the failure and
// turns home.
void ArriveToEncamp(Realm& realm, Player& owner, const Timer& leg) {
    const int tile = leg.kwargs.at("dest_tile_id");
    if (IsFree(realm, tile)) {
        // This entry is the whole record of the encampment, as no timer runs for it.
        realm.world.sites[tile] = {
            .kind = SiteKind::Encampment, .owner = owner.id, .army_id = leg.kwargs.at("army_id")};
        realm.PushToAll(realm.Update("ENCAMP", TileRecord(realm, tile)));
    } else {
        ReportFailure(realm, owner, leg, "invalid_destination_tile");
        SailHome(realm, owner, leg.kwargs.at("army_id"), tile, leg.name);
    }
}

Json RecallFromSite(const Call& call) {
    const int tile = call.Number("tile_id");
    // A player also owns the tile of the village, which is no site that Evict could clear.
    Require(tile != call.player.tile && OwnerAt(call.realm, tile) == &call.player, "No fleet of yours is there");
    return RecallAnswer(Evict(call.realm, tile));
}

/// Those that stay there and those on their way.
std::vector<Timer*> Guests(Realm& realm, const Player& host) {
    std::vector<Timer*> guests;
    for (auto& [id, timer] : realm.world.timers) {
        // Both the way there and the stay carry this key, but the way home does not, so a recalled
        // army stops counting at once.
        if (Optional<std::string>(timer.kwargs, "reinforced_user_id") == host.id) {
            guests.push_back(&timer);
        }
    }
    return guests;
}

Player& AllyAt(const Call& call, int tile) {
    Player* host = OwnerAt(call.realm, tile);
    // OwnerAt also answers for a tile where the ally merely has a fleet, hence the comparison with
    // the village's tile.
    Require(host && host->tile == tile && AreAllies(call.player, *host), "No ally lives there");
    return *host;
}

// Troops still at sea count as well, so fleets sent one after another cannot overfill the village.
// With room for 500, 300 staying and 150 on their way, 50 more may come but not 51.
Json Capacity(Realm& realm, const Player& host) {
    int occupied = 0;
    for (const Timer* guest : Guests(realm, host)) {
        occupied += Total(realm.PlayerById(guest->owner).troops.marching.at(guest->kwargs.at("army_id")).troops);
    }
    return {{"max_capacity", static_cast<int>(Stats(realm, host).OfBuildings("PROP_REINFORCEMENT_CAPACITY"))},
            {"occupied_capacity", occupied}};
}

// One tile without an ally refuses the whole request.
Json Capacities(const Call& call) {
    Json capacities = Json::object();
    for (const int tile : call.body.at("dest_tile_ids")) {
        capacities[std::to_string(tile)] = Capacity(call.realm, AllyAt(call, tile));
    }
    return {{"reinforce_capacities", capacities}};
}

Json Reinforce(const Call& call) {
    const Player& host = AllyAt(call, call.Number("dest_tile_id"));
    const std::vector<Timer*> guests = Guests(call.realm, host);
    // A player may have one army per host, and one that is still sailing there counts.
    Require(&host != &call.player && std::ranges::count(guests, call.player.id, &Timer::owner) == 0,
            "You have troops there already");
    const Json room = Capacity(call.realm, host);
    Require(room["occupied_capacity"].get<int>() + Total(ChosenTroops(call, nullptr)) <= room["max_capacity"],
            "The embassy is full", EMBASSY_IS_FULL);

    // Before DropShield, so that a refusal by Embark does not cost the player the shield.
    Json answer = Send(call, "march:reinforce", Intent::Pvp, {{"reinforced_user_id", host.id}});
    DropShield(call.realm, call.player);
    return answer;
}

// Replaces the finished march with a stay of the same army. `reinforced_user_id` has to be handed
// on, or Guests would lose sight of it.
void ArriveToReinforce(Realm& realm, Player& owner, const Timer& leg) {
    const Timer& stay = StartLeg(realm, owner,
                                 {"reinforce_static:reinforce",
                                  leg.kwargs.at("army_id"),
                                  owner.tile,
                                  leg.kwargs.at("dest_tile_id"),
                                  Intent::Pvp,
                                  {{"reinforced_user_id", leg.kwargs.at("reinforced_user_id")}},
                                  UNTIL_RECALLED});
    realm.Push(owner, realm.TimerEvent(stay));
}

Json RecallReinforcement(const Call& call) {
    for (const Timer* stay : call.realm.TimersOf(call.player, "reinforce_static")) {
        if (stay->kwargs.at("dest_tile_id") == call.Number("tile_id")) {
            // Leaves the loop at once, as TurnBack has erased the timer that `stay` points to. The
            // answer describes the way home.
            return RecallAnswer(TurnBack(call.realm, *stay));
        }
    }
    throw Refusal("You have no troops there");
}

Json DismissGuests(const Call& call) {
    const std::set<std::string> users = call.body.at("reinforcing_user_ids");
    // Garrison returns a list of its own, so TurnBack may erase and add timers during the loop.
    // Armies still on their way are not in it and sail on.
    for (const Timer* stay : Garrison(call.realm, call.player)) {
        if (users.contains(stay->owner)) {
            TurnBack(call.realm, *stay);
        }
    }
    return "ok";
}

Json AllianceReinforcements(const Call& call) {
    Json timers = Json::array();
    for (const auto& [id, timer] : call.realm.world.timers) {
        // Goes by who sent the troops, not by whose village they are in.
        if (timer.Kind() == "reinforce_static" && AreAllies(call.player, call.realm.PlayerById(timer.owner))) {
            timers.push_back(call.realm.Describe(timer));
        }
    }
    return timers;
}

}  // namespace

std::vector<Timer*> Garrison(Realm& realm, const Player& host) {
    std::vector<Timer*> guests = Guests(realm, host);
    std::erase_if(guests, [](const Timer* guest) { return guest->Kind() != "reinforce_static"; });
    return guests;
}

// The tile must hold an army's site. A gathering timer with the same army id means a spot, which
// LeaveSpot settles with the share gathered so far; without one it is an encampment, and the site
// goes altogether.
Timer& Evict(Realm& realm, int tile) {
    const Site site = realm.world.sites.at(tile);
    Player& owner = realm.PlayerById(site.owner);
    for (const Timer* timer : realm.TimersOf(owner, "gather")) {
        // Copied and erased before LeaveSpot, or the timer would run out later and settle the same
        // work twice.
        if (const Timer work = *timer; work.kwargs.at("army_id") == site.army_id) {
            realm.world.timers.erase(work.id);
            return LeaveSpot(realm, owner, work);
        }
    }
    realm.world.sites.erase(tile);
    realm.PushToAll(realm.Update("REMOVE_ENCAMPMENT", {{"tile_id", tile}, {"user_id", owner.id}}));
    return SailHome(realm, owner, site.army_id, tile, "encamp:encamp_static");
}

// Work that runs its full time and work that is recalled both end in LeaveSpot, so a change there
// affects both.
Rules OutpostRules() {
    return {
        .endpoints =
            {
                {"/clans/get_reinforcements", AllianceReinforcements},
                {"/marches/dismiss_reinforcers", DismissGuests},
                {"/marches/encamping", Encamp},
                {"/marches/gathering", Gather},
                {"/marches/get_ally_reinforce_capacity", Capacities},
                {"/marches/recall_encampment", RecallFromSite},
                {"/marches/recall_gathering", RecallFromSite},
                {"/marches/recall_reinforcements", RecallReinforcement},
                {"/marches/reinforce", Reinforce},
            },
        .finishers =
            {
                {"gather", [](Realm& realm, Player& owner, const Timer& work) { LeaveSpot(realm, owner, work); }},
                {"march:encamp_outward", ArriveToEncamp},
                {"march:gather_outward", ArriveToGather},
                {"march:reinforce", ArriveToReinforce},
            },
    };
}

}  // namespace sandbox
