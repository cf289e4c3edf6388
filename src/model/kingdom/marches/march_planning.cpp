/*
 * Works out, before a fleet is sent, how long it will sail, what a scout costs and whether another
 * fleet may leave. Times are straight-line distances in tiles multiplied by seconds per tile, and
 * the fleet limit comes from the town hall's current level.
 */
#include "model/kingdom/marches/march_planning.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/modifiers/building_context.h"
#include "model/economy/troops/troops.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/units_context.h"
#include "model/kingdom/users/user_data.h"

namespace tidecrown {

namespace {

/// Of scouts and shipments, which carry no troops.
constexpr float UNARMED_SECONDS_PER_TILE = 10;
constexpr double SCOUT_BASE_COST = 1000;
constexpr double SCOUT_COST_PER_LEVEL = 100;

}  // namespace

// The slowest unit sets the pace. With units of 6 and 9 seconds per tile, a trip from (0, 0) to
// (3, 4) covers 5 tiles and takes 45 seconds. Counts play no part, unknown codes are skipped, and
// a table without known units gives 0.
float MarchPlanning::GetMarchingTime(const TroopTable& troops, glm::vec2 startCoord, glm::vec2 endCoord,
                                     UnitsContext& unitsContext) {
    int secondsPerTile = 0;
    for (const auto& [code, count] : troops) {
        if (const base::Ref<UnitData> unit = Troops::Unit(code)) {
            // The context must be set to the unit before its speed is read, and it stays on the
            // last known unit after the call.
            unitsContext.SetUnit(unit);
            secondsPerTile =
                std::max(secondsPerTile, base::ToInt(unitsContext.GetFinalValue(UnitsContext::speed_per_tile)));
        }
    }
    return static_cast<float>(secondsPerTile) * glm::distance(startCoord, endCoord);
}

float MarchPlanning::GetEconomicMarchTime(int startTileIndex, int targetTileIndex) {
    return CalculateDistance(startTileIndex, targetTileIndex, UNARMED_SECONDS_PER_TILE);
}

float MarchPlanning::GetScoutTime(int startTileIndex, int targetTileIndex) {
    return CalculateDistance(startTileIndex, targetTileIndex, UNARMED_SECONDS_PER_TILE);
}

// Gives a time, not a distance: `speed` is in seconds per tile, so a larger value means a slower
// fleet. Tiles 3 rows and 4 columns apart at 10 give 50.
float MarchPlanning::CalculateDistance(int startTileIndex, int targetTileIndex, float speed) {
    const MapInfo& map = Game().kingdom->MapController->mapInfo;
    return glm::distance(map.GetRowCol(startTileIndex), map.GetRowCol(targetTileIndex)) * speed;
}

double MarchPlanning::GetScoutCost(int targetTownHallLevel) {
    // Level 10 costs 1000 + 100 * 10 = 2000.
    return SCOUT_BASE_COST + SCOUT_COST_PER_LEVEL * targetTownHallLevel;
}

int MarchPlanning::GetMaxMarchAvailable() {
    const base::Ref<BuildingData> townHall = Design().buildingData->GetBuildingData(BuildingId::BLDTOWNHALL);
    const auto context = base::Make<BuildingContext>(true, true);
    context->SetGeneralStatus();
    context->SetBuilding(townHall, townHall->GetLevel(Game().buildings->GetTownHallLevel()));
    return base::ToInt(context->GetFinalValue(base::EnumName(BuildingsOtherAtrributes::MARCHSLOTS)));
}

bool MarchPlanning::IsMarchAvailable() {
    const base::Ref<UserData> player = Game().kingdom->GetUserData(Game().user->serverUserId());
    // Fleets at sea in either direction, camps and gatherings each take a slot. With a limit of 3,
    // two marches and one camp leave none free.
    const size_t fleetsOut = player->marches.size() + player->encampments.size() + player->gatherings.size();
    // Compares the unsigned count with the signed limit by value; a plain `<` would turn a
    // negative limit into a huge one.
    return std::cmp_less(fleetsOut, GetMaxMarchAvailable());
}

}  // namespace tidecrown
