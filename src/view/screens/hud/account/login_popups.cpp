/*
 * Runs the start-up questions about which city to play: keep the saved one, begin a new one, or
 * link it to an account. The login panel sends a new game through a warning unless the player has
 * logged out, and both of its ways end in one completion that closes the panel and calls the
 * opener's action. The warning hands its "yes" back through the parameter bag, and the link popup
 * ends every answer in one shared finish.
 */
#include "view/screens/hud/account/login_popups.h"

#include "layouts/LinkAccountPopup.h"
#include "layouts/LoginPanel.h"
#include "layouts/WarningPopUp.h"
#include "model/network/login/first_party_account.h"
#include "model/network/server_response_constants.h"
#include "platform/preferences.h"
#include "view/screens/hud/account/legal_screens.h"
#include "view/ui/widgets.h"

namespace tidecrown {

void LoginPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _newGameButton = Find<ButtonComponent>(CNST_LoginPanel::PATH_NEW_GAME_BUTTON);
    _newGameButton->SubscribeOnPressEvent(this, &LoginPanelController::OnNewGameButton);
    _loginButton = Find<ButtonComponent>(CNST_LoginPanel::PATH_EXISTING_ACCOUNT_BUTTON);
    // The label follows the login state: after a logout the button offers the existing account,
    // otherwise the save on this device. The press does the same in both cases.
    _loginButton->SubscribeOnPressEvent(this, &LoginPanelController::OnLoginButton)
        ->SetText(
            LM::_(FirstPartyAccount::LoggedOutOfFirstPartyAccount() ? "ACCOUNT_EXISTING_ACCOUNT" : "OP_LOCAL_SAVE"));
}

// The popup's action leads to OnGRDClosed and so to the existing account. It runs after either
// answer, since a refusal of tracking does not stop the login.
void LoginPanelController::ShowGRDPPopup() {
    const base::Action<> onClosed = base::Bind(this, &LoginPanelController::OnGRDClosed);
    UI().ShowPopUp(PaxUINames::GRDP_P_POPUP,
                   ControllerParameters::Empty()->AddParameter(GrdpPPopupController::PARAM_GRDP_ACTION, onClosed));
}

void LoginPanelController::OnNewGameButton() {
    // After a logout the new game starts without the warning. Otherwise the accept action travels
    // in the bag under ACCEPT_NEW_GAME, and WarningPopUpController calls it on "yes".
    if (FirstPartyAccount::LoggedOutOfFirstPartyAccount()) {
        return OnAccept();
    }
    const base::Action<> onAccept = base::Bind(this, &LoginPanelController::OnAccept);
    UI().ShowPopUp(PaxUINames::WARNING_POP_UP, ControllerParameters::Empty()->AddParameter(ACCEPT_NEW_GAME, onAccept));
}

// On success the panel leaves its waiting state before it closes. On failure it stays open with
// both buttons usable again, so the player can retry or choose the existing account.
void LoginPanelController::OnAccept() {
    SetWaiting(true);
    FirstPartyAccount::NewGame(Guarded([this] {
                                   SetWaiting(false);
                                   LoginCompleted();
                               }),
                               Guarded([this](int) { SetWaiting(false); }));
}

void LoginPanelController::OnLoginButton() {
    FirstPartyAccount::UseExistingAccount();
    LoginCompleted();
}

// While a request runs, the new game button shows its loading state and the other is disabled, so
// the player cannot pick the existing account halfway through a new game.
void LoginPanelController::SetWaiting(bool waiting) {
    waiting ? _newGameButton->StartLoading() : _newGameButton->StopLoading();
    _loginButton->SetEnabled(!waiting);
}

void LoginPanelController::LoginCompleted() {
    UI().Close();
    base::CallIfSet(Parameters()->GetObject<base::Action<>>(FirstPartyAccount::LOGIN_COMPLETED_CALLBACK));
}

void WarningPopUpController::InitObjects() {
    BasePopUpController::InitObjects();
    Find<ButtonComponent>(CNST_WarningPopUp::PATH_BUTTON_LEFT)
        ->SubscribeOnPressEvent(this, &WarningPopUpController::OnButtonYes);
    Find<ButtonComponent>(CNST_WarningPopUp::PATH_BUTTON_RIGHT)
        ->SubscribeOnPressEvent(this, &WarningPopUpController::OnButtonNo);
    Find(CNST_WarningPopUp::PATH_LIST)->SetText(GetText());
}

// Builds three lines, for name, headquarters level and last use, from values kept in the device's
// preferences, so no server answer is needed. Each placeholder must match the one in its
// translated text.
std::string WarningPopUpController::GetText() {
    const auto line = [](const char* key, const char* placeholder, const char* preference) {
        return LM::_(key, {{placeholder, platform::Preferences::GetString(preference)}});
    };
    return line("OP_PLAYER_NAME", "{PlayerNameInSave}", FirstPartyAccount::LAST_USER_NAME) + "\n" +
           line("OP_HQ_LEVEL", "{HeadquarterLevelInSave}", FirstPartyAccount::LAST_USER_LVL) + "\n" +
           line("OP_LAST_USED", "{DateOfLastConnection}", FirstPartyAccount::LAST_USER_DATE);
}

void WarningPopUpController::OnButtonYes() {
    OnButtonClose();
    base::CallIfSet(Parameters()->GetObject<base::Action<>>(LoginPanelController::ACCEPT_NEW_GAME));
}

std::string LinkAccountPopupController::Question() {
    return LM::_("POP_UP_LINK_ACCOUNT_CONTENT", {{PROVIDER, LM::_("ACCOUNT_GOOGLE")}});
}

void LinkAccountPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    Find(CNST_LinkAccountPopup::PATH_DESC)->SetText(Question());
    confirmButton = Find<ButtonComponent>(CNST_LinkAccountPopup::PATH_BUTTON_LEFT);
    confirmButton->SubscribeOnPressEvent(this, &LinkAccountPopupController::OnConfirm);
    Find<ButtonComponent>(CNST_LinkAccountPopup::PATH_BUTTON_RIGHT)
        ->SubscribeOnPressEvent(this, &LinkAccountPopupController::OnCancel);
}

void LinkAccountPopupController::OnConfirm() {
    confirmButton->StartLoading();
    // Any error code except USER_ALREADY_LINKED ends like a success, with Finish(false): a failed
    // link does not hold up the start-up.
    FirstPartyAccount::LinkAccout(Guarded([this] { Finish(false); }), Guarded([this](int code) {
                                      Finish(code == ServerResponseConstants::USER_ALREADY_LINKED);
                                  }));
}

void LinkAccountPopupController::OnCancel() {
    FirstPartyAccount::LinkRefused();
    Finish(false);
}

// Every way out of the popup comes through here, so the start-up action is either called directly
// or handed to the message about the existing linked save. After a cancel the button was never
// loading, and StopLoading is called all the same.
void LinkAccountPopupController::Finish(bool alreadyLinked) {
    // Fetched before the popup is hidden, so that going on does not depend on the parameters of a
    // closed popup.
    const auto goOn = Parameters()->GetObject<base::Action<>>(FirstPartyAccount::PARAM_LINK_ACC_ACTION);
    confirmButton->StopLoading();
    UI().HidePopUp<LinkAccountPopupController>();
    if (alreadyLinked) {
        PaxUIManager::ShowMessage(LM::_("OP_LINKED_SAVE_EXISTS"), "", "", goOn);
    } else {
        base::CallIfSet(goOn);
    }
}

}  // namespace tidecrown
