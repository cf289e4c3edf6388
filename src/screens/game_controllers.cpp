/*
 * Fills the controller table with the game's popups and screens, pairing a controller type with a
 * PaxUINames entry in each call. The comments inside group the entries by area of the game.
 */
#include "screens/hud/account/change_account_controller.h"
#include "screens/hud/account/change_username_popup_controller.h"
#include "screens/hud/account/legal_screens.h"
#include "screens/hud/account/login_popups.h"
#include "screens/hud/account/maintenance_popup_controller.h"
#include "screens/hud/hud_controller.h"
#include "ui/popups/confirmation_popup_controller.h"
#include "ui/popups/input_popup_controller.h"
#include "ui/popups/loading_veil_controller.h"
#include "ui/popups/message_popups.h"
#include "ui/screens/controller_table.h"

namespace tidecrown {

// A controller's header has to be included above before its type can be named here. Popups and
// full screens go through the same Add call, with nothing in the entry to mark which is which.
void ControllerTable::AddGameControllers() {
    // Common popups
    Add<ChoicePopUpController>(PaxUINames::CHOICE_POP_UP);
    Add<ConfirmationPopupController>(PaxUINames::CONFIRMATION_POPUP);
    Add<InputPopupController>(PaxUINames::INPUT_POPUP);
    Add<LoadingVeilController>(PaxUINames::LOADING_VEIL);
    Add<MessagePopUpController>(PaxUINames::MESSAGE_POP_UP);
    Add<ProtectRssPopupController>(PaxUINames::PROTECT_RSS_POPUP);
    // Shares CHOICE_POP_UP with ChoicePopUpController, so this name alone does not identify a
    // controller; the type is needed as well.
    Add<QuitAppPopupController>(PaxUINames::CHOICE_POP_UP);

    // Account, legal documents and maintenance
    Add<ChangeAccountController>(PaxUINames::CHANGE_ACCOUNT);
    Add<ChangeUsernamePopupController>(PaxUINames::CHANGE_USERNAME_POPUP);
    Add<GrdpPPopupController>(PaxUINames::GRDP_P_POPUP);
    Add<LinkAccountPopupController>(PaxUINames::LINK_ACCOUNT_POPUP);
    Add<LoginPanelController>(PaxUINames::LOGIN_PANEL);
    Add<MaintenancePopupController>(PaxUINames::MAINTENANCE_POPUP);
    // The list is a breadcrumbs screen and the next entry a popup, so the two have separate names.
    Add<TermsAndConditionsListController>(PaxUINames::TERMS_AND_CONDITIONS_LIST);
    Add<TermsAndConditionsPopupController>(PaxUINames::TERMS_AND_CONDITIONS_POPUP);
    Add<WarningPopUpController>(PaxUINames::WARNING_POP_UP);

    // HUD, events, quests and settings
    Add<HUDController>(PaxUINames::H_U_D);

    // City, buildings and research

    // Kingdom and marches

    // Heroes, crafting, items and shop

    // Alliance and chat

    // Mail and reports

    // Tutorial
}

}  // namespace tidecrown
