/*
 * Lets allies gather their armies at a leader's city and strike one tile together. Create embarks
 * the leader's army and starts a waiting timer, Join adds armies, EndWait either prolongs the wait
 * for those still sailing or launches the attack, and Arrive fights and sends everyone home. The
 * rally's record in the world holds the army of each participant and the id of the timer for the
 * current stage. The name of that timer is the stage, and it decides whether joining or cancelling
 * is still allowed.
 */
#include "rules/economy/items.h"
#include "rules/economy/troops.h"
#include "rules/economy/wallet.h"
#include "rules/sea/map.h"
#include "rules/sea/marches.h"

namespace sandbox {
namespace {

// The request sends an index into this list, not minutes: a waiting_time of 2 picks 30 minutes,
// which Create turns into 1800 seconds. Outside 0 to 4, at() throws.
constexpr std::array WAITING_MINUTES = {5, 10, 30, 60, 480};
constexpr const char* JOINING = "march:rally_join";

Rally& RallyNamed(Realm& realm, const std::string& id) {
    Require(realm.world.rallies.contains(id), "No such rally");
    return realm.world.rallies.at(id);
}

// An army counts from the moment it joins, even while it is still sailing to the leader, because
// Join lists it at departure. Each listed army must still be among its owner's marching troops, or
// at() throws.
Counts AllTroops(Realm& realm, const Rally& rally) {
    Counts troops;
    for (const auto& [user, army] : rally.armies) {
        Add(troops, realm.PlayerById(user).troops.marching.at(army).troops);
    }
    return troops;
}

/// The legs of those who are still on their way to the leader.
std::vector<const Timer*> Latecomers(const Realm& realm, const Rally& rally) {
    std::vector<const Timer*> legs;
    for (const auto& [id, timer] : realm.world.timers) {
        // The name is tested first, since timers of other kinds need not carry a rally_id, and
        // at() would throw for them.
        if (timer.name == JOINING && timer.kwargs.at("rally_id") == rally.id) {
            legs.push_back(&timer);
        }
    }
    return legs;
}

// Works only once StartStage has recorded a timer, because the task is read through timer_id. A
// tile without an owner, or with an owner outside any alliance, gives a null
// defending_alliance_id.
Json Describe(Realm& realm, const Rally& rally) {
    const Player& leader = realm.PlayerById(rally.leader);
    const Player* defender = OwnerAt(realm, rally.tile);
    Json armies = Json::object();
    for (const auto& [user, army] : rally.armies) {
        armies[user] = {{"alive", realm.PlayerById(user).troops.marching.at(army).troops}};
    }
    return {
        {"rally_id", rally.id},
        {"owner_user_id", leader.id},
        {"dest_kingdom_id", KINGDOM_ID},
        {"dest_tile_id", rally.tile},
        {"has_hero", leader.troops.marching.at(rally.armies.at(leader.id)).with_hero},
        {"timer_id", rally.timer_id},
        {"attacking_alliance_id", leader.alliance_id},
        {"defending_alliance_id", defender && !defender->alliance_id.empty() ? Json(defender->alliance_id) : Json()},
        {"max_rally_capacity", rally.capacity},
        {"armies", armies},
        {"attack_participants", rally.armies},
        {"attack_troops", AllTroops(realm, rally)},
        {"wio_type", KindAt(realm, rally.tile)},
        {"tile_info", TileTexts(realm, rally.tile)},
        {"task", realm.Describe(realm.world.timers.at(rally.timer_id))}};
}

Json DescribeWithTroops(const Call& call, const Rally& rally) {
    Json answer = Describe(call.realm, rally);
    answer["troops"] = TroopsRecord(call.player);
    return answer;
}

bool Attacks(Realm& realm, const Player& player, const Rally& rally) {
    return AreAllies(player, realm.PlayerById(rally.leader));
}

bool Defends(Realm& realm, const Player& player, const Rally& rally) {
    const Player* defender = OwnerAt(realm, rally.tile);
    return defender && AreAllies(player, *defender);
}

// Moves the rally to a new stage by starting a timer of that name for the leader's army and
// recording its id. The leader's army must already be listed in the rally. The rally_id put in the
// timer's arguments is how EndWait and Arrive find the rally again.
Timer& StartStage(Realm& realm, Rally& rally, const char* name, double seconds) {
    Player& leader = realm.PlayerById(rally.leader);
    const Intent intent = KindAt(realm, rally.tile) == SiteKind::Npc ? Intent::Pve : Intent::Pvp;
    Timer& timer = StartLeg(
        realm, leader,
        {name, rally.armies.at(leader.id), leader.tile, rally.tile, intent, {{"rally_id", rally.id}}, seconds});
    rally.timer_id = timer.id;
    return timer;
}

Json Create(const Call& call) {
    Realm& realm = call.realm;
    const int tile = call.Number("dest_tile_id");
    const double seconds = 60.0 * WAITING_MINUTES.at(call.Number("waiting_time"));
    const Json* npc = RequireTarget(call, tile);
    const double capacity = Stats(realm, call.player).OfBuildings(npc ? "PROP_NPC_RALLY_CAPACITY" : "WAR_CAPACITY");
    Require(!call.player.alliance_id.empty() && capacity > 0, "A rally needs an alliance and a hall of war");
    // A player leads at most one rally at a time. Joining the rallies of others is not limited
    // here.
    for (const auto& [id, other] : realm.world.rallies) {
        Require(other.leader != call.player.id, "You lead a rally already");
    }
    const std::string army = Embark(call, "MARCHCAPACITY", npc ? npc->at("rally_leader_cost").get<double>() : 0);
    if (!npc) {
        DropShield(realm, call.player);
    }

    const std::string id = realm.NewId("y");
    Rally& rally =
        realm.world.rallies[id] = {id, call.player.id, "", tile, static_cast<int>(capacity), {{call.player.id, army}}};
    // The rally is stored before this call because StartStage writes the timer's id into it, and
    // the events below describe the rally through that timer.
    StartStage(realm, rally, "march:rally_wait", seconds);
    for (auto& [user, player] : realm.world.players) {
        if (Attacks(realm, player, rally) || Defends(realm, player, rally)) {
            realm.Push(player, realm.Update("RALLY_STARTED", Describe(realm, rally)));
        }
    }
    return DescribeWithTroops(call, rally);
}

Json Join(const Call& call) {
    Realm& realm = call.realm;
    Rally& rally = RallyNamed(realm, call.Text("rally_id"));
    // New armies are taken only during the first wait. In the late wait or the attack the timer
    // has another name, so the request is refused.
    Require(Attacks(realm, call.player, rally) && !rally.armies.contains(call.player.id) &&
                realm.world.timers.at(rally.timer_id).name == "march:rally_wait",
            "You cannot join this rally");
    // Filling the rally exactly is allowed: with a capacity of 1000 and 700 troops listed, 300
    // more are accepted and 301 are refused.
    Require(Total(AllTroops(realm, rally)) + Total(ChosenTroops(call, nullptr)) <= rally.capacity, "The rally is full");

    const std::string army = Embark(call, "MARCHCAPACITY");
    const Intent intent = realm.world.timers.at(rally.timer_id).kwargs.at("initial_intent");
    if (intent == Intent::Pvp) {
        DropShield(realm, call.player);
    }
    rally.armies[call.player.id] = army;
    realm.PushToAll(realm.TimerEvent(StartLeg(
        realm, call.player,
        {JOINING, army, call.player.tile, realm.PlayerById(rally.leader).tile, intent, {{"rally_id", rally.id}}})));
    return DescribeWithTroops(call, rally);
}

void Disband(Realm& realm, Rally& running) {
    for (const Timer* leg : Latecomers(realm, running)) {
        TurnBack(realm, *leg);
    }
    // The parameter refers to the very record that is removed here, so the latecomers are looked
    // up before this line and only the local copy is used after it.
    const Rally rally = realm.world.rallies.extract(std::string(running.id)).mapped();
    realm.world.timers.erase(rally.timer_id);
    realm.PushToAll(realm.Update("RALLY_CANCEL", {{"rally_id", rally.id}}));
    for (const auto& [user, army] : rally.armies) {
        if (user == rally.leader) {
            Disembark(realm, realm.PlayerById(user), army);
        } else {
            SailHome(realm, realm.PlayerById(user), army, realm.PlayerById(rally.leader).tile, JOINING);
        }
    }
}

Json Cancel(const Call& call) {
    Rally& rally = RallyNamed(call.realm, call.Text("rally_id"));
    Require(rally.leader == call.player.id && call.realm.world.timers.at(rally.timer_id).name != "march:rally_attack",
            "You cannot call this rally off");
    Disband(call.realm, rally);
    return "ok";
}

Json List(const Call& call) {
    Json lists = {{"incoming_rallies", Json::array()}, {"outgoing_rallies", Json::array()}};
    for (const auto& [id, rally] : call.realm.world.rallies) {
        // A rally is listed once. If the player is allied with both the leader and the owner of
        // the target, it counts as outgoing.
        if (const bool attacks = Attacks(call.realm, call.player, rally);
            attacks || Defends(call.realm, call.player, rally)) {
            lists[attacks ? "outgoing_rallies" : "incoming_rallies"].push_back(Describe(call.realm, rally));
        }
    }
    return lists;
}

void EndWait(Realm& realm, Player&, const Timer& wait) {
    Rally& rally = RallyNamed(realm, wait.kwargs.at("rally_id"));
    // With one army due in 40 seconds, the late wait lasts 40 seconds. When it ends, this function
    // runs again, finds no arrival later than now, and starts the attack.
    double lastArrival = realm.Now();
    for (const Timer* leg : Latecomers(realm, rally)) {
        lastArrival = std::max(lastArrival, leg->eta);
    }
    realm.PushToAll(realm.TimerEvent(lastArrival > realm.Now()
                                         ? StartStage(realm, rally, "march:rally_late_wait", lastArrival - realm.Now())
                                         : StartStage(realm, rally, "march:rally_attack", -1)));
}

void Arrive(Realm& realm, Player& leader, const Timer& leg) {
    // The copy is needed because the record is erased before the battle, while its armies are
    // still used for enlisting and for the voyages home.
    const Rally rally = RallyNamed(realm, leg.kwargs.at("rally_id"));
    realm.world.rallies.erase(rally.id);

    std::vector<Combatant> attackers = {Enlist(leader, rally.armies.at(leader.id))};
    for (const auto& [user, army] : rally.armies) {
        if (user != leader.id) {
            attackers.push_back(Enlist(realm.PlayerById(user), army));
        }
    }
    Assault(realm, attackers, rally.tile, leg.name);
    for (const auto& [user, army] : rally.armies) {
        SailHome(realm, realm.PlayerById(user), army, rally.tile, "rally:rally_attack");
    }
}

void Withdraw(Realm& realm, Player& player) {
    // The iterator moves on before the rally is handled, since Disband removes the entry it
    // pointed to. A rally led by somebody else goes on without this player's army.
    for (auto next = realm.world.rallies.begin(); next != realm.world.rallies.end();) {
        if (Rally& rally = (next++)->second; rally.leader == player.id) {
            Disband(realm, rally);
        } else {
            rally.armies.erase(player.id);
        }
    }
}

}  // namespace

Rules RallyRules() {
    return {
        .endpoints =
            {
                {"/marches/rally/cancel", Cancel},
                {"/marches/rally/create", Create},
                {"/marches/rally/get_all_rallies", List},
                {"/marches/rally/join", Join},
            },
        .finishers = {{"march:rally_attack", Arrive},
                      {"march:rally_late_wait", EndWait},
                      {"march:rally_wait", EndWait}},
        .onDeletePlayer = Withdraw,
    };
}

}  // namespace sandbox
