#pragma once

#include "view/screens/city/buildings/base_building_controller.h"

namespace tidecrown {

class Slot;

/// The buildings that may stand on an empty slot. A locked one can be picked too, to see what it needs.
class ChooseBuildingPanelController final : public BaseBuildingController {
public:
    void InitObjects() override;

private:
    [[nodiscard]] bool IsOffered(const BuildingData& building) const;
    void AddRow(const BuildingData& building);

    base::Ref<Slot> slot;
};

}  // namespace tidecrown
