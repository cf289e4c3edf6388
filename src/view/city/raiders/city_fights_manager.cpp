/*
 * Keeps one battle object for each city slot that holds a raider and carries an attack from
 * request to result. New raider data replaces the whole set. An attack is counted when sent, shown
 * as a fight once the server answers, and closed when the fight ends or the request fails. Battle
 * reports for a slot under attack are held back until then, so that losses and loot do not show
 * before the fight has played out.
 */
#include "view/city/raiders/city_fights_manager.h"

#include "base/log.h"
#include "model/city/city_raiders.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/report_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/notifications/report_handler.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/battle_slot.h"
#include "view/city/raiders/npc_city_battle.h"
#include "view/rewards/rewards_animation_manager.h"

namespace tidecrown {
namespace {

/// Null for an id that the city has no slot for.
base::Ref<BattleSlot> SlotAt(int slotId) {
    // The id is an index into the city's list: with five slots, 0 to 4 are valid and 5 gives null.
    // A slot that has been destroyed gives null as well.
    const auto& slots = CityFightsManager::SlotsNPC();
    return slotId >= 0 && slotId < std::ssize(slots) ? slots[static_cast<size_t>(slotId)].Lock() : nullptr;
}

void ApplyReport(const base::Ref<ReportResponseData>& report) {
    ReportActionHandler::CreateReportNotification(report);
    // The notification is created in any case, but troops and loot need an attacker entry, and
    // only the first one is used.
    if (report->data.info.attackers.empty()) {
        return;
    }
    const PlayerInfoBattleReport& army = report->data.info.attackers.front();
    Game().troops->UpdateFromReport(army.lost_troops, army.injured_troops);
    const auto slot = SlotAt(report->data.target.details.city_slot);
    // Loot flies from the raider's place, so it is shown only for a victory on a slot that still
    // exists.
    if (slot && army.loots && report->IsBattleWinner()) {
        Game().rewardsAnimations->ShowRewardsWorldPosition(*army.loots, slot->npc->Position());
    }
}

}  // namespace

struct CityFightsManager::Attack {
    NPCCityAttackRequestData request;
    base::Weak<NPCCityBattle> battle;  // new raiders may replace it at any time
    AttackCallback onSuccess;
};

const std::vector<base::Weak<BattleSlot>>& CityFightsManager::SlotsNPC() {
    return CityController::Instance()->npcSlots;
}

void CityFightsManager::Init(const NPCCitySpawnAndGetResponse& data) {
    SpawnNPCs(data, false);
}

CityFightsManager::CityFightsManager() {
    Game().cityRaiders->OnSpawned.Add(this, &CityFightsManager::SpawnNPCs);
    Game().cityRaiders->OnReport.Add(this, &CityFightsManager::AddNotification);
}

// Undoes the constructor's subscriptions. The map is emptied before the battles are destroyed, and
// unlike RemoveCityNPC this does not call End on them.
void CityFightsManager::Reset() {
    Game().cityRaiders->OnSpawned.RemoveAll(this);
    Game().cityRaiders->OnReport.RemoveAll(this);
    for (const auto& [slotId, battle] : std::exchange(_cityBattles, {})) {
        battle->Destroy();
    }
}

void CityFightsManager::Update(float deltaTime) {
    // Removal would invalidate the iterator of a loop over the map itself; the copy also keeps a
    // removed battle alive until the loop is done.
    for (const auto& [slotId, battle] : std::map(_cityBattles)) {  // a battle that is won removes itself
        battle->Update(deltaTime);
    }
}

void CityFightsManager::OnEnable() {
    for (const auto& [slotId, battle] : _cityBattles) {
        battle->OnEnable();
    }
}

void CityFightsManager::OnDisable() {
    for (const auto& [slotId, battle] : _cityBattles) {
        battle->OnDisable();
    }
}

void CityFightsManager::SpawnNPCs(const NPCCitySpawnAndGetResponse& data, bool withAnimation) {
    ClearNPCs();
    // Raised once for the whole set, while the map is empty, so listeners find no raider in any
    // slot.
    OnNPCCityRemoved.Raise();
    for (const NPCCityPointInfo& point : data.npcs) {
        SpawnNPC(point, withAnimation);
    }
}

void CityFightsManager::SpawnNPC(const NPCCityPointInfo& point, bool withAnimation) {
    const auto slot = SlotAt(point.slot_id);
    if (!slot) {
        base::Log::Warning("[CityFightsManager] Skipping a raider on slot {}", point.slot_id);
        return;
    }
    // If the data names a slot twice, the later raider replaces the earlier one.
    RemoveCityNPC(point.slot_id);
    _cityBattles[point.slot_id] = base::Make<NPCCityBattle>(point, slot, withAnimation);
}

void CityFightsManager::RemoveCityNPC(int slotId) {
    // The entry leaves the map before End runs, so code called from there already finds the slot
    // empty and cannot remove the battle twice.
    if (const auto entry = _cityBattles.extract(slotId)) {
        entry.mapped()->End();
        entry.mapped()->Destroy();
    }
}

void CityFightsManager::ClearNPCs() {
    // Starts afresh from the map on each pass, because ending a battle may change it and would
    // break a running iterator.
    while (!_cityBattles.empty()) {
        RemoveCityNPC(_cityBattles.rbegin()->first);
    }
}

base::Ref<NPCCityBattle> CityFightsManager::BattleAt(int slotId) const {
    // The check comes first because at() throws for a missing key.
    return HasNPCAtSlot(slotId) ? _cityBattles.at(slotId) : nullptr;
}

base::Ref<NPCCityObject> CityFightsManager::GetNPCAtSlot(int slotId) const {
    return HasNPCAtSlot(slotId) ? BattleAt(slotId)->GetNPC() : nullptr;
}

void CityFightsManager::AttackNPC(int slotId, const TroopTable& troops, bool hero, AttackCallback onSuccess,
                                  base::Action<int> onFail) {
    const Attack attack = {
        {.city_slot = slotId, .troops = troops, .with_hero = hero}, BattleAt(slotId), std::move(onSuccess)};
    // Counted before sending, so a report that arrives ahead of the response is already held back.
    // Both outcomes must reach CloseAttack to balance it.
    ++_attacksUnderWay[slotId];
    Requests().NPCCityAttackAction(attack.request, Guarded([this, attack](const NPCCityAttackResponseData& response) {
                                       StartFight(attack, response);
                                   }),
                                   Guarded([this, slotId, onFail = std::move(onFail)](int code) {
                                       CloseAttack(slotId);
                                       base::CallIfSet(onFail, code);
                                   }));
}

void CityFightsManager::StartFight(const Attack& attack, const NPCCityAttackResponseData& response) {
    // The lock keeps the battle alive during End, which may finish an earlier won fight and remove
    // the raider; hence the weak reference is tested again below.
    if (const auto battle = attack.battle.Lock()) {
        battle->End();  // of an earlier attack on the same raider
    }
    if (attack.request.with_hero) {
        Game().heroes->HeroLeftCity();
    }
    Game().cityRaiders->OnCityNpcBattleStart.Raise(attack.request, response);
    if (attack.battle) {
        attack.battle->CreatePlayer();
        attack.battle->BattleResult(response.won, Guarded([this, attack, response] { FinishFight(attack, response); }));
    } else {
        // With the raider gone there is nothing to show, but the attack must still be closed and
        // its caller told.
        FinishFight(attack, response);
    }
}

void CityFightsManager::FinishFight(const Attack& attack, const NPCCityAttackResponseData& response) {
    const int slotId = attack.request.city_slot;
    CloseAttack(slotId);
    Game().cityRaiders->OnCityNpcBattleEnd.Raise(attack.request, response);
    // New raiders may have arrived during the fight, and the comparison keeps this victory from
    // removing a different one. If both sides are null, the removal finds no entry and does
    // nothing.
    if (response.won && attack.battle == BattleAt(slotId)) {
        RemoveCityNPC(slotId);
    }
    base::CallIfSet(attack.onSuccess, response);
}

void CityFightsManager::CloseAttack(int slotId) {
    --_attacksUnderWay[slotId];
    RegisterBattleResult(slotId);
}

void CityFightsManager::AddNotification(const base::Ref<ReportResponseData>& report) {
    const int slotId = report->data.target.details.city_slot;
    _battleResponses[slotId].push_back(report);
    // A slot that was never attacked starts at 0, so its report is applied at once. After one
    // attack is sent the count is 1, and the report waits for CloseAttack.
    if (_attacksUnderWay[slotId] == 0) {
        RegisterBattleResult(slotId);
    }
}

void CityFightsManager::RegisterBattleResult(int slotId) {
    // Takes the list out before applying it, so no report is applied twice and one added meanwhile
    // does not disturb the loop.
    for (const auto& report : std::exchange(_battleResponses[slotId], {})) {
        ApplyReport(report);
    }
}

}  // namespace tidecrown
