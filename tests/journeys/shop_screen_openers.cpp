/*
 * Registers functions that each put one shop popup or panel on screen, filled with fixed sample
 * data, so that a caller can open a screen by its controller's name without playing up to it. An
 * opener ignores the player and sandbox it is given. It builds what the screen shows and hands it
 * to `UI()` as controller parameters, or, for the use-item popup, calls the controller's own
 * `Show`.
 */
#include "journeys/screen_openers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/store_data.h"
#include "model/designdata/types/loots.h"
#include "model/game/game_manager.h"
#include "model/text/lm.h"
#include "support/player.h"
#include "view/screens/shop/boost_panels.h"
#include "view/screens/shop/chest_popups.h"
#include "view/screens/shop/get_use_item_popup_controller.h"
#include "view/screens/shop/purchase_popup_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace test {

using namespace tidecrown;

void AddShopScreens(ScreenOpeners& openers) {
    // Both callbacks are empty and do not invoke the actions passed to them, so no use or purchase
    // started here is ever reported back as finished.
    openers["GetUseItemPopupController"] = [](Player&, Sandbox&) {
        GetUseItemPopupController::Show(
            "ITM_TP_ADVANCED", [](const base::Action<>&, const base::Action<int>&) {},
            [](ShopItemAction, const base::Action<ShopItemAction>&) {});
    };
    openers["ChanceToDropPopupController"] = [](Player&, Sandbox&) {
        UI().ShowPopUp(PaxUINames::CHANCE_TO_DROP_POPUP, ControllerParameters::Empty()->AddParameter(
                                                             ChanceToDropPopupController::CHEST_ID, "CHEST_MATERIALS"));
    };
    openers["OpenChestPopupController"] = [](Player&, Sandbox&) {
        Loots loots;
        loots.Resources = {{"Resource1", 1500}, {"Resource2", 1500}};
        loots.ShopItems = {{"ITM_SPEEDUP_5M", 4}};
        UI().ShowPopUp(PaxUINames::OPEN_CHEST_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter(OpenChestPopupController::PARAM_LOOTS, loots)
                           ->AddParameter(OpenChestPopupController::PARAM_AMOUNT_CHESTS, 3));
    };
    openers["BoostPanelController"] = [](Player&, Sandbox&) {
        UI().ShowPanel(PaxUINames::BOOST_PANEL,
                       ControllerParameters::Empty()->AddParameter(BoostPanelController::PARAM_CATEGORY, "BOOST_RSS1"));
    };
    openers["PurchasePopupController"] = [](Player&, Sandbox&) {
        using Popup = PurchasePopupController;
        // The lookup result is dereferenced at once, so the design data must be loaded and hold
        // this trade before the opener runs.
        const base::Ref<Trade> trade = *Design().storeData->trades.Find("TRADE_BUILDER");
        Loots loots;
        // Filled by hand and not taken from the trade, so the rewards shown need not match it.
        loots.Resources = {{"hard_currency", 1800}};
        loots.ShopItems = {{"ITM_MARBLE_10K", 5}, {"ITM_IRON_10K", 5}, {"ITM_SPEEDUP_1H", 5}};
        // The texts are looked up when the opener runs, not when it is registered, so localisation
        // has to be ready only by then.
        UI().ShowPopUp(PaxUINames::PURCHASE_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter(Popup::TRADE_DATA, trade)
                           ->AddParameter(Popup::LOOT_DATA, loots)
                           ->AddParameter(Popup::PARAM_POPUP_NAME_TEXT, LM::_("SHOP_PURCHASE_SUCCESSFUL"))
                           ->AddParameter(Popup::PARAM_POPUP_DESC_TEXT, LM::_("SHOP_ITEMS_LOCATION")));
    };
}

}  // namespace test
