#pragma once

#include "model/city/building_info.h"

namespace tidecrown {

/// Shortcuts to what screens ask about a building.
class Buildings {
public:
    /// False at the highest level. The hard currency is not looked at.
    [[nodiscard]] static bool EnoughResourcesToUpgrade(const BuildingInfo& building);
    [[nodiscard]] static int MaxLevel(const BuildingInfo& building);
};

}  // namespace tidecrown
