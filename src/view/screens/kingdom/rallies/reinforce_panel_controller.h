#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "model/kingdom/rallies/army_group.h"
#include "view/screens/city/buildings/base_building_controller.h"
#include "view/screens/city/buildings/base_building_model.h"
#include "view/ui/components/base_component.h"

namespace tidecrown {

class ListComponent;
class ScrollviewComponent;
class SpoilerComponent;

/// The allies' armies stationed in the player's port.
class ReinforceModel final : public BaseBuildingModel {
public:
    void SetArmyData(const ArmyGroup::Armies& armies) { armyData = armies; }
    void SetPanelSize(float size) { panelSize = size; }
    [[nodiscard]] bool ThereAreTroops() const { return !armyData.empty(); }

    ArmyGroup::Armies armyData;
    float panelSize = 0;
};

/// Keeps the header of the rally page in place while its list scrolls: the block above the list scrolls away first,
/// its header sliding under the masks, until it reaches the header's place.
class ReinforcePanelScrollHelper final : public base::Object {
public:
    void Init(const ComponentRef& panelRoot);
    void MeasurePositions();
    void Destroy();
    void OnScrollviewValueChanged();

    /// The positions for a scroll of the content to `content`: the group's, the content's and the headers' shift.
    struct Placement {
        float vg = 0;
        float content = 0;
        float header = 0;
    };
    [[nodiscard]] static Placement Place(float content, float vg, float initialVg, float initialHeader);

private:
    base::Weak<BaseComponent> root;
    base::Weak<ScrollviewComponent> scrollViewComponent;
    base::Weak<BaseComponent> vgComponent;
    base::Weak<BaseComponent> headerContainer;
    base::Weak<BaseComponent> header;
    float initialHeaderContainerPositionY = 0;
    float initialVGPositonY = 0;
    /// Where each piece of the masks' contents stands in the layout: the shift moves them all alike.
    std::vector<std::pair<base::Weak<BaseComponent>, float>> maskedPositions;
};

/// The embassy's page: who has troops stationed in the port, what they are, and the way to send them home.
class ReinforcePanelController final : public BaseBuildingController {
public:
    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void ConfigureArmy();
    void AddMemberRow(const std::string& userId, const ArmyData& army);
    void OnArmies(const ArmyGroup::Armies& armies);
    void OnTileArmiesUpdated();
    void Dismiss(const std::vector<std::string>& userIds);

    base::Ref<BaseComponent> vg;
    base::Ref<SpoilerComponent> sumUpContainer;
    base::Ref<BaseComponent> scrollListVg;
    base::Ref<ListComponent> memberList;
    base::Ref<ListComponent> slotsList;
    base::Ref<ListComponent> totalTroopsList;
    base::Ref<BaseComponent> bottomBlock;
    base::Ref<ReinforceModel> model;
    base::Ref<ReinforcePanelScrollHelper> scrollHelper;
    int _villageTile = 0;
};

}  // namespace tidecrown
