/*
 * Shows the link state of the games account and offers to link it or to log out. InitObjects sets
 * the status texts and, when an account exists or its sign-in was skipped, adds the one account
 * row. RefreshLoginInfo decides what that row's button does, and runs again with SetAccStatus
 * after a link succeeds. Logging out and asking for the sign-in again both end in a restart of the
 * game.
 */
#include "view/screens/hud/account/change_account_controller.h"

#include "layouts/ChangeAccount.h"
#include "model/city/buildings_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/network/login/first_party_account.h"
#include "model/network/server_response_constants.h"
#include "view/screens/hud/account/login_popups.h"
#include "view/ui/widgets.h"

namespace tidecrown {

using Layout = CNST_ChangeAccount;

void ChangeAccountController::InitObjects() {
    BreadcrumbsController::InitObjects();
    _accountTypeTxt = LM::_("ACCOUNT_GOOGLE");
    Find<ButtonComponent>(Layout::PATH_BUTTON_INFO)->SubscribeOnPressEvent(this, &ChangeAccountController::OnInfo);
    Find<ButtonComponent>(Layout::PATH_LOGOUT_BUTTON)->SubscribeOnPressEvent(this, &ChangeAccountController::OnLogout);
    SetAccStatus();

    // Without either there is no row, and _accountRow and _linkButton stay null; the link handlers
    // use them unchecked, as they are reached from that button.
    if (FirstPartyAccount::HasFPAccount() || FirstPartyAccount::HasSkippedFPLogin()) {
        _accountRow = Find<ListComponent>(Layout::PATH_ACCOUNT_LIST)->AddRow();
        _accountRow->Find(Layout::PATH_ACCOUNT_ICON)->SetImage(Sprites::GooglePlayIcon);
        _linkButton = _accountRow->Find<ButtonComponent>(Layout::PATH_LINK_BUTTON);
        RefreshLoginInfo();
    }
}

void ChangeAccountController::SetAccStatus() {
    const bool linked = FirstPartyAccount::LoggedIn();
    Find(Layout::PATH_LINKED_TEXT)->SetVisible(linked);
    Find(Layout::PATH_UNLINKED_TEXT)->SetVisible(!linked);
    Find(Layout::PATH_INFORMATION_TEXT)->SetText(LM::_(linked ? "ACCOUNT_DATA_SAVED" : "ACCOUNT_ACCESS_DATA"));
}

void ChangeAccountController::RefreshLoginInfo() {
    const bool linked = FirstPartyAccount::LoggedIn();
    _accountRow->Find(Layout::PATH_SIGNED_IN_TEXT)
        ->SetText(LM::_("ACCOUNT_SIGNED_AS", {{PLAYER_NAME, _accountTypeTxt}}))
        ->SetVisible(linked);
    _accountRow->Find(Layout::PATH_DESCRIPTION_TEXT)->Hide();
    _accountRow->Find(Layout::PATH_ACCOUNT_TEXT)->SetText(_accountTypeTxt);

    const bool canLink = FirstPartyAccount::HasFPAccount() && !linked;
    // This method runs again after a link, and a second subscription would leave the first handler
    // on the button beside the new one.
    _linkButton->OnPress.Clear();
    // An account that exists but is not linked gets the link; with no account and a skipped
    // sign-in the same button asks for the sign-in again. Once linked, the button goes unless the
    // sign-in counts as skipped.
    _linkButton->SubscribeOnPressEvent(
        this, canLink ? &ChangeAccountController::OnLink : &ChangeAccountController::RestFirstPartyLoginSkip);
    _linkButton->SetVisible(canLink || FirstPartyAccount::HasSkippedFPLogin());
}

void ChangeAccountController::OnInfo() {
    PaxUIManager::ShowMessage(LM::_("ACCOUNT_SYSTEM_TITLE"),
                              LM::_("ACCOUNT_SYSTEM_CONTENT_3", {{"{cloud_system}", _accountTypeTxt}}), LM::_("OK"));
}

void ChangeAccountController::OnLink() {
    PaxUIManager::ShowChoice(LM::_("POP_UP_LINK_ACCOUNT_TITLE"), LinkAccountPopupController::Question(),
                             LM::_("CANCEL"), nullptr, LM::_("Confirm"), Guarded([this] {
                                 // Loading starts after the confirmation, so a cancel leaves the
                                 // button as it was; both answers stop it.
                                 _linkButton->StartLoading();
                                 FirstPartyAccount::LinkAccout(base::Bind(this, &ChangeAccountController::OnLinkSetup),
                                                               base::Bind(this, &ChangeAccountController::OnLinkError));
                             }));
}

void ChangeAccountController::OnLinkSetup() {
    _linkButton->StopLoading();
    RefreshLoginInfo();
    SetAccStatus();
}

void ChangeAccountController::OnLinkError(int code) {
    _linkButton->StopLoading();
    if (code == ServerResponseConstants::USER_ALREADY_LINKED) {
        PaxUIManager::ShowMessage(LM::_("OP_LINKED_SAVE_EXISTS"));
    }
}

void ChangeAccountController::OnLogout() {
    PaxUIManager::ShowLocalizedChoice(
        "ACCOUNT_LOGOUT", FirstPartyAccount::LoggedIn() ? "POP_UP_LOGOUT_CONTENT" : "POP_UP_WARNING_LOGOUT_CONTENT",
        "CANCEL", nullptr, "Confirm", [] {
            // The town hall level is read from the running game, so the logout has to come before
            // the restart.
            FirstPartyAccount::Logout(Game().buildings->GetTownHallLevel());
            Flow().RestartGame(false);
        });
}

/// The start-up then asks for the games account again.
void ChangeAccountController::RestFirstPartyLoginSkip() {
    FirstPartyAccount::AskForSignIn();
    Flow().RestartGame(false);
}

}  // namespace tidecrown
