/*
 * Offers the kinds of building that suit one slot and leads on to the upgrade panel for the one
 * picked. The candidates come from the design data by the slot's type and index, are sorted, and
 * then pass IsOffered before they get a row. The list is built once, when the panel opens.
 */
#include "view/screens/city/buildings/choose_building_panel_controller.h"

#include "base/text.h"
#include "layouts/ChooseBuildingPanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "view/city/scene/slot.h"
#include "view/screens/city/buildings/upgrade_panel_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ChooseBuildingPanel;

// Each dependency pairs a building's code with the lowest level that will do. A building with no
// dependencies passes, as all_of is true for an empty range.
bool IsBuildable(const BuildingData& building) {
    return std::ranges::all_of(building.GetLevel(1)->dependencies, [](const auto& dependency) {
        return Game().buildings->HasBuildingWithLevelOrAbove(dependency.first, dependency.second);
    });
}

bool ComesFirst(const base::Ref<BuildingData>& a, const base::Ref<BuildingData>& b) {
    // Buildable ones come before locked ones, and names decide only within each group. A buildable
    // "Mill" therefore stands above a locked "Academy".
    if (IsBuildable(*a) != IsBuildable(*b)) {
        return IsBuildable(*a);
    }
    return base::Collate(LM::_(a->name), LM::_(b->name)) < 0;
}

// Looks only at constructions, not at upgrades, so that a unique building already on order is not
// offered a second time.
bool IsUnderConstruction(BuildingId code) {
    return std::ranges::any_of(Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::building_building}),
                               [code](const auto& timer) { return timer->BuildingID() == code; });
}

}  // namespace

void ChooseBuildingPanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    // Has to be set before the loop below, because IsOffered reads its index.
    slot = Parameters()->GetObject<Slot>(PARAM_SLOT);
    SetTitle(LM::_("PanelTitleChooseBuilding"));

    auto candidates = Design().buildingData->GetBuildingsByBuildingType(slot->buildingType, slot->slotIndex);
    std::ranges::stable_sort(candidates, ComesFirst);
    for (const base::Ref<BuildingData>& building : candidates) {
        if (IsOffered(*building)) {
            AddRow(*building);
        }
    }
}

bool ChooseBuildingPanelController::IsOffered(const BuildingData& building) const {
    const BuildingId code = building.GetBuildingId();
    if (building.unique && (Game().buildings->IsBuilt(code) || IsUnderConstruction(code))) {
        return false;
    }
    // The design data keeps the slot as text. Empty or "-1" fits any slot, while "3" fits only the
    // slot with index 3.
    return building.slot.empty() || building.slot == "-1" || building.slot == std::to_string(slot->slotIndex);
}

void ChooseBuildingPanelController::AddRow(const BuildingData& building) {
    const bool isLocked = !IsBuildable(building);
    const UIImageEffects effects = isLocked ? UIImageEffects::Disabled : UIImageEffects::None;
    const ComponentRef row = Find<ListComponent>(Layout::PATH_BUILDINGS)->AddRow();
    row->GetNode().SetName(building.code);
    row->Find(Layout::PATH_BG)->SetEffects(effects);
    row->Find(Layout::PATH_ICON)->SetImage(building.GetIcon())->SetEffects(effects);
    row->Find(Layout::PATH_TITLE)->SetText(LM::_(building.name));
    row->Find(Layout::PATH_DESC)->SetText(LM::_(building.description));
    row->Find(Layout::PATH_LOCK)->SetVisible(isLocked);
    // The id is copied because the reference belongs to a list that lives only as long as
    // InitObjects.
    row->SubscribeToClick(this, [this, code = building.GetBuildingId()] {
        CallNextPanel(PaxUINames::UPGRADE_PANEL, UpgradePanelController::ConstructionParameters(slot, code));
    });
}

}  // namespace tidecrown
