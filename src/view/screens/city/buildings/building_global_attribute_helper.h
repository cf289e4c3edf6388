#pragma once

#include <string>

#include "model/designdata/types/building_types.h"

namespace tidecrown {

/// The labels and present values of the city-wide figures that a building's screen lists.
class BuildingGlobalAttributeHelper {
public:
    /// These two are empty, after a warning, for an attribute that has no such text.
    [[nodiscard]] static std::string GetBuildingGlobalAttributeName(BuildingGlobalAttribute attribute);
    [[nodiscard]] static std::string GetBuildingGlobalAttributeValueText(BuildingGlobalAttribute attribute);

    /// At anchor, at sea, gathering and in rallies.
    [[nodiscard]] static int CalculateTotalTroopsOut();
};

}  // namespace tidecrown
