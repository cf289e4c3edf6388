/*
 * Keeps the player's troops in separate tables, for the barracks, the wounded, the marches and the
 * troops fighting in the city, and moves counts between them. Changes come from server records,
 * battle reports, finished timers and city battles, and end in OnTroopsAmountChanged, which works
 * out totals, upkeep and power anew and then announces them. The two capacities follow the
 * buildings instead. GameDataLoaded starts the listening and Reset ends it, so a subscription
 * added to one needs its counterpart in the other.
 */
#include "model/economy/troops/troops_manager.h"

#include <algorithm>
#include <compare>
#include <tuple>

#include "model/city/buildings_manager.h"
#include "model/city/city_raiders.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/action_type.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/city_messages.h"

namespace tidecrown {

namespace {

void AddCounts(TroopTable& table, const TroopTable& troops) {
    for (const auto& [code, count] : troops) {
        table[code] += count;
    }
}

// Nothing stops at zero: 5 less 8 stays in the table as -3, and a count of 0 keeps its entry.
void SubtractCounts(TroopTable& table, const TroopTable& troops) {
    for (const auto& [code, count] : troops) {
        table[code] -= count;
    }
}

// Gives -1, 0 or 1: for "less" this is 0 - 1. Taking strong_ordering means that tuples with a
// floating-point member would not compile.
int Sign(std::strong_ordering order) {
    return (order > 0) - (order < 0);
}

/// Subtracts only from the units that the table has.
TroopTable Without(TroopTable table, const TroopTable& troops) {
    // {a: 5, b: 2} without {a: 3, c: 4} gives {a: 2, b: 2}; c is not added. Counts can reach 0 or
    // below and stay.
    for (auto& [code, count] : table) {
        count -= troops.ValueOr(code);
    }
    return table;
}

int TotalCapacity(BuildingId code, BuildingsOtherAtrributes attribute) {
    int capacity = 0;
    for (const auto& [slot, building] : Game().buildings->availableBuildings) {
        if (building->building_code != code) {
            continue;
        }
        // A level that the design data lacks adds nothing, but the building code itself must be
        // known there. Barracks of 100 and 150 give 250.
        if (const auto level = Design().buildingData->GetBuildingData(code)->GetLevel(building->level)) {
            capacity += level->GetAtribute<int>(attribute);
        }
    }
    return capacity;
}

}  // namespace

void TroopsManager::Init() {
    RecalculateMaxTrainCapacity();
    RecalculateMaxHospitalCapacity();
}

void TroopsManager::GameDataLoaded() {
    Game().buildings->SubscribeToBuildingUpdates(this, &TroopsManager::OnBuildingEvent);
    Game().timers->SubscribeToTimerComplete(this, &TroopsManager::OnTimerComplete);
    Game().cityRaiders->OnCityNpcBattleStart.Add(this, &TroopsManager::NpcBattleStart);
    Game().cityRaiders->OnCityNpcBattleEnd.Add(this, &TroopsManager::NpcBattleEnd);
}

void TroopsManager::Reset() {
    Game().buildings->UnsubscribeFromBuildingUpdates(this, &TroopsManager::OnBuildingEvent);
    Game().timers->UnsubscribeFromTimerComplete(this, &TroopsManager::OnTimerComplete);
    Game().cityRaiders->OnCityNpcBattleStart.RemoveAll(this);
    Game().cityRaiders->OnCityNpcBattleEnd.RemoveAll(this);
}

void TroopsManager::SetBasePower(int power) {
    _basePower = power;
    SendTroopsEvent();
}

const ResourceAmounts& TroopsManager::Upkeep(float deltaTime) {
    // _upkeep counts per hour and deltaTime is in seconds: 7200 an hour over 0.5 seconds gives 1.
    // The next call overwrites the returned table, so read it at once.
    _upkeepDict.at(UPKEEP_RSS) = static_cast<float>(_upkeep) * deltaTime / RSS::SECONDS_IN_HOUR;
    return _upkeepDict;
}

void TroopsManager::RecalculateMaxTrainCapacity() {
    _maxTrainingCapacity = TotalCapacity(BuildingId::BLDBARRACKS, BuildingsOtherAtrributes::TRAINCAPACITY);
}

void TroopsManager::RecalculateMaxHospitalCapacity() {
    _maxHospitalCapacity = TotalCapacity(BuildingId::BLDHOSPITAL, BuildingsOtherAtrributes::HOSPITALCAPACITY);
}

TroopTable TroopsManager::TroopsInjuredDict() const {
    // The wounded stay in _troopsInjured until their timer ends, so those under treatment are
    // taken off here: 10 wounded with timers for 4 and 3 leave 3 waiting.
    TroopTable waiting = _troopsInjured;
    for (const auto& timer : Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::troops_heal})) {
        waiting = Without(std::move(waiting), timer->Troops());
    }
    return waiting;
}

