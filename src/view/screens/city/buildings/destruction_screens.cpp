/*
 * Switches the city's destroy mode on while the panel is open and off when it is destroyed, and
 * runs a caller's action once the player confirms a demolition. The popup demolishes nothing
 * itself: the action comes in through its parameters.
 */
#include "view/screens/city/buildings/destruction_screens.h"

#include "layouts/DestroyConfirmationPopup.h"
#include "layouts/DestructionModePanel.h"
#include "view/city/city_controller.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

void DestructionModePanelController::InitObjects() {
    BaseController::InitObjects();
    Find<ButtonComponent>(CNST_DestructionModePanel::PATH_BUTTON_BACK)->SubscribeOnPressEvent(this, [] {
        UI().Close();
    });
    CityController::Instance()->EnableDestroyMode(true);
}

void DestructionModePanelController::Destroy() {
    BaseController::Destroy();
    // The city may already be gone when this screen is destroyed, and then there is no mode left
    // to switch off.
    if (const base::Ref<CityController> city = CityController::Instance()) {
        city->EnableDestroyMode(false);
    }
}

void DestroyConfirmationPopupController::InitObjects() {
    using Layout = CNST_DestroyConfirmationPopup;

    BasePopUpController::InitObjects();
    destroyAction = Parameters()->GetObject<base::Action<>>(DestroyActionParemeter);
    Find<ButtonComponent>(Layout::PATH_BUTTON_RIGHT)
        ->SubscribeOnPressEvent(this, &DestroyConfirmationPopupController::OnConfirm);
    Find<ButtonComponent>(Layout::PATH_BUTTON_LEFT)->SubscribeOnPressEvent(this, &BasePopUpController::OnButtonClose);
}

void DestroyConfirmationPopupController::OnConfirm() {
    // An unset action is skipped, so confirming closes the popup either way. The left button
    // closes it without running the action.
    base::CallIfSet(destroyAction);
    UI().HidePopUp<DestroyConfirmationPopupController>();
}

}  // namespace tidecrown
