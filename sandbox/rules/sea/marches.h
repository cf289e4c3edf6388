#pragma once

#include "rules/rules.h"
#include "rules/war/battle.h"

/// Fleets on their way. Each leg is a timer of its own, named "march:<sub-kind>".
namespace sandbox {

/// The client's numbers.
enum class Intent { Pvp = 0, Pve = 1, Gather = 2, Resources = 3, Encamp = 4 };

struct Leg {
    std::string name;
    std::string army_id;
    int from = 0;
    int to = 0;
    Intent intent = Intent::Pvp;
    Json extra = Json::object();  // more kwargs
    double seconds = -1;          // negative is the army's sailing time
};

/// Refuses when every fleet of the player is out already.
void RequireFreeSlot(const Call& call);
/// Checks the request's troops and hero and takes them out of the city; returns the army's id.
/// `capacity` is the town hall's attribute that limits them. Energy is spent when all else is in order.
std::string Embark(const Call& call, const char* capacity, double energy = 0);
/// Nobody is told yet.
Timer& StartLeg(Realm& realm, Player& owner, const Leg& leg);
/// The answer to a request that started a leg; everybody else gets it as an event.
Json Departure(const Call& call, const Timer& leg);

/// `source` is the name of what the army comes back from. Everybody is told.
Timer& SailHome(Realm& realm, Player& owner, const std::string& armyId, int from, const std::string& source);
/// Puts the way home in the place of a running timer.
Timer& TurnBack(Realm& realm, const Timer& timer);
/// For every other player's fleet that heads for the village or stays there; returns their timers' ids.
std::vector<std::string> TurnBackVisitors(Realm& realm, const Player& host);
/// The army is at home again, and its owner is told.
void Disembark(Realm& realm, Player& owner, const std::string& armyId);

/// Refuses a target that cannot be attacked. Returns the enemy's row, or null for a player's tile.
const Json* RequireTarget(const Call& call, int tile);
/// Fights whoever holds the tile and sends the reports. True when the attackers won.
bool Assault(Realm& realm, std::vector<Combatant> attackers, int tile, const std::string& reportType);
Combatant Enlist(Player& owner, const std::string& armyId);
void ReportFailure(Realm& realm, Player& player, const Timer& leg, const char* reason);
/// The "target" of a report.
Json TargetAt(Realm& realm, int tile);

/// The timers of the armies that stay in a village.
std::vector<Timer*> Garrison(Realm& realm, const Player& host);
/// Sends the army on an encampment or a spot home.
Timer& Evict(Realm& realm, int tile);

}  // namespace sandbox
