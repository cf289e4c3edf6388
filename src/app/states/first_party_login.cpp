#include "app/states/first_party_login.h"

#include "app/flow/game_flow.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "engine/loop/screen.h"
#include "layouts/pax_ui_names.h"
#include "model/city/buildings_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/account_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/store/services/play_games_manager.h"
#include "platform/preferences.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using platform::Preferences;

/// Both are empty for none.
struct Accounts {
    /// What the platform's sign-in answered in this run.
    std::string currentFirstPartyId;
    /// What the login is tied to. It mirrors the preference, except while a new game is made.
    std::string loggedAccount;
};

Accounts& Known() {
    return base::Global<Accounts>();
}

/// Lives through the restart that the request makes.
struct SignInRequest {
    bool asked = false;
};

const char* TextOf(bool value) {
    return value ? "True" : "False";
}

bool IsLoggedIntoServer() {
    return GameFlow::Instance().CurrentState() >= GameFlowState::ONLINE_LOGIN;
}

void LogInThen(base::Action<> next, const base::Action<int>& onFail) {
    Game().online->LoginManager().Login([next = std::move(next)](const LoginDataResponse&) { next(); }, onFail);
}

}  // namespace

void FirstPartyLogin::Enter() {
    engine::Screen::KeepAwake(true);
    _fpAccountProvider = base::Make<PlayGamesManager>();
    Known() = {.loggedAccount = Preferences::GetString(LOGGED_FP_ACCOUNT)};
    base::Log::Info("[FirstPartyLogin] Aldready Logged In = {}  account = {}",
                    TextOf(Preferences::HasKey(LOGGED_FP_ACCOUNT)), LoggedAccount());

    if (HasSkippedFPLogin()) {
        LoginLocalProgresion();
    } else if (LoggedIn()) {
        AccountsRezolved();
    } else {
        _deviceAccountRetrived = false;
        _fpAccountProvider->GetFPAccountID(base::Bind(this, &FirstPartyLogin::AccountManagement));
    }
}

void FirstPartyLogin::AccountManagement(const std::string& firstPartyAcccountId) {
    Known().currentFirstPartyId = firstPartyAcccountId;
    _deviceAccountRetrived = true;
    base::Log::Info("[FirstPartyLogin] device firstParty = {}", firstPartyAcccountId);

    SetHasSkippedFPLogin(firstPartyAcccountId.empty());
    const bool asked = std::exchange(base::Global<SignInRequest>().asked, false);
    if (firstPartyAcccountId.empty() && asked) {
        // The player asked for this sign-in, so its failure is news, and the start waits until it is read.
        PaxUIManager::ShowLocalizedMessage("ACCOUNT_SIGN_IN_FAILED_TITLE", "ACCOUNT_SIGN_IN_FAILED_CONTENT", "OK",
                                           LoginLocalProgresion);
    } else if (firstPartyAcccountId.empty()) {
        LoginLocalProgresion();
    } else if (firstPartyAcccountId == Preferences::GetString(PREVIOUS_LOGGED_FP_ACCOUNT)) {
        ShowNewGamePanel();
    } else {
        GetProgresionStatus(OnlineConstants::DeviceID(), firstPartyAcccountId, OnProgresionStatusUpdated,
                            AccountsRezolved);
    }
}

void FirstPartyLogin::OnProgresionStatusUpdated(bool localProgression, bool firstPartyProgression) {
    const bool linkRefused = Preferences::HasKey(LINK_REFUSED);
    base::Log::Info("[FirstPartyLogin] _localProgression = {}  _firstPartyProgression = {} link refuzed = {}",
                    TextOf(localProgression), TextOf(firstPartyProgression), TextOf(linkRefused));
    if (firstPartyProgression) {
        Login(Known().currentFirstPartyId);
        AccountsRezolved();
    } else if (linkRefused) {
        LoginLocalProgresion();
    } else {
        UI().ShowPopUp(PaxUINames::LINK_ACCOUNT_POPUP, ControllerParameters::Empty()->AddParameter(
                                                           PARAM_LINK_ACC_ACTION, base::Action<>(AccountsRezolved)));
    }
}

void FirstPartyLogin::LoginLocalProgresion() {
    if (Preferences::HasKey(LOCAL_ACCOUNT_LOGGOUT)) {
        ShowNewGamePanel();
    } else {
        AccountsRezolved();
    }
}

void FirstPartyLogin::ShowNewGamePanel() {
    UI().ShowPanel(PaxUINames::LOGIN_PANEL, ControllerParameters::Empty()->AddParameter(
                                                LOGIN_COMPLETED_CALLBACK, base::Action<>(AccountsRezolved)));
    UI().Update();  // no play state is there to work off the queue
    UI().SetLastSibling(UI().CurrentController());
}

