#pragma once

#include <vector>

#include "model/designdata/types/building_types.h"
#include "model/game/controller_settings.h"

namespace tidecrown {

/// The screens that a built building opens.
class BuildingPanels {
public:
    /// One per tab; empty when it has none.
    [[nodiscard]] static std::vector<ControllerSettings> Of(BuildingId code);
};

}  // namespace tidecrown
