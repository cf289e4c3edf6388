#include "designdata/design_data_manager.h"
#include "designdata/tables/hero_items_data.h"
#include "journeys/screen_openers.h"
#include "screens/crafting/crafting_list_panel_controller.h"
#include "ui/screens/pax_ui_manager.h"

namespace test {

using namespace tidecrown;

void AddCraftingScreens(ScreenOpeners& openers) {
    openers["CraftingListPanelController"] = [](Player&, Sandbox&) {
        UI().ShowPanel(PaxUINames::CRAFTING_LIST_PANEL,
                       ControllerParameters::Empty()->AddParameter(CraftingListPanelController::TYPE, "Helmet"));
    };
}

}  // namespace test
