#include "journeys/screen_openers.h"

#include "layouts/GalleryControls.h"
#include "screens/hud/account/change_username_popup_controller.h"
#include "support/gallery_panels.h"
#include "support/player.h"
#include "ui/popups/confirmation_popup_controller.h"
#include "ui/popups/input_popup_controller.h"
#include "ui/popups/message_popups.h"
#include "ui/widgets.h"

namespace test {
namespace {

using namespace tidecrown;

void AddAccountScreens(ScreenOpeners& openers) {
    openers["ChangeUsernamePopupController"] = [](Player&, Sandbox&) {
        ChangeUsernamePopupController::ShowPopup(3, 12, {});
    };
    openers["MaintenancePopupController"] = [](Player&, Sandbox&) {
        UI().ShowPopUp(
            PaxUINames::MAINTENANCE_POPUP,
            ControllerParameters::Empty()->AddParameter("ETA", 1500.0F)->AddBoolParameter("NEW_TIMER", false));
    };
}

void AddCommonPopups(ScreenOpeners& openers) {
    openers["MessagePopUpController"] = [](Player&, Sandbox&) {
        PaxUIManager::ShowMessage("Fair winds", "Your fleet has come home with a full hold.");
    };
    openers["ChoicePopUpController"] = [](Player&, Sandbox&) {
        PaxUIManager::ShowChoice("Set sail?",
                                 "Attacking another city lowers your shield. Any player will be able to scout and "
                                 "attack your city until you raise a new one.",
                                 "Stay", nullptr, "Sail", nullptr);
    };
    openers["QuitAppPopupController"] = [](Player&, Sandbox&) { QuitAppPopupController::Show(false); };
    openers["LoadingVeilController"] = [](Player& player, Sandbox&) { UI().ShowLoadingVeil(&player); };
    openers["ProtectRssPopupController"] = [](Player&, Sandbox&) {
        using Popup = ProtectRssPopupController;
        UI().ShowPopUp(PaxUINames::PROTECT_RSS_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter(Popup::PARAM_TITLE, "The vault")
                           ->AddParameter(Popup::PARAM_CONTENT1, "What lies in the vault is safe from raiders.")
                           ->AddParameter(Popup::PARAM_CONTENT2, "Upgrade it to protect more of every resource.")
                           ->AddParameter(Popup::PARAM_ICON, Sprites::PaxMock));
    };
    openers["ConfirmationPopupController"] = [](Player&, Sandbox&) {
        using Popup = ConfirmationPopupController;
        const TextParameters values = {{"{ItemName}", "a shield"}, {"{ItemPrice}", 500}, {"{Currency}", "Gold"}};
        UI().ShowPopUp(PaxUINames::CONFIRMATION_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter(Popup::PARAM_TEXT, values)
                           ->AddParameter(Popup::CONFIRM_TYPE, ConfirmationType::consumable));
    };
    openers["InputPopupController"] = [](Player& player, Sandbox&) {
        AddGalleryPanels();
        UI().ShowPanel(PANEL_B, ControllerParameters::Empty());
        player.WaitForScreen(PANEL_B);
        const BaseController& panel = *UI().CurrentController();
        InputPopupController::Show(panel.Find(CNST_GalleryControls::PATH_AMOUNT_TEXT), 1200,
                                   panel.Find<SliderComponent>(CNST_GalleryControls::PATH_AMOUNT)->SetMax(5000));
    };
}

}  // namespace

ScreenOpeners GameScreenOpeners() {
    ScreenOpeners openers;
    AddAccountScreens(openers);
    AddCommonPopups(openers);
    return openers;
}

}  // namespace test
