/*
 * Keeps the player's buildings by slot and answers questions about their levels and power. Init
 * fills the map from the player's records, and the queries go through it anew on each call, so
 * they follow level changes without a stored total to update.
 */
#include "city/buildings/buildings_manager.h"

#include <algorithm>

#include "designdata/design_data_manager.h"
#include "designdata/tables/buildings_data.h"
#include "designdata/types/enum_text.h"
#include "network/messages/player_records.h"

namespace tidecrown {

void BuildingsManager::Init(const std::vector<UserBuildingInfo>& buildings) {
    for (const UserBuildingInfo& building : buildings) {
        // A later record for the same slot replaces the earlier one; slots not named in the list
        // keep what they had.
        availableBuildings[building.slot_id] =
            base::Make<BuildingInfo>(ParseEnumText<BuildingId>(building.code), building.slot_id, building.level);
    }
    NotBuiltYet("BuildingsManager::Init: showing the buildings");
}

bool BuildingsManager::ConstructorOrUpdateFinised(BuildAction action, BuildEvent event) {
    return (action == BuildAction::Construct || action == BuildAction::Upgrade) &&
           (event == BuildEvent::End || event == BuildEvent::Instant);
}

bool BuildingsManager::HasBuildingWithLevelOrAbove(BuildingId code, int level) const {
    return std::ranges::any_of(availableBuildings, [&](const auto& entry) {
        // One building must meet the level by itself; levels of several are not added up.
        return entry.second->building_code == code && entry.second->level >= level;
    });
}

int BuildingsManager::GetTownHallLevel() const {
    for (const auto& [slot, building] : availableBuildings) {
        if (building->building_code == BuildingId::BLDTOWNHALL) {
            return building->level;
        }
    }
    return 0;
}

std::int64_t BuildingsManager::GetBuildingsPower() const {
    std::int64_t power = 0;
    for (const auto& [slot, building] : availableBuildings) {
        // Each level reached adds its own row: powers of 10, 15 and 20 make 45 at level 3. Levels
        // without a row add nothing.
        for (int level = 1; level <= building->level; ++level) {
            if (const auto row = Design().buildingData->GetBuildingLevel(building->building_code, level)) {
                power += row->power;
            }
        }
    }
    return power;
}

}  // namespace tidecrown
