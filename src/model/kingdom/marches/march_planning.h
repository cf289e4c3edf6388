#pragma once

#include <glm/vec2.hpp>

#include "model/network/messages/troop_records.h"

namespace tidecrown {

class UnitsContext;

/// What a march takes before it sails: its time at sea, a scout's price and a free fleet slot.
class MarchPlanning {
public:
    /// Seconds between two cells, given as row and column, at the pace of the slowest unit.
    [[nodiscard]] static float GetMarchingTime(const TroopTable& troops, glm::vec2 startCoord, glm::vec2 endCoord,
                                               UnitsContext& unitsContext);
    [[nodiscard]] static float GetEconomicMarchTime(int startTileIndex, int targetTileIndex);
    [[nodiscard]] static float GetScoutTime(int startTileIndex, int targetTileIndex);
    /// `speed` is seconds per tile.
    [[nodiscard]] static float CalculateDistance(int startTileIndex, int targetTileIndex, float speed);
    [[nodiscard]] static double GetScoutCost(int targetTownHallLevel);
    /// How many fleets the player may have out, and whether one more may sail.
    [[nodiscard]] static int GetMaxMarchAvailable();
    [[nodiscard]] static bool IsMarchAvailable();
};

}  // namespace tidecrown