void FirstPartyLogin::AccountsRezolved() {
    Preferences::DeleteKey(LOCAL_ACCOUNT_LOGGOUT);
    Preferences::DeleteKey(PREVIOUS_LOGGED_FP_ACCOUNT);
    GameFlow::Instance().ChangeState(GameFlowState::ONLINE_LOGIN);
}

bool FirstPartyLogin::HasSkippedFPLogin() {
    return Preferences::GetInt(LOGGED_FP_SKIPPED) == 1;
}

void FirstPartyLogin::SetHasSkippedFPLogin(bool skipped) {
    Preferences::SetInt(LOGGED_FP_SKIPPED, skipped ? 1 : 0);
}

void FirstPartyLogin::AskForSignIn() {
    SetHasSkippedFPLogin(false);
    base::Global<SignInRequest>().asked = true;
}

bool FirstPartyLogin::LoggedIn() {
    return !Known().loggedAccount.empty();
}

bool FirstPartyLogin::LoggedOutOfFirstPartyAccount() {
    return Preferences::HasKey(PREVIOUS_LOGGED_FP_ACCOUNT);
}

std::string FirstPartyLogin::LoggedAccount() {
    return Known().loggedAccount;
}

bool FirstPartyLogin::HasFPAccount() {
    return !Known().currentFirstPartyId.empty() || LoggedIn();
}

void FirstPartyLogin::Login(const std::string& firstPartyId) {
    Known().loggedAccount = firstPartyId;
    Preferences::SetString(LOGGED_FP_ACCOUNT, firstPartyId);
}

void FirstPartyLogin::Logout() {
    Preferences::SetString(LAST_USER_NAME, Game().user->villageName());
    Preferences::SetString(LAST_USER_LVL, base::ToText(Game().buildings->GetTownHallLevel()));
    Preferences::SetString(LAST_USER_DATE, base::FormatDate(base::ToLocal(base::Clock::UtcNow()), "MM/dd/yyyy"));
    if (LoggedIn()) {
        Preferences::SetString(PREVIOUS_LOGGED_FP_ACCOUNT, std::exchange(Known().loggedAccount, {}));
        Preferences::DeleteKey(LOGGED_FP_ACCOUNT);
    } else {
        Preferences::SetInt(LOCAL_ACCOUNT_LOGGOUT, 1);
    }
}

void FirstPartyLogin::GetProgresionStatus(const std::string& deviceId, const std::string& firstPartyAcccountId,
                                          base::Action<bool, bool> onScucces, base::Action<> onFailed) {
    Requests().ProgressionStatus(
        {.device_id = deviceId, .ggp_id = firstPartyAcccountId},
        [onScucces = std::move(onScucces)](const ProgressionStatusResponseData& status) {
            base::CallIfSet(onScucces, status.device_id, status.ggp_id);
        },
        [onFailed = std::move(onFailed)](int) { base::CallIfSet(onFailed); });
}

void FirstPartyLogin::NewGame(base::Action<> onSucces, base::Action<int> onFail) {
    if (IsLoggedIntoServer()) {
        DeleteProgression(std::move(onSucces), std::move(onFail));
        return;
    }
    if (!Known().currentFirstPartyId.empty()) {
        Known().loggedAccount = Known().currentFirstPartyId;  // for this one login
    }
    const auto deleteProgression = [onSucces = std::move(onSucces), onFail] {
        DeleteProgression(onSucces, onFail);
        Known().loggedAccount.clear();
    };
    LogInThen(deleteProgression, onFail);
}

void FirstPartyLogin::DeleteProgression(base::Action<> onSucces, base::Action<int> onFail) {
    const auto onDeleted = [onSucces = std::move(onSucces)](const std::string&) {
        Preferences::DeleteKey(LINK_REFUSED);
        GameFlow::Instance().GameStateToLoad = GameFlowState::VILLAGE;
        base::CallIfSet(onSucces);
    };
    Requests().DeleteProgression(onDeleted, onFail);
}

void FirstPartyLogin::UseExistingAccount() {
    if (LoggedOutOfFirstPartyAccount() && !Known().currentFirstPartyId.empty()) {
        Login(Known().currentFirstPartyId);
    }
}

void FirstPartyLogin::LinkAccout(base::Action<> onSucces, base::Action<int> onFail) {
    if (IsLoggedIntoServer()) {
        LinkRequest(std::move(onSucces), std::move(onFail));
    } else {
        LogInThen([onSucces = std::move(onSucces), onFail] { LinkRequest(onSucces, onFail); }, onFail);
    }
}

void FirstPartyLogin::LinkRequest(base::Action<> onSucces, base::Action<int> onFail) {
    const auto onLinked = [onSucces = std::move(onSucces)](const std::string&) {
        Login(Known().currentFirstPartyId);
        base::CallIfSet(onSucces);
    };
    Requests().LinkGooglePlayAcc({.ggp_id = Known().currentFirstPartyId}, onLinked, onFail);
}

void FirstPartyLogin::LinkRefused() {
    Preferences::SetInt(LINK_REFUSED, 1);
}

}  // namespace tidecrown
