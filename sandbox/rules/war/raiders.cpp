/*
 * Puts raiders around a player's city and lets the player fight them. Spawn fills the slots for a
 * new player, and Attack fights one raider with a Battle, applies the losses and files a report. A
 * win leads to Defeat, which removes the raider and starts the respawn timer unless it is already
 * running. When that timer ends, Respawn fills the slots afresh and sends the new list.
 */
#include "rules/war/raiders.h"

#include <algorithm>

#include "rules/economy/heroes.h"
#include "rules/economy/troops.h"
#include "rules/economy/village.h"
#include "rules/economy/wallet.h"
#include "rules/events/events.h"
#include "rules/war/battle.h"
#include "rules/war/records.h"

namespace sandbox {
namespace {

constexpr int BATTLE_SLOTS = 3;
constexpr int TARGET_IS_NPC = 2;
constexpr const char* SPAWN_TIMER = "_raiders";

/// Slot n holds the raider of the n-th captain, at level n + 1. The raiders of level 0 are the tutorial's.
void Spawn(Realm& realm, Player& player) {
    player.raiders.clear();
    for (const Json& npc : realm.design.Row("npcs", "npc_info")) {
        // The slot is the number of raiders found so far, so the rows' order matters. For rows A1,
        // A2, B1, B2, C3 it takes A1, skips A2 because A is used and B1 because level 2 is wanted,
        // then takes B2 and C3.
        const int slot = static_cast<int>(player.raiders.size());
        const std::string code = npc.at("code");
        if (slot < BATTLE_SLOTS && npc.at("level") == slot + 1 &&
            std::ranges::find(player.raiders, code, &Raider::code) == player.raiders.end()) {
            player.raiders.push_back({slot, code, slot + 1});
        }
    }
}

void Respawn(Realm& realm, Player& player, const Timer&) {
    // No new timer is started here, so after this return the slots stay as they are until a later
    // win starts one.
    if (!player.tutorial.raiders_allowed) {
        return;
    }
    Spawn(realm, player);
    realm.Push(player, realm.Update("NPC_SPAWN", ListRaiders(player)));
}

void Defeat(Realm& realm, Player& player, const Raider& raider) {
    std::erase_if(player.raiders, [&](const Raider& one) { return one.slot == raider.slot; });
    NoteNpcBeaten(player, raider.level);
    JudgeQuests(realm, player);
    // A second win while the timer runs does not put off the respawn, which replaces the raiders
    // still standing as well.
    if (realm.TimersOf(player, SPAWN_TIMER).empty()) {
        realm.StartTimer(player, SPAWN_TIMER, realm.design.CityVariable("citynpcspawningperiod"), Json::object());
    }
}

Json Attack(const Call& call) {
    Realm& realm = call.realm;
    Player& player = call.player;
    const auto found = std::ranges::find(player.raiders, call.Number("city_slot"), &Raider::slot);
    Require(found != player.raiders.end(), "Nobody stands there");
    Require(!call.Flag("with_hero") || IsLeaderAtHome(player), "The hero is away");
    // A copy, because Defeat erases the raider from the list while the report and the answer still
    // need it.
    const Raider raider = *found;
    const Json& npc = realm.design.Npc(raider.code, raider.level);

    Battle battle = {.attackers = {{&player, "", ChosenTroops(call, &player.troops.alive), call.Flag("with_hero")}},
                     .defenders = {{.troops = npc.at("troops_json")}}};
    // Energy is spent whether the fight is won or lost.
    SpendEnergy(player, npc.at("solo_cost"));
    battle.Fight(realm, "LOC_NPC");

    Combatant& army = battle.attackers[0];
    // The lost include the injured: with 50 lost and 20 of them injured, the living fall by 50,
    // the injured rise by 20 and 30 are gone.
    Add(player.troops.alive, army.lost, -1);
    Add(player.troops.injured, army.injured);
    if (battle.attackersWon) {
        // The loots must be set before Info is called, or the report would show none.
        army.loots = OpenChest(realm, npc.at("chest_id"));
        Grant(realm, player, army.loots);
        Defeat(realm, player, raider);
    }

    const Json target = {{"maptile_id", player.tile},
                         {"wio_type", TARGET_IS_NPC},
                         {"details", {{"code", raider.code}, {"level", raider.level}, {"city_slot", raider.slot}}}};
    // A fight in the city is reported as the city's, with no march kind.
    player.notifications.push_back(FileReport(realm, player, "village", "success", target, battle.Info()));

    // Looked up after Defeat, so a win that has just started the timer is already counted. Zero
    // means that no respawn is due.
    const std::vector<Timer*> spawn = realm.TimersOf(player, SPAWN_TIMER);
    return {{"level", raider.level},
            {"code", raider.code},
            {"won", battle.attackersWon},
            {"next_npc_spawn", spawn.empty() ? 0 : spawn[0]->eta - realm.Now()},
            {"current_energy", player.energy}};
}

}  // namespace

Json ListRaiders(const Player& player) {
    Json raiders = Json::array();
    for (const Raider& raider : player.raiders) {
        raiders.push_back({{"slot_id", raider.slot}, {"level", raider.level}, {"type", raider.code}});
    }
    return {{"npcs", raiders}};
}

Rules RaiderRules() {
    return {
        .endpoints = {{"/marches/attack_npc", Attack},
                      {"/village/get_npcs", [](const Call& call) { return ListRaiders(call.player); }}},
        .finishers = {{SPAWN_TIMER, Respawn}},
        .onNewPlayer = Spawn,
    };
}

}  // namespace sandbox
