/*
 * Decides who may attack a tile and carries an attack through. RequireTarget checks a player's
 * request, while Assault checks the tile again, gathers the defenders, fights, and applies the
 * outcome to both sides. The order in Assault matters: losses come before loot, because surviving
 * troops set how much can be carried, and loot and reports come before the tile changes, because
 * both read what stood there. An army away from home is known by its id in its owner's marching
 * troops, and an empty id stands for the troops at home.
 */
#include "rules/economy/heroes.h"
#include "rules/economy/troops.h"
#include "rules/economy/wallet.h"
#include "rules/events/events.h"
#include "rules/sea/map.h"
#include "rules/sea/marches.h"
#include "rules/war/records.h"

namespace sandbox {
namespace {

/// Why the tile cannot be attacked by this player now, as a report names it; null when it can.
const char* Obstacle(Realm& realm, const Player& attacker, int tile) {
    const Player* owner = OwnerAt(realm, tile);
    // Without an owner there is something to fight only where an NPC stands; open water and
    // unoccupied spots give "no_target".
    if (!owner) {
        return KindAt(realm, tile) == SiteKind::Npc ? nullptr : "no_target";
    }
    if (AreAllies(attacker, *owner)) {
        return "occupied_by_ally";
    }
    // A shield covers the village itself, not the owner's armies on other tiles.
    return tile == owner->tile && HasShield(realm, *owner) ? "target_shielded" : nullptr;
}

const Json& NpcAt(const Realm& realm, int tile) {
    const Site& site = realm.world.sites.at(tile);
    return realm.design.Npc(site.code, site.level);
}

std::vector<Combatant> Defenders(Realm& realm, int tile) {
    Player* owner = OwnerAt(realm, tile);
    if (!owner) {
        return {{.troops = NpcAt(realm, tile).at("troops_json")}};
    }
    // The owner may not have been brought up to date for a while, and both the battle and the
    // plunder should meet current troops and resources.
    CatchUp(realm, *owner);
    if (tile != owner->tile) {
        return {Enlist(*owner, realm.world.sites.at(tile).army_id)};
    }
    // The empty army id marks the home troops, and TakeLosses relies on it to take the dead from
    // `alive`.
    std::vector<Combatant> defenders = {{owner, "", owner->troops.alive, IsLeaderAtHome(*owner)}};
    for (const Timer* guest : Garrison(realm, *owner)) {
        defenders.push_back(Enlist(realm.PlayerById(guest->owner), guest->kwargs.at("army_id")));
    }
    return defenders;
}

void TakeLosses(const std::vector<Combatant>& side) {
    for (const Combatant& army : side) {
        // NPC defenders have no player, and nothing of theirs is kept between battles.
        if (army.player) {
            Troops& troops = army.player->troops;
            Add(army.army_id.empty() ? troops.alive : troops.marching.at(army.army_id).troops, army.lost, -1);
            Add(troops.injured, army.injured);
        }
    }
}

/// An equal share of each resource, from what the vault does not hold.
Json Plunder(Realm& realm, Player& victim, const Combatant& army) {
    // Loads are those of the survivors, as TakeLosses has run by now. A load of 1000 gives a share
    // of 250 for each resource; of 300 held with 200 protected, 100 is taken. What one resource
    // cannot fill is not made up from another. Each further army finds what the one before it
    // left.
    const std::span plundered = std::span(RESOURCES).first(4);
    const double share = SumOverUnits(realm, army.player->troops.marching.at(army.army_id).troops, "load") / 4;
    Amounts loot;
    for (const char* resource : plundered) {
        loot[resource] =
            std::floor(std::clamp(victim.resources[resource] - victim.protected_resources[resource], 0.0, share));
    }
    Add(victim.resources, loot, -1);
    return {{"Resources", loot}};
}

void LeaveLair(Realm& realm, int tile) {
    constexpr int LAIR_AMOUNT = 100;
    constexpr int LEVELS_PER_LAIR = 4;

    Site& site = realm.world.sites.at(tile);
    // The right side is built in full before it replaces the site, so it still reads the beaten
    // NPC's code and level. Levels 1 to 3 give lair 1, levels 4 to 7 lair 2.
    site = {SiteKind::Spot, "Resource4", 1, LAIR_AMOUNT,
            fmt::format("LAIR_{}_{}", site.code, 1 + site.level / LEVELS_PER_LAIR)};
    realm.PushToAll(realm.Update("NPC_DEFEATED", {{"tile_id", tile}, {"lair", TileRecord(realm, tile)}}));
    // The lair now fills the tile, so the new NPC settles on another one nearby.
    Respawn(realm, SiteKind::Npc, tile);
}

void Reward(Realm& realm, std::vector<Combatant>& winners, int tile) {
    for (Combatant& army : winners) {
        if (const SiteKind kind = KindAt(realm, tile); kind == SiteKind::Npc) {
            const Json& npc = NpcAt(realm, tile);
            // The first army is the one that leads the attack and gets the main chest; those that
            // joined get the members' chest.
            army.loots = OpenChest(realm, npc.at(&army == &winners[0] ? "chest_id" : "rally_member_chest_id"));
            NoteNpcBeaten(*army.player, npc.at("level"));
            // Quests on beaten NPCs read the level noted just before.
            JudgeQuests(realm, *army.player);
        } else if (kind == SiteKind::Village) {
            army.loots = Plunder(realm, *OwnerAt(realm, tile), army);
        }
        Grant(realm, *army.player, army.loots);  // the client claims it with the report
    }
}

void Report(Realm& realm, const Battle& battle, const std::string& type, const Json& target) {
    // A battle that was fought counts as a success; its winners say who won.
    const Player* mainAttacker = battle.attackers.at(0).player;
    // Every player on either side gets a report of their own, garrison guests included; NPC
    // defenders have nobody to tell.
    for (const bool attacking : {true, false}) {
        for (const Combatant& army : attacking ? battle.attackers : battle.defenders) {
            if (army.player) {
                realm.Push(*army.player,
                           FileReport(realm, *army.player, type, "success", target, battle.Info(), mainAttacker));
            }
        }
    }
}

void FileFailure(Realm& realm, Player& player, const std::string& type, int tile, const char* reason) {
    const Json info = {{"reason", reason}, {"attackers", {{{"user_id", player.id}, {"user_name", player.name}}}}};
    realm.Push(player, FileReport(realm, player, type, "failed", TargetAt(realm, tile), info));
}

}  // namespace

// Throws when the tile cannot be attacked, and returns the NPC's design row, or null for a
// player's village or army. NPC levels open one by one: with 3 as the highest beaten, level 4 is
// allowed and level 5 refused.
const Json* RequireTarget(const Call& call, int tile) {
    if (const char* obstacle = Obstacle(call.realm, call.player, tile)) {
        throw Refusal(obstacle);
    }
    if (KindAt(call.realm, tile) != SiteKind::Npc) {
        return nullptr;
    }
    const Json& npc = NpcAt(call.realm, tile);
    Require(npc.at("level") <= HighestNpcBeaten(call.player) + 1, "Beat the level before it first");
    return &npc;
}

// The army stays in its owner's marching troops and must be there, or at() throws. The id kept in
// the result is how TakeLosses and Plunder find it again.
Combatant Enlist(Player& owner, const std::string& armyId) {
    const Army& army = owner.troops.marching.at(armyId);
    return {&owner, armyId, army.troops, army.with_hero};
}

// An owned tile is described by its owner even if it is a gathering spot; an unowned site by its
// code and level; open water has no details.
Json TargetAt(Realm& realm, int tile) {
    Json details = Json::object();
    if (const Player* owner = OwnerAt(realm, tile)) {
        details = {{"user_name", owner->name}, {"level", BuildingLevelOf(*owner, "BLDTOWNHALL")}};
    } else if (realm.world.sites.contains(tile)) {
        details = {{"code", realm.world.sites.at(tile).code}, {"level", realm.world.sites.at(tile).level}};
    }
    return {{"maptile_id", tile}, {"wio_type", KindAt(realm, tile)}, {"details", details}};
}

void ReportFailure(Realm& realm, Player& player, const Timer& leg, const char* reason) {
    FileFailure(realm, player, leg.name, leg.kwargs.at("dest_tile_id"), reason);
}

bool Assault(Realm& realm, std::vector<Combatant> attackers, int tile, const std::string& reportType) {
    // Indexed by the number of the SiteKind, so the order here must match that enum.
    static constexpr std::array PLACES = {"LOC_SEA", "LOC_HOME", "LOC_NPC", "LOC_CAMP", "LOC_RSS"};

    // Things may have changed since the attack was ordered. The first army alone is judged, but
    // each one that came along gets the failure report.
    if (const char* obstacle = Obstacle(realm, *attackers.at(0).player, tile)) {
        for (const Combatant& army : attackers) {
            FileFailure(realm, *army.player, reportType, tile, obstacle);
        }
        return false;
    }

    const SiteKind kind = KindAt(realm, tile);
    Battle battle = {std::move(attackers), Defenders(realm, tile)};
    battle.Fight(realm, PLACES.at(static_cast<size_t>(kind)));
    // Before Reward, which measures plunder by the troops still alive.
    TakeLosses(battle.attackers);
    TakeLosses(battle.defenders);
    if (battle.attackersWon) {
        Reward(realm, battle.attackers, tile);
    }
    // Before the site is changed below, so that the report names what was attacked.
    Report(realm, battle, reportType, TargetAt(realm, tile));

    // A beaten village stays where it is, and the state sent is the defender's view. A beaten NPC
    // becomes a lair, and an army on any other tile is driven off.
    if (kind == SiteKind::Village) {
        realm.PushToAll(realm.Update(
            "VILLAGE_POST_DEFENSE_STATE_UPDATE",
            {{"user_id", OwnerAt(realm, tile)->id}, {"state", battle.attackersWon ? "defeat" : "victory"}}));
    } else if (battle.attackersWon && kind == SiteKind::Npc) {
        LeaveLair(realm, tile);
    } else if (battle.attackersWon) {
        Evict(realm, tile);
    }
    return battle.attackersWon;
}

}  // namespace sandbox
