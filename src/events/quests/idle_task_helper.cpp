/*
 * Answers questions about the player's buildings for the idle queues. The building checks read the
 * live list of the buildings manager, and GetCapacity combines that with the design tables;
 * nothing is cached between calls.
 */
#include "events/quests/idle_task_helper.h"

#include "base/log.h"
#include "city/buildings/buildings_manager.h"
#include "core/game_manager.h"
#include "designdata/design_data_manager.h"
#include "designdata/tables/buildings_data.h"

namespace tidecrown {

void IdleTaskHelper::GoToTargetPosition(IdleTask) {
    NotBuiltYet("IdleTaskHelper::GoToTargetPosition");
}

bool IdleTaskHelper::HasQuests(IdleTask) {
    NotBuiltYet("IdleTaskHelper::HasQuests");
    return false;
}

bool IdleTaskHelper::HasBuilding(BuildingId id) {
    return static_cast<bool>(Game().buildings->GetBuildingMaxLevelOfId(id));
}

bool IdleTaskHelper::IsFirstBuilding(BuildingId id) {
    // Compares the building code of each slot. None gives 0 and two give 2, so both return false.
    return std::ranges::count(Game().buildings->availableBuildings, id,
                              [](const auto& slot) { return slot.second->building_code; }) == 1;
}

int IdleTaskHelper::GetCapacity(BuildingId id, BuildingsOtherAtrributes attribute) {
    const auto building = Game().buildings->GetBuildingMaxLevelOfId(id);
    // Each step may come up empty: without a building no level is looked up, and without a level
    // the result is 0.
    const auto level = building ? Design().buildingData->GetBuildingLevel(*building) : nullptr;
    return level ? level->GetAtribute<int>(attribute) : 0;
}

}  // namespace tidecrown
