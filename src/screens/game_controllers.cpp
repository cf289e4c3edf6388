#include "ui/popups/confirmation_popup_controller.h"
#include "ui/popups/input_popup_controller.h"
#include "ui/popups/loading_veil_controller.h"
#include "ui/popups/message_popups.h"
#include "ui/screens/controller_table.h"

namespace tidecrown {

void ControllerTable::AddGameControllers() {
    // Common popups
    Add<ChoicePopUpController>(PaxUINames::CHOICE_POP_UP);
    Add<ConfirmationPopupController>(PaxUINames::CONFIRMATION_POPUP);
    Add<InputPopupController>(PaxUINames::INPUT_POPUP);
    Add<LoadingVeilController>(PaxUINames::LOADING_VEIL);
    Add<MessagePopUpController>(PaxUINames::MESSAGE_POP_UP);
    Add<ProtectRssPopupController>(PaxUINames::PROTECT_RSS_POPUP);
    Add<QuitAppPopupController>(PaxUINames::CHOICE_POP_UP);

    // HUD, events, quests, account and settings

    // City, buildings and research

    // Kingdom and marches

    // Heroes, crafting, items and shop

    // Alliance and chat

    // Mail and reports

    // Tutorial
}

}  // namespace tidecrown
