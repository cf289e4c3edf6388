/*
 * Sends fleets out to attack or scout, settles what they do on arrival and brings them home. A
 * request checks its target, Embark moves troops from the city into `troops.marching` under a new
 * army id, and StartLeg makes a timer that carries this id and the tiles in its kwargs. The
 * timer's finisher reads them back, acts, and calls SailHome, whose own finisher ends in
 * Disembark. The army's entry in `troops.marching` must exist from departure to Disembark, since
 * legs, reports and battles look it up by id. The outposts use the same steps for fleets that stay
 * away.
 */
#include "rules/sea/marches.h"

#include "rules/economy/heroes.h"
#include "rules/economy/items.h"
#include "rules/economy/troops.h"
#include "rules/economy/village.h"
#include "rules/economy/wallet.h"
#include "rules/events/events.h"
#include "rules/sea/map.h"
#include "rules/war/records.h"

namespace sandbox {
namespace {

constexpr int TOO_MANY_MARCHES = 601;
constexpr double SCOUT_SECONDS_PER_TILE = 10;

// The slowest unit sets the pace. Its seconds per tile are cut to a whole number before they are
// compared, and never fall below 1: units at 4.7 and 6.9 give 6, so 10 tiles take 60 seconds. An
// army without troops is a scout and takes 100 for the same way.
double SailingTime(Realm& realm, const Player& owner, const Army& army, double distance) {
    const Stats stats(realm, owner);
    double slowest = army.troops.empty() ? SCOUT_SECONDS_PER_TILE : 1;
    for (const auto& [unit, count] : army.troops) {
        slowest = std::max(slowest, std::trunc(stats.OfUnit(unit, "_speed_per_tile", "speed_per_tile")));
    }
    return slowest * distance;
}

// An enemy costs its `solo_cost` in energy and has a fleet limit of its own; an attack on a player
// costs no energy.
Json Attack(const Call& call) {
    const int tile = call.Number("dest_tile_id");
    const Json* npc = RequireTarget(call, tile);
    const std::string army =
        npc ? Embark(call, "PROP_NPC_FLEET_CAPACITY", npc->at("solo_cost")) : Embark(call, "MARCHCAPACITY");
    // Only after Embark, so that a refused fleet leaves the player's shield up.
    if (!npc) {
        DropShield(call.realm, call.player);
    }
    return Departure(call, StartLeg(call.realm, call.player,
                                    {"march:attack", army, call.player.tile, tile, npc ? Intent::Pve : Intent::Pvp}));
}

// The result of the battle does not matter here: the army sails home either way, so its entry must
// outlast the fight.
void ArriveToAttack(Realm& realm, Player& owner, const Timer& leg) {
    const int tile = leg.kwargs.at("dest_tile_id");
    const std::string army = leg.kwargs.at("army_id");
    Assault(realm, {Enlist(owner, army)}, tile, leg.name);
    SailHome(realm, owner, army, tile, leg.name);
}

Json Scout(const Call& call) {
    const int tile = call.Number("dest_tile_id");
    Require(!RequireTarget(call, tile), "Only players can be scouted");
    RequireFreeSlot(call);
    // With a town hall of level 5 at the target this is 1000 + 100 * 5 = 1500. The slot is checked
    // first, so a player without a free one pays nothing.
    Pay(call.player, {{"Resource4", 1000 + 100 * BuildingLevelOf(*OwnerAt(call.realm, tile), "BLDTOWNHALL")}});
    DropShield(call.realm, call.player);

    const std::string army = call.realm.NewId("a");
    // An entry without troops. It makes the scout take up a fleet slot, lets StartLeg and
    // Disembark find an army, and selects the scout's pace in SailingTime.
    call.player.troops.marching[army] = {};
    Timer& leg = StartLeg(call.realm, call.player, {"march:scout", army, call.player.tile, tile});
    call.realm.PushToAll(call.realm.TimerEvent(leg));

    Timer receipt = leg;  // the player's stocks are for the player alone
    receipt.kwargs["final_resources"] = ResourceRecord(call.player.resources);
    return call.realm.Describe(receipt);
}

// For a village the troops are those at home, without the ones that allies keep there. On any
// other tile they are those of the army that holds the site, and buildings and stocks are left
// out.
Json ScoutedInfo(Realm& realm, const Player& target, int tile) {
    const bool isVillage = tile == target.tile;
    const Counts& troops =
        isVillage ? target.troops.alive : target.troops.marching.at(realm.world.sites.at(tile).army_id).troops;
    Json info = {{"main_defender_user_id", target.id},
                 {"main_defender_hero_id", target.leader},
                 {"defending_troops", {{"troops_count", Total(troops)}, {"troops_codes", troops}}},
                 {"is_troops_count_accurate", true}};
    if (isVillage) {
        info["hero_available"] = IsLeaderAtHome(target);
        info["buildings"] = Json::array();
        for (const Building& building : target.buildings) {
            info["buildings"].push_back(
                {{"slot_id", building.slot}, {"level", building.level}, {"code", building.code}});
        }
        for (const char* resource : std::span(RESOURCES).first(4)) {
            info["resources"][resource] = ResourceRecord(target.resources)[resource];
        }
    }
    return info;
}

// Looks the target up again, since the tile may have changed hands or been left during the trip. A
// shield covers the village alone: a fleet elsewhere is scouted even if its owner has one. The
// scout goes home in all three cases.
void ArriveToScout(Realm& realm, Player& owner, const Timer& leg) {
    const int tile = leg.kwargs.at("dest_tile_id");
    if (Player* target = OwnerAt(realm, tile); !target) {
        ReportFailure(realm, owner, leg, "no_target");
    } else if (tile == target->tile && HasShield(realm, *target)) {
        ReportFailure(realm, owner, leg, "target_shielded");
    } else {
        // Has to come before ScoutedInfo, which reads the target's troops and stocks as they
        // stand.
        CatchUp(realm, *target);
        Json info = ScoutedInfo(realm, *target, tile);
        info["attackers"] = {{{"user_id", owner.id}, {"user_name", owner.name}}};
        info["defenders"] = {{{"user_id", target->id}, {"user_name", target->name}}};
        realm.Push(owner, FileReport(realm, owner, leg.name, "success", TargetAt(realm, tile), info));
        realm.Push(*target, FileReport(realm, *target, leg.name, "success", TargetAt(realm, tile), info, &owner));
    }
    SailHome(realm, owner, leg.kwargs.at("army_id"), tile, leg.name);
}

Json Interrupt(const Call& call) {
    const Timer& leg = call.realm.TimerOf(call.player, call.Text("task_id"));
    // A fleet already on its way home stays on it. Of the legs that belong to a rally only a
    // member's way to the meeting point can be broken off, not the voyage of the joined fleet.
    Require(leg.Kind() == "march" && leg.name != "march:return_march" &&
                (!leg.kwargs.contains("rally_id") || leg.name == "march:rally_join"),
            "That fleet cannot turn back");
    return {{"task", call.realm.Describe(TurnBack(call.realm, leg))},
            {"troops", TroopsRecord(call.player)},
            {"current_energy", call.player.energy}};
}

Json EnemyTroops(const Call& call) {
    const World& world = call.realm.world;
    const std::string id = call.Text("task_id");
    // The id may be a rally's or a timer's; a rally leads to the timer it is running on.
    const Timer& leg = world.timers.at(world.rallies.contains(id) ? world.rallies.at(id).timer_id : id);
    // Only the owner of the destination may look, so a player cannot ask about fleets bound for
    // others.
    Require(OwnerAt(call.realm, leg.kwargs.at("dest_tile_id")) == &call.player, "That fleet is not coming here");

    // One army per user. For a rally this single entry gives way to the armies of all its members.
    std::map<std::string, std::string> coming = {{leg.owner, leg.kwargs.at("army_id")}};
    if (leg.kwargs.contains("rally_id")) {
        coming = world.rallies.at(leg.kwargs.at("rally_id")).armies;
    }
    Json armies = Json::object();
    for (const auto& [user, armyId] : coming) {
        const Army& army = world.players.at(user).troops.marching.at(armyId);
        armies[user] = {{"troops", {{"alive", army.troops}}}, {"with_hero", army.with_hero}};
    }
    const Counts& researches = world.players.at(leg.owner).researches;
    return {{"armies", armies},
            {"scouting_level", researches.contains("RSCH_SCOUTING") ? researches.at("RSCH_SCOUTING") : 0}};
}

// Runs only for an army that LeaveSpot has marked with `gathered_at`. A lair's chest is opened
// here, at home, and not when the lair is finished.
void Unload(Realm& realm, Player& owner, const Army& army) {
    const Json loots = army.lair_id.empty() ? Json{{"Resources", army.cargo}}
                                            : OpenChest(realm, realm.design.Row("lairs", army.lair_id).at("chest_id"));
    Grant(realm, owner, loots);
    CountGathered(realm, owner, Optional<Counts>(loots, "Resources"));
    Json details = Json::object();
    // A spot that was used up is no longer on the map, and the report's details then stay empty.
    if (const auto site = realm.world.sites.find(army.gathered_at); site != realm.world.sites.end()) {
        details = {{"code", site->second.code}, {"level", site->second.level}};
    }
    realm.Push(owner, FileReport(realm, owner, "gather:gather_static", "success",
                                 {{"maptile_id", army.gathered_at}, {"wio_type", SiteKind::Spot}, {"details", details}},
                                 {{"loots", loots}, {"resources", Optional<Counts>(loots, "Resources")}}));
}

}  // namespace

// Every entry in `marching` counts, so gathering, anchored and reinforcing armies hold their slot
// until Disembark. With 3 slots a third fleet may leave, a fourth may not.
void RequireFreeSlot(const Call& call) {
    const auto& armies = call.player.troops.marching;
    Require(std::ssize(armies) < Stats(call.realm, call.player).OfBuildings("MARCHSLOTS"), "Every fleet is out",
            TOO_MANY_MARCHES);
}

// All checks stand before the first change, so a refused request leaves troops, hero and energy as
// they were.
std::string Embark(const Call& call, const char* capacity, double energy) {
    Player& player = call.player;
    const Army army = {ChosenTroops(call, &player.troops.alive), call.Flag("with_hero")};
    for (const auto& [unit, count] : army.troops) {
        Require(call.realm.design.Row("units", unit).at("rsw") == "REGULAR", "Guardians do not sail");
    }
    Require(Total(army.troops) <= Stats(call.realm, player).OfBuildings(capacity), "The fleet is too large");
    Require(!army.with_hero || IsLeaderAtHome(player), "The hero is away");
    RequireFreeSlot(call);
    SpendEnergy(player, energy);

    const std::string id = call.realm.NewId("a");
    Add(player.troops.alive, army.troops, -1);
    player.troops.marching[id] = army;
    if (army.with_hero) {
        // Ties the hero to this army; Disembark clears it again.
        player.heroes.at(player.leader).march_id = id;
    }
    return id;
}

// Throws if the army is not in the owner's `marching`, so Embark or its like comes first.
Timer& StartLeg(Realm& realm, Player& owner, const Leg& leg) {
    const Army& army = owner.troops.marching.at(leg.army_id);
    Json kwargs = {{"source_kingdom_id", KINGDOM_ID},
                   {"source_tile_id", leg.from},
                   {"dest_kingdom_id", KINGDOM_ID},
                   {"dest_tile_id", leg.to},
                   {"user_id", owner.id},
                   {"troops", army.troops},
                   {"army_id", leg.army_id},
                   {"is_hero_present", army.with_hero},
                   {"hero_type", army.with_hero ? owner.leader : ""},
                   {"offensive", leg.intent == Intent::Pvp},
                   {"initial_intent", leg.intent}};
    // Merged last, so a key in `extra` wins over the same key above.
    kwargs.update(leg.extra);
    // Zero is a real length and ends at once; only a negative one asks for the sailing time.
    const double seconds = leg.seconds >= 0 ? leg.seconds : SailingTime(realm, owner, army, Distance(leg.from, leg.to));
    Timer& timer = realm.StartTimer(owner, leg.name, seconds, kwargs);
    timer.multiplayer = true;
    return timer;
}

Json Departure(const Call& call, const Timer& leg) {
    call.realm.PushToAll(call.realm.TimerEvent(leg), &call.player);
    return {{"task", call.realm.Describe(leg)},
            {"troops", TroopsRecord(call.player)},
            {"current_energy", call.player.energy}};
}

// Heads for where the village is now, which need not be where the fleet set out from.
Timer& SailHome(Realm& realm, Player& owner, const std::string& armyId, int from, const std::string& source) {
    Timer& leg = StartLeg(
        realm, owner, {"march:return_march", armyId, from, owner.tile, Intent::Pve, {{"source_march_type", source}}});
    realm.PushToAll(realm.TimerEvent(leg));
    return leg;
}

Timer& TurnBack(Realm& realm, const Timer& timer) {
    // A copy, because the erase below destroys the timer that the reference points to.
    const Timer ended = timer;
    realm.world.timers.erase(ended.id);
    if (const auto rally = realm.world.rallies.find(Optional<std::string>(ended.kwargs, "rally_id"));
        rally != realm.world.rallies.end()) {
        // Otherwise the rally would still list an army that has left it.
        rally->second.armies.erase(ended.owner);
    }

    Player& owner = realm.PlayerById(ended.owner);
    // Not by SailHome, which would announce the leg before its times are shifted below.
    Timer& leg = StartLeg(realm, owner,
                          {"march:return_march",
                           ended.kwargs.at("army_id"),
                           ended.kwargs.at("dest_tile_id"),
                           owner.tile,
                           Intent::Pve,
                           {{"source_march_type", ended.name}}});
    // For example, a fleet 30 seconds into a way of 100 has 70 left. The way home, also 100, is
    // moved back by 70 and ends 30 seconds from now. The clamp keeps the arrival from falling
    // before the present when the way home is shorter. A stay is no march, so its army sails the
    // full way.
    if (ended.Kind() == "march") {
        // It turns where it is: the way home starts as far along as the way out had left to go.
        const double head = std::clamp(ended.eta - realm.Now(), 0.0, leg.eta - leg.created_at);
        leg.created_at -= head;
        leg.eta -= head;
    }
    Json body = realm.Describe(leg);
    body["march_id"] = ended.id;
    realm.PushToAll(realm.Update("MARCH_CANCEL", body));
    return leg;
}

// Rally fleets are passed over. The ids are gathered first because TurnBack erases and adds
// timers, which must not happen while the loop walks over them.
std::vector<std::string> TurnBackVisitors(Realm& realm, const Player& host) {
    std::vector<std::string> ids;
    for (const auto& [id, timer] : realm.world.timers) {
        if (timer.multiplayer && timer.owner != host.id && timer.kwargs.at("dest_tile_id") == host.tile &&
            !timer.kwargs.contains("rally_id")) {
            ids.push_back(id);
        }
    }
    for (const std::string& id : ids) {
        TurnBack(realm, realm.world.timers.at(id));
    }
    return ids;
}

void Disembark(Realm& realm, Player& owner, const std::string& armyId) {
    // Copied before the erase, as the troops, the hero and the cargo are still needed.
    const Army army = owner.troops.marching.at(armyId);
    owner.troops.marching.erase(armyId);
    Add(owner.troops.alive, army.troops);
    if (army.with_hero) {
        owner.heroes.at(owner.leader).march_id.clear();
    }
    realm.Push(owner, realm.Update("RETURN_COMPLETE", {{"troops", TroopsRecord(owner)}}));
    // Negative for an army that brings nothing from a spot.
    if (army.gathered_at >= 0) {
        Unload(realm, owner, army);
    }
}

// Requests are found by path and arrivals by the timer's name, so a name given to StartLeg must
// match its key here.
Rules MarchRules() {
    return {
        .endpoints =
            {
                {"/marches/attack", Attack},
                {"/marches/get_enemy_march_troops", EnemyTroops},
                {"/marches/interrupt", Interrupt},
                {"/marches/scout", Scout},
            },
        .finishers =
            {
                {"march:attack", ArriveToAttack},
                {"march:return_march", [](Realm& realm, Player& owner,
                                          const Timer& leg) { Disembark(realm, owner, leg.kwargs.at("army_id")); }},
                {"march:scout", ArriveToScout},
            },
    };
}

}  // namespace sandbox
