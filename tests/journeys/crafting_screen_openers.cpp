/*
 * Fills a map with functions that open the crafting screens directly, each under its controller's
 * name, so that a caller can bring one up without playing towards it. The openers ignore the
 * player and sandbox they are given and pass sample parameters; panels go through UI().ShowPanel
 * and the popup through its own Show.
 */
#include "journeys/screen_openers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/network/messages/item_instance.h"
#include "view/screens/crafting/craft_popup_controller.h"
#include "view/screens/crafting/crafting_list_panel_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace test {

using namespace tidecrown;

namespace {

// Called when an opener runs, not when it is registered, because the design tables must be loaded
// by then. A code missing from the table makes at() throw.
base::Ref<HeroItem> BronzeHelmet() {
    return Design().heroItemsData->heroItems.at("GEAR_BRONZE_HELMET");
}

}  // namespace

void AddCraftingScreens(ScreenOpeners& openers) {
    openers["CraftingListPanelController"] = [](Player&, Sandbox&) {
        UI().ShowPanel(PaxUINames::CRAFTING_LIST_PANEL,
                       ControllerParameters::Empty()->AddParameter(CraftingListPanelController::TYPE, "Helmet"));
    };
    openers["CraftingLotteryPanelController"] = [](Player&, Sandbox&) {
        UI().ShowPanel(PaxUINames::CRAFTING_LOTTERY_PANEL,
                       ControllerParameters::Empty()->AddParameter("Item", BronzeHelmet()));
    };
    openers["CraftingPanelController"] = [](Player&, Sandbox&) {
        const base::OrderedMap<std::string, int> set = {
            {"MAT_BRONZE", 1}, {"MAT_CYPRESS", 1}, {"MAT_LEATHER", 1}, {"MAT_LINEN", 1}};
        UI().ShowPanel(
            PaxUINames::CRAFTING_PANEL,
            ControllerParameters::Empty()->AddParameter("Item", BronzeHelmet())->AddParameter("MaterialsSet", set));
    };
    // The key is "item" in lower case here, a different string from the "Item" of the panels
    // above.
    openers["CraftedEquipmentPanelController"] = [](Player&, Sandbox&) {
        UI().ShowPanel(
            PaxUINames::CRAFTED_EQUIPMENT_PANEL,
            ControllerParameters::Empty()->AddParameter("item", ItemInstance("sample", "GEAR_STORM_TRIDENT", 4)));
    };
    openers["CraftPopupController"] = [](Player&, Sandbox&) {
        CraftPopupController::Show(CraftPopupController::TabValue::Merge, {"MAT_BRONZE", 1}, nullptr, nullptr);
    };
}

}  // namespace test
