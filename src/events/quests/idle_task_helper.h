#pragma once

#include "designdata/types/building_types.h"

namespace tidecrown {

/// A queue that the HUD points out while nothing runs in it.
enum class IdleTask { NONE, BUILD, RESEARCH, TRAIN, SUMMON, REGULAR_CARGO, ALLIANCE_CARGO };

/// Decides whether an idle queue has something to do, and guides the player there.
class IdleTaskHelper {
public:
    static void GoToTargetPosition(IdleTask task);
    [[nodiscard]] static bool HasQuests(IdleTask task);
    [[nodiscard]] static bool HasBuilding(BuildingId id);
    /// The player has exactly one.
    [[nodiscard]] static bool IsFirstBuilding(BuildingId id);
    /// Of the player's highest building of that kind; 0 without one.
    [[nodiscard]] static int GetCapacity(BuildingId id, BuildingsOtherAtrributes attribute);
};

}  // namespace tidecrown
