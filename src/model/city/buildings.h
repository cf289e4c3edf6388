#pragma once

#include <string>

#include "model/city/building_info.h"

namespace tidecrown {

/// Shortcuts to what screens ask about a building.
class Buildings {
public:
    /// False at the highest level. The hard currency is not looked at.
    [[nodiscard]] static bool EnoughResourcesToUpgrade(const BuildingInfo& building);
    [[nodiscard]] static int MaxLevel(const BuildingInfo& building);
    /// These two are empty, after a warning, for an attribute that has no such text.
    [[nodiscard]] static std::string GlobalAttributeName(BuildingGlobalAttribute attribute);
    [[nodiscard]] static std::string GlobalAttributeValueText(BuildingGlobalAttribute attribute);
};

}  // namespace tidecrown