const MarchingTroops* TroopsManager::GetMarchingTroopsByArmyId(std::string_view armyId) const {
    return _troopsMarching.Find(armyId);
}

const TroopTable* TroopsManager::GetArmyById(std::string_view armyId) const {
    const MarchingTroops* army = GetMarchingTroopsByArmyId(armyId);
    return army ? &army->troops.alive : nullptr;
}

int TroopsManager::GetArmyNumberById(std::string_view armyId) const {
    const TroopTable* army = GetArmyById(armyId);
    return army ? CountTroops(*army) : 0;
}

int TroopsManager::GetMarchTroopById(std::string_view armyId, std::string_view code) const {
    const TroopTable* army = GetArmyById(armyId);
    return army ? army->ValueOr(code) : 0;
}

void TroopsManager::AddCapturedHero(int heroId) {
    if (std::ranges::count(_capturedHeroes, heroId) == 0) {
        _capturedHeroes.push_back(heroId);
    }
}

void TroopsManager::RemoveCapturedHero(int heroId) {
    std::erase(_capturedHeroes, heroId);
}

void TroopsManager::AddCapturedHeroes(const std::vector<int>& heroIds) {
    std::ranges::for_each(heroIds, [this](int heroId) { AddCapturedHero(heroId); });
}

void TroopsManager::RemoveCapturedHeroes(const std::vector<int>& heroIds) {
    // Goes through a copy, because RemoveCapturedHero would pull the elements from under the loop
    // if heroIds were _capturedHeroes itself.
    std::ranges::for_each(std::vector(heroIds), [this](int heroId) { RemoveCapturedHero(heroId); });
}

bool TroopsManager::IsTroopUnlocked(const UnitData& troop) {
    // A unit without requirements is unlocked, as all_of is true for an empty list; a level equal
    // to the required one is enough.
    return std::ranges::all_of(troop.dependenciesDict, [](const auto& requirement) {
        return Game().research->GetResearchLevel(requirement.first) >= requirement.second;
    });
}

int TroopsManager::CompareUnits(const UnitData& a, const UnitData& b) {
    // false sorts before true, so unlocked units come first: an unlocked unit of tier 4 against a
    // locked one of tier 1 gives -1. Then the lower tier and the lower SortPriority lead.
    return Sign(std::tuple(!IsTroopUnlocked(a), a.tier, a.SortPriority()) <=>
                std::tuple(!IsTroopUnlocked(b), b.tier, b.SortPriority()));
}

// With both unlocked, a of tier 3 and b of tier 1, the tuples begin (false, 1) and (false, 3), so
// the result is -1 and a leads.
int TroopsManager::CompareMarchUnits(const UnitData& a, const UnitData& b) {
    // The tier and the kind change sides: the higher comes first.
    return Sign(std::tuple(!IsTroopUnlocked(a), b.tier, a.SortPriority(), b.UnitType()) <=>
                std::tuple(!IsTroopUnlocked(b), a.tier, b.SortPriority(), a.UnitType()));
}

void TroopsManager::UpdateTroops(const std::optional<TroopsResponse>& record) {
    if (record) {
        InitTroopsInBarracks(record->alive);
        _troopsInjured = record->injured;
        _troopsMarching = record->marching;
    }
    OnTroopsAmountChanged();
}

/// To the server, troops that fight in the city are at home.
void TroopsManager::InitTroopsInBarracks(const TroopTable& alive) {
    // With 100 alive and 30 in a city battle, 70 are kept here; ReleaseDisabledTroops adds the 30
    // back later, so leaving them in would count them twice.
    _troopsInBarracks = Without(alive, _troopsInCityAttack);
    _troopsInBarracks.EraseIf([](const std::string&, int count) { return count <= 0; });
}

void TroopsManager::PopulateMarchingTroops(Armies armies) {
    _troopsMarching = std::move(armies);
    OnTroopsAmountChanged();
}

void TroopsManager::AddTroops(const TroopTable& troops, const std::string& timerId) {
    AddCounts(_troopsInBarracks, troops);
    SendTroopsTrackEvent(troops, ActionType::Trained, timerId, {});
    OnTroopsAmountChanged();
}

void TroopsManager::Heal(const TroopTable& troops, const std::string& timerId) {
    // When a timer leads here, it is off the list already, so TroopsInjuredDict gives the same as
    // before: 10 less 4 in treatment, then 6 less none.
    SubtractCounts(_troopsInjured, troops);
    AddCounts(_troopsInBarracks, troops);
    SendTroopsTrackEvent(troops, ActionType::Healed, timerId, {});
    OnTroopsAmountChanged();
}

