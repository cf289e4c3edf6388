/*
 * Settles which account the login that follows will use, then goes on to ONLINE_LOGIN. Enter takes
 * a short way if the sign-in was skipped before or an account is already logged in; otherwise it
 * asks the provider for an account id, and AccountManagement carries on from the answer. The paths
 * meet in AccountsRezolved, directly or through a panel or popup that gets it as its callback.
 * What has to outlast a single call is kept in Account and in the preferences, which is why most
 * steps can be static.
 */
#include "app/states/first_party_login.h"

#include "app/flow/game_flow.h"
#include "engine/loop/screen.h"
#include "layouts/pax_ui_names.h"
#include "model/game/game_manager.h"
#include "model/network/login/first_party_account.h"
#include "model/network/online_constants.h"
#include "model/store/services/play_games_manager.h"
#include "platform/preferences.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using platform::Preferences;
using Account = FirstPartyAccount;

const char* TextOf(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void FirstPartyLogin::Enter() {
    // The screen stays awake through the loading states too; LoadUserData::Exit lets it sleep
    // again.
    engine::Screen::KeepAwake(true);
    _fpAccountProvider = base::Make<PlayGamesManager>();
    Account::StartSignIn();
    base::Log::Info("[FirstPartyLogin] Aldready Logged In = {}  account = {}",
                    TextOf(Preferences::HasKey(Account::LOGGED_FP_ACCOUNT)), Account::LoggedAccount());

    if (Account::HasSkippedFPLogin()) {
        LoginLocalProgresion();
    } else if (Account::LoggedIn()) {
        AccountsRezolved();
    } else {
        // Cleared before the call, because a provider may answer at once, as PCFPProvider does.
        // Cleared afterwards, the flag would stay false and CanRestart would keep refusing.
        _deviceAccountRetrived = false;
        _fpAccountProvider->GetFPAccountID(base::Bind(this, &FirstPartyLogin::AccountManagement));
    }
}

void FirstPartyLogin::AccountManagement(const std::string& firstPartyAcccountId) {
    Account::SetSignedInAccount(firstPartyAcccountId);
    _deviceAccountRetrived = true;
    base::Log::Info("[FirstPartyLogin] device firstParty = {}", firstPartyAcccountId);

    // An empty id is remembered as a skipped sign-in, so the next Enter goes straight to the local
    // progression; a real id clears the mark.
    Account::SetHasSkippedFPLogin(firstPartyAcccountId.empty());
    const bool asked = Account::TakeSignInRequest();
    if (firstPartyAcccountId.empty() && asked) {
        // The player asked for this sign-in, so its failure is news, and the start waits until it is read.
        PaxUIManager::ShowLocalizedMessage("ACCOUNT_SIGN_IN_FAILED_TITLE", "ACCOUNT_SIGN_IN_FAILED_CONTENT", "OK",
                                           LoginLocalProgresion);
    } else if (firstPartyAcccountId.empty()) {
        LoginLocalProgresion();
    } else if (firstPartyAcccountId == Preferences::GetString(Account::PREVIOUS_LOGGED_FP_ACCOUNT)) {
        ShowNewGamePanel();
    } else {
        Account::GetProgresionStatus(OnlineConstants::DeviceID(), firstPartyAcccountId, OnProgresionStatusUpdated,
                                     AccountsRezolved);
    }
}

// The account's progression wins over the local one, which is only logged: if both exist, the
// account is logged in. Without one, an earlier refusal to link leads to the local progression,
// and otherwise the player is offered the link. The id comes from SignedInAccount, which
// AccountManagement has set by then.
void FirstPartyLogin::OnProgresionStatusUpdated(bool localProgression, bool firstPartyProgression) {
    const bool linkRefused = Preferences::HasKey(Account::LINK_REFUSED);
    base::Log::Info("[FirstPartyLogin] _localProgression = {}  _firstPartyProgression = {} link refuzed = {}",
                    TextOf(localProgression), TextOf(firstPartyProgression), TextOf(linkRefused));
    if (firstPartyProgression) {
        Account::Login(Account::SignedInAccount());
        AccountsRezolved();
    } else if (linkRefused) {
        LoginLocalProgresion();
    } else {
        UI().ShowPopUp(PaxUINames::LINK_ACCOUNT_POPUP,
                       ControllerParameters::Empty()->AddParameter(Account::PARAM_LINK_ACC_ACTION,
                                                                   base::Action<>(AccountsRezolved)));
    }
}

void FirstPartyLogin::LoginLocalProgresion() {
    if (Preferences::HasKey(Account::LOCAL_ACCOUNT_LOGGOUT)) {
        ShowNewGamePanel();
    } else {
        AccountsRezolved();
    }
}

void FirstPartyLogin::ShowNewGamePanel() {
    UI().ShowPanel(PaxUINames::LOGIN_PANEL, ControllerParameters::Empty()->AddParameter(
                                                Account::LOGIN_COMPLETED_CALLBACK, base::Action<>(AccountsRezolved)));
    UI().Update();  // no play state is there to work off the queue
    // Has to follow Update, since the panel may not be the current controller while it is still
    // queued.
    UI().SetLastSibling(UI().CurrentController());
}

void FirstPartyLogin::AccountsRezolved() {
    // Both marks lead to the new game panel, so they are removed once the choice is made; left in
    // place, they would bring the panel up again at the next pass.
    Preferences::DeleteKey(Account::LOCAL_ACCOUNT_LOGGOUT);
    Preferences::DeleteKey(Account::PREVIOUS_LOGGED_FP_ACCOUNT);
    GameFlow::Instance().ChangeState(GameFlowState::ONLINE_LOGIN);
}

}  // namespace tidecrown
