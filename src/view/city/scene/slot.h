#pragma once

#include "model/designdata/types/building_types.h"
#include "view/visuals/visual_object.h"

namespace engine {
class BoxCollider;
}

namespace tidecrown {

class BuildingVisual;

/// A place for one building. While it is empty, a tap on it opens the choice of buildings.
/// Fields: slotIndex, buildingType, available, slotCollider (the node's own unless set).
class Slot final : public VisualObject {
public:
    [[nodiscard]] bool IsOccupied() const { return _isOccupied; }
    void Occupy(bool occupied);
    void SetBuilding(const base::Ref<BuildingVisual>& visual);
    /// The caller destroys the view.
    void RemoveBuilding();
    void Reset();
    /// Whether anything of it is drawn; a building can hide itself.
    [[nodiscard]] bool IsDrawn() const;

    void OnClick() { OnTap(false); }
    void OnTap(bool ignoreLock);

    void DescribeFields(engine::Fields& fields) override;

    int slotIndex = 0;
    BuildingsType buildingType{};
    /// Whether a reset frees it.
    bool available = true;
    base::Weak<BuildingVisual> buildingVisual;

private:
    void WhenWoken() override;

    base::Weak<engine::BoxCollider> slotCollider;
    bool _isOccupied = false;
};

}  // namespace tidecrown