void TroopsManager::UpdateFromReport(const std::string& armyId, bool isAttacker,
                                     const std::optional<TroopTable>& lostTroops,
                                     const std::optional<TroopTable>& injuredTroops) {
    const TroopTable lost = lostTroops.value_or(TroopTable{});
    const TroopTable injured = injuredTroops.value_or(TroopTable{});
    if (!isAttacker) {
        ApplyLosses(armyId, lost, injured);
    }
    if (injuredTroops) {
        SendTroopsTrackEvent(injured, ActionType::Wounded, {}, armyId);
    }
    // With an injured table, an empty lost table means no event for the killed; without one, a
    // lost table is reported even when empty.
    if (injuredTroops ? !lost.empty() : lostTroops.has_value()) {
        // The lost include the wounded: 10 lost with 4 wounded are 6 killed.
        SendTroopsTrackEvent(Without(lost, injured), ActionType::Killed, {}, armyId);
    }
}

void TroopsManager::UpdateFromReport(const std::optional<TroopTable>& lostTroops,
                                     const std::optional<TroopTable>& injuredTroops) {
    UpdateFromReport({}, false, lostTroops, injuredTroops);
}

void TroopsManager::ApplyLosses(const std::string& armyId, const TroopTable& lost, const TroopTable& injured) {
    // An empty id means the troops at home. The full loss is taken off, wounded included, and the
    // wounded then go to _troopsInjured; for an unknown army only that second step happens.
    if (armyId.empty()) {
        SubtractCounts(_troopsInBarracks, lost);
    } else if (MarchingTroops* army = _troopsMarching.Find(armyId)) {
        SubtractCounts(army->troops.alive, lost);
    }
    AddCounts(_troopsInjured, injured);
    OnTroopsAmountChanged();
}

void TroopsManager::DisableBarracksTroops(const TroopTable& troops) {
    // The troops move to a table that OnTroopsAmountChanged does not read, so they count for
    // neither power nor upkeep while they fight.
    AddCounts(_troopsInCityAttack, troops);
    SubtractCounts(_troopsInBarracks, troops);
    OnTroopsAmountChanged();
}

void TroopsManager::ReleaseDisabledTroops(const TroopTable& troops) {
    SubtractCounts(_troopsInCityAttack, troops);
    AddCounts(_troopsInBarracks, troops);
    OnTroopsAmountChanged();
}

void TroopsManager::TakeBackTroops(const TroopTable& troops) {
    // Unlike AddTroops this sends no tracking event, and it leaves _troopsMarching alone.
    AddCounts(_troopsInBarracks, troops);
    OnTroopsAmountChanged();
}

void TroopsManager::OnTroopsAmountChanged() {
    _unitsInBarracksTotal = 0;
    _trapsInBarracksTotal = 0;
    for (const auto& [code, count] : _troopsInBarracks) {
        // A code without design data counts in neither total, but still goes into the table for
        // upkeep and power below.
        if (const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code)) {
            (unit->UnitType() == UnitType::TRAP ? _trapsInBarracksTotal : _unitsInBarracksTotal) += count;
        }
    }
    // A copy, so that adding the marches leaves the barracks table alone. The wounded are not in
    // it.
    MarchingTroopsInfo active{_troopsInBarracks};
    for (const auto& [armyId, army] : _troopsMarching) {
        AddCounts(active.alive, army.troops.alive);
    }
    _upkeep = active.GetUpkeep();
    _power = active.GetPower();
    SendTroopsEvent();
}

std::vector<std::string> TroopsManager::GetUsedDesignDatIds(std::type_identity<UnitData>) const {
    // Merged for the keys alone: a unit both at home and marching is named once, and the counts
    // play no part.
    TroopTable all = _troopsInBarracks;
    AddCounts(all, _troopsInjured);
    for (const auto& [armyId, army] : _troopsMarching) {
        AddCounts(all, army.troops.alive);
    }
    return all.Keys();
}

void TroopsManager::OnBuildingEvent(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event) {
    // A demolition passes at any stage, other actions only when finished. The capacity is then
    // summed anew, not adjusted, so a repeated event changes nothing.
    if (action != BuildAction::Deconstruct && !BuildingsManager::ConstructorOrUpdateFinised(action, event)) {
        return;
    }
    if (building->building_code == BuildingId::BLDHOSPITAL) {
        RecalculateMaxHospitalCapacity();
    } else if (building->building_code == BuildingId::BLDBARRACKS) {
        RecalculateMaxTrainCapacity();
    }
}

void TroopsManager::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() == TimerType::troops_train) {
        AddTroops(timer->Troops(), timer->TimerId());
    } else if (timer->timerType() == TimerType::troops_heal) {
        Heal(timer->Troops(), timer->TimerId());
    }
}

void TroopsManager::NpcBattleStart(const NPCCityAttackRequestData& request, const NPCCityAttackResponseData&) {
    DisableBarracksTroops(request.troops);
}

void TroopsManager::NpcBattleEnd(const NPCCityAttackRequestData& request, const NPCCityAttackResponseData&) {
    ReleaseDisabledTroops(request.troops);
}

}  // namespace tidecrown
