/*
 * Builds one row per available building and rebuilds the whole list whenever the buildings change.
 * Pressing a row's button closes the UI and sends the camera to that building's slot.
 */
#include "view/screens/city/buildings/buildings_list_panel_controller.h"

#include "layouts/BuildingsListPanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/game/game_manager.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/slot.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_BuildingsListPanel;

std::string TitleOf(const BuildingData& kind, int level) {
    const std::string name = LM::_(kind.name);
    // A kind that cannot be upgraded goes by its bare name, since a level would tell the player
    // nothing.
    return kind.upgradeable ? LM::_("ANY_BUILDING_LEVEL", {{"{BuildingName}", name}, {"{n}", level}}) : name;
}

void FlyTo(int slot) {
    // The screens are closed first, so that the camera's move is not hidden behind them. The slot
    // is looked up only at the press.
    UI().Close();
    const base::Ref<VillageCamera> camera = VillageCamera::Instance();
    camera->FocusAt(CityController::Instance()->GetSlot(slot)->GetNode().Position(), false,
                    base::Bind(camera.Get(), &VillageCamera::Unlock));
}

}  // namespace

void BuildingsListPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    FillList();
    Game().buildings->SubscribeToBuildingUpdates(this, &BuildingsListPanelController::FillList);
}

void BuildingsListPanelController::FillList() {
    const auto list = Find<ListComponent>(Layout::PATH_BUILDING_LIST);
    // Without this, each update would add all the buildings again below the old rows.
    list->ClearRows();
    for (const base::Ref<BuildingInfo>& building : Game().buildings->availableBuildings.Values()) {
        const base::Ref<BuildingData> kind = Design().buildingData->GetBuildingData(building->building_code);
        const ComponentRef row = list->AddRow();
        row->GetChild(Layout::BUILDING_ICON)->SetImage(kind->GetIcon());
        row->GetChild(Layout::TITLE_TEXT)->SetText(TitleOf(*kind, building->level));
        // The handler copies the slot's id, so it does not depend on the loop's variables, which
        // are gone by the time of a press.
        row->GetChild<ButtonComponent>(Layout::SEARCH_BUTTON)->SubscribeOnPressEvent(this, [slot = building->slot_id] {
            FlyTo(slot);
        });
    }
}

}  // namespace tidecrown
