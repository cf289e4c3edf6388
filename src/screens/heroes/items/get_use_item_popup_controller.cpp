/*
 * Opens the item popup by name and controller type, handing over the item id and both callbacks as
 * keyed parameters. The callbacks are taken by value and moved in, so the caller's copies need not
 * outlive the call.
 */
#include "screens/heroes/items/get_use_item_popup_controller.h"

#include "ui/screens/pax_ui_manager.h"

namespace tidecrown {

void GetUseItemPopupController::Show(const std::string& itemId, ItemAction action, Check check) {
    UI().ShowPopUp(PaxUINames::GET_USE_ITEM_POPUP, ControllerType::Of<GetUseItemPopupController>(),
                   ControllerParameters::Empty()
                       ->AddParameter(PARAM_ITEM_ID, itemId)
                       ->AddParameter(PARAM_ACTION, std::move(action))
                       ->AddParameter(PARAM_PERFORM_ACTION, std::move(check)));
}

}  // namespace tidecrown
