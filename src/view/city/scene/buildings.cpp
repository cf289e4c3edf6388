/*
 * Answers two questions about a building from its design data: whether the player's resources
 * cover the next level, and how many levels it has.
 */
#include "view/city/scene/buildings.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {

bool Buildings::EnoughResourcesToUpgrade(const BuildingInfo& building) {
    const auto next = Design().buildingData->GetBuildingData(building.building_code)->GetLevel(building.nextLevel());
    // A missing next level ends the check here, before its resource requirements would be read.
    return next && !Game().resources->CalculateMissingRes(next->resource_requirements);
}

int Buildings::MaxLevel(const BuildingInfo& building) {
    return static_cast<int>(Design().buildingData->GetBuildingData(building.building_code)->levels.size());
}

}  // namespace tidecrown
