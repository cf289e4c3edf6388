/*
 * Keeps the player's buildings by slot and the list of running jobs, and reports changes to the
 * listeners of updateDelegate and to the city's scene. A timed job enters through
 * OnUpgradeTimerStarted, which lists the timer's own object; OnCompleteUpgrading raises that
 * object's level and puts it on the slot, while OnCancelUpgrading drops it. The instant methods
 * change the slot without a job. The order of state change, event and scene call differs between
 * methods, and listeners can see the difference.
 */
#include "model/city/buildings_manager.h"

#include <algorithm>

#include "base/log.h"
#include "model/city/city_scene_listener.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/game/game_manager.h"
#include "model/network/messages/player_records.h"

namespace tidecrown {
namespace {

using BuildingRef = BuildingsManager::BuildingRef;

// Does nothing while no city scene is loaded, so the model's own state must not depend on this
// call having had an effect.
template <class Method, class... Args>
void TellCity(Method method, const Args&... args) {
    if (const auto city = CitySceneListener::Current()) {
        (city.Get()->*method)(args...);
    }
}

// Takes the level being reached, not the one left: 1 is a construction, 2 and up an upgrade. Start
// and cancel pass nextLevel(), the end passes the level after LevelUp, so a job begun at level 0
// is Construct throughout.
BuildAction ActionToReach(int level) {
    return level < 2 ? BuildAction::Construct : BuildAction::Upgrade;
}

/// Warns of a building that this client has no design or no place for.
bool CanStand(const std::string& code, int slot) {
    const auto city = CitySceneListener::Current();
    if (Design().buildingData->buildings.contains(code) && slot >= 0 && (!city || city->GetSlot(slot))) {
        return true;
    }
    base::Log::Warning("[BuildingsManager] Skipping building {} on slot {}", code, slot);
    return false;
}

/// The two codes that stand for no building.
bool IsPlaceholder(const std::string& code) {
    const std::optional<BuildingId> id = base::ParseEnum<BuildingId>(code);
    // Rests on the order of the enum: the placeholders have to stay its lowest values, up to
    // BLDNOTAVAILABLE. A code that does not parse is no placeholder and goes on to the warning in
    // CanStand.
    return id && *id <= BuildingId::BLDNOTAVAILABLE;
}

template <class Predicate>
BuildingRef FirstOf(const BuildingsManager::BuildingList& buildings, Predicate matches) {
    const auto found = std::ranges::find_if(buildings, matches);
    return found == buildings.end() ? nullptr : *found;
}

BuildingRef FirstFromLevel(const BuildingsManager::BuildingList& buildings, int level) {
    return FirstOf(buildings, [level](const BuildingRef& building) { return building->level >= level; });
}

}  // namespace

void BuildingsManager::Init(const std::vector<UserBuildingInfo>& buildings) {
    availableBuildings.clear();
    for (const UserBuildingInfo& record : buildings) {
        // Placeholders and repeated slots are tested first and so pass without a warning. CanStand
        // must come before the table lookup below, as it proves that the code is in the table.
        if (IsPlaceholder(record.code) || availableBuildings.contains(record.slot_id) ||
            !CanStand(record.code, record.slot_id)) {
            continue;
        }
        const base::Ref<BuildingData> data = Design().buildingData->GetBuildingData(record.code);
        // What stands is counted level by level, so that a level out of range would count to the billions.
        if (record.level < 0 || record.level > std::ssize(data->levels)) {
            base::Log::Warning("The building on slot {} refused: level ({}, where the table has 0 to {}) out of range",
                               record.slot_id, record.level, data->levels.size());
            // Refused before the slot is filled, so a later record for the same slot can still
            // take it. With 25 rows in the table, levels 0 and 25 pass, -1 and 26 do not.
            continue;
        }
        const BuildingId code = data->GetBuildingId();
        const auto building = base::Make<BuildingInfo>(code, record.slot_id, record.level);
        availableBuildings[record.slot_id] = building;
        TellCity(&CitySceneListener::Build, building, BuildAction::AlreadyBuilt, true);
    }
    TellCity(&CitySceneListener::BuildUnlockablePresets);
}

void BuildingsManager::GameDataLoaded() {
    TellCity(&CitySceneListener::GameDataLoaded);
}

void BuildingsManager::Reset() {
    TellCity(&CitySceneListener::Reset);
}

bool BuildingsManager::ConstructorOrUpdateFinised(BuildAction action, BuildEvent event) {
    return (action == BuildAction::Construct || action == BuildAction::Upgrade) &&
           (event == BuildEvent::End || event == BuildEvent::Instant);
}

bool BuildingsManager::HasBuildingAtSlot(BuildingId code, int slot) const {
    const BuildingRef building = GetBuildingAtSlot(slot);
    return building && building->building_code == code;
}

BuildingsManager::BuildingList BuildingsManager::GetAllBuildingsOfId(BuildingId code) const {
    BuildingList found;
    for (const auto& [slot, building] : availableBuildings) {
        if (building->building_code == code) {
            found.push_back(building);
        }
    }
    return found;
}

BuildingsManager::BuildingList BuildingsManager::GetBuildingsOfId(std::string_view code) const {
    for (const auto& [slot, building] : availableBuildings) {
        // The text is compared with the names of buildings that stand, not parsed; the first match
        // gives the id for the full search, and an unknown code gives an empty list.
        if (building->codeName() == code) {
            return GetAllBuildingsOfId(building->building_code);
        }
    }
    return {};
}

BuildingRef BuildingsManager::GetBuildingWithLevelOrAbove(BuildingId code, int level) const {
    return FirstFromLevel(GetBuildingsOfId(code), level);
}

BuildingRef BuildingsManager::GetBuildingWithLevelOrAbove(std::string_view code, int level) const {
    return FirstFromLevel(GetBuildingsOfId(code), level);
}

bool BuildingsManager::HasBuildingWithLevelOrAbove(BuildingId code, int level) const {
    return static_cast<bool>(GetBuildingWithLevelOrAbove(code, level));
}

bool BuildingsManager::HasBuildingWithLevelOrAbove(std::string_view code, int level) const {
    return static_cast<bool>(GetBuildingWithLevelOrAbove(code, level));
}

BuildingRef BuildingsManager::GetBuildingMaxLevelOfId(BuildingId code) const {
    const BuildingList buildings = GetAllBuildingsOfId(code);
    // The maximum of an empty range is undefined, hence the test.
    return buildings.empty() ? nullptr : std::ranges::max(buildings, {}, &BuildingInfo::level);
}

BuildingRef BuildingsManager::GetUniqueBuildingWithId(BuildingId code) const {
    const BuildingList buildings = GetAllBuildingsOfId(code);
    return buildings.empty() ? nullptr : buildings.front();
}

int BuildingsManager::GetTownHallLevel() const {
    const BuildingRef townHall = GetUniqueBuilding(BuildingId::BLDTOWNHALL);
    return townHall ? townHall->level : 0;
}

std::int64_t BuildingsManager::GetBuildingsPower() const {
    std::int64_t power = 0;
    for (const auto& [slot, building] : availableBuildings) {
        // Each level's row is added: with powers of 10, 20 and 30, a building of level 3 counts
        // 60. Level 0 counts nothing, nor does a level without a row.
        for (int level = 1; level <= building->level; ++level) {
            if (const auto row = Design().buildingData->GetBuildingLevel(building->building_code, level)) {
                power += row->power;
            }
        }
    }
    return power;
}

std::vector<BuildingId> BuildingsManager::GetUsedDesignDatIds(std::type_identity<BuildingData>) const {
    std::vector<BuildingId> used;
    for (const auto& [slot, building] : availableBuildings) {
        if (std::ranges::find(used, building->building_code) == used.end()) {
            used.push_back(building->building_code);
        }
    }
    return used;
}

base::Ref<Slot> BuildingsManager::GetFreeSlot(BuildingId code, const std::vector<int>& slotsToSkip) {
    return CitySceneListener::Current()->GetFreeSlot(code, slotsToSkip);
}

BuildingRef BuildingsManager::GetUpgradingBuildingAt(int slot) const {
    return FirstOf(upgradingBuildings, [slot](const BuildingRef& building) { return building->slot_id == slot; });
}

bool BuildingsManager::IsBuildingUpgrading(const BuildingRef& building) const {
    return std::ranges::find(upgradingBuildings, building) != upgradingBuildings.end();
}

void BuildingsManager::OnUpgradeTimerStarted(const BuildingRef& building) {
    // A job refused here is never listed, so the end or cancelling of its timer finds nothing of
    // it.
    if (CanStand(building->codeName(), building->slot_id)) {
        UpgradeBuilding(building);
    }
}

void BuildingsManager::UpgradeBuilding(BuildingRef building) {
    if (IsBuildingUpgrading(building)) {
        return;
    }
    upgradingBuildings.push_back(building);
    const BuildAction action = ActionToReach(building->nextLevel());
    TellCity(&CitySceneListener::Build, building, action, false);
    updateDelegate.Raise(building, action, BuildEvent::Start);
}

void BuildingsManager::OnCompleteUpgrading(int slot) {
    const BuildingRef building = GetUpgradingBuildingAt(slot);
    if (!building) {
        return;
    }
    // The job leaves the list and the new level stands on the slot before the event, so listeners
    // see the finished state. From level 4, the timer's object becomes 5 and replaces the one on
    // the slot. The scene hears last.
    std::erase(upgradingBuildings, building);
    building->LevelUp();
    SetBuildingOnSlot(building->slot_id, building);
    updateDelegate.Raise(building, ActionToReach(building->level), BuildEvent::End);
    TellCity(&CitySceneListener::OnCompleteUpgrading, building);
}

void BuildingsManager::OnCancelUpgrading(int slot) {
    const BuildingRef building = GetUpgradingBuildingAt(slot);
    if (!building) {
        return;
    }
    // The scene is told while the job is still listed, the listeners after it is gone. The level
    // was never raised, so nextLevel() gives the same action as at the start: Upgrade for a job
    // from level 3.
    TellCity(&CitySceneListener::OnUpgradeCanceled, building);
    std::erase(upgradingBuildings, building);
    updateDelegate.Raise(building, ActionToReach(building->nextLevel()), BuildEvent::Cancel);
}

void BuildingsManager::OnInstantUpgradeBuilding(BuildingRef building) {
    if (IsBuildingUpgrading(building)) {
        return;
    }
    building->LevelUp();
    const BuildAction action = ActionToReach(building->level);
    // Unlike at the timed end, the scene is told first: a new building is not yet in
    // availableBuildings when this call runs.
    TellCity(&CitySceneListener::Build, building, action, true);
    SetBuildingOnSlot(building->slot_id, building);
    updateDelegate.Raise(building, action, BuildEvent::Instant);
}

void BuildingsManager::InstantDeconstructBuilding(BuildingRef building) {
    if (!availableBuildings.contains(building->slot_id)) {
        return;
    }
    // The parameter is its own reference, so the object outlives the erase even when the caller
    // passed the map's entry, and its slot can still be read below.
    availableBuildings.erase(building->slot_id);
    updateDelegate.Raise(building, BuildAction::Deconstruct, BuildEvent::Instant);
    TellCity(&CitySceneListener::DeconstructBuilding, building->slot_id);
}

void BuildingsManager::SetBuildingOnSlot(int slot, const BuildingRef& building) {
    // An occupied slot is replaced under the given number; for a free one the building's own
    // slot_id decides. With slot 7 free and a slot_id of 3, the building goes to 3.
    availableBuildings[availableBuildings.contains(slot) ? slot : building->slot_id] = building;
}

}  // namespace tidecrown
