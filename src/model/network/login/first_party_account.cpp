/*
 * Keeps track of which platform account is signed in and which one the game's login is tied to,
 * and carries out logout, linking and starting over. The two ids live in a global Accounts, and
 * preferences carry the tied one across runs. StartSignIn loads that state, so it has to run
 * before the questions about the login are asked. Linking and deleting need a server session, so
 * each logs in first when the game flow has not got that far. Server results arrive in callbacks,
 * and local state tied to success changes there.
 */
#include "model/network/login/first_party_account.h"

#include "base/clock.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/account_messages.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "platform/preferences.h"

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

struct Deletions {
    base::Event<> event;
};

bool IsLoggedIntoServer() {
    // Relies on the order of the GameFlowState members: a state placed after ONLINE_LOGIN counts
    // as logged in.
    return Flow().CurrentState() >= GameFlowState::ONLINE_LOGIN;
}

void LogInThen(base::Action<> next, const base::Action<int>& onFail) {
    // On a failed login only onFail is called and next never runs. The login's answer is not
    // passed on.
    Game().online->LoginManager().Login([next = std::move(next)](const LoginDataResponse&) { next(); }, onFail);
}

}  // namespace

void FirstPartyAccount::StartSignIn() {
    // Replaces the whole struct, so the platform's id from an earlier sign-in is emptied too.
    // SetSignedInAccount must therefore come after this.
    Known() = {.loggedAccount = Preferences::GetString(LOGGED_FP_ACCOUNT)};
}

void FirstPartyAccount::SetSignedInAccount(const std::string& firstPartyId) {
    Known().currentFirstPartyId = firstPartyId;
}

const std::string& FirstPartyAccount::SignedInAccount() {
    return Known().currentFirstPartyId;
}

bool FirstPartyAccount::TakeSignInRequest() {
    // Reads and clears in one step, so one AskForSignIn gives one true answer.
    return std::exchange(base::Global<SignInRequest>().asked, false);
}

bool FirstPartyAccount::HasSkippedFPLogin() {
    return Preferences::GetInt(LOGGED_FP_SKIPPED) == 1;
}

void FirstPartyAccount::SetHasSkippedFPLogin(bool skipped) {
    Preferences::SetInt(LOGGED_FP_SKIPPED, skipped ? 1 : 0);
}

void FirstPartyAccount::AskForSignIn() {
    // The earlier skip is withdrawn along with the request, so that HasSkippedFPLogin no longer
    // answers true.
    SetHasSkippedFPLogin(false);
    base::Global<SignInRequest>().asked = true;
}

bool FirstPartyAccount::LoggedIn() {
    return !Known().loggedAccount.empty();
}

bool FirstPartyAccount::LoggedOutOfFirstPartyAccount() {
    return Preferences::HasKey(PREVIOUS_LOGGED_FP_ACCOUNT);
}

std::string FirstPartyAccount::LoggedAccount() {
    return Known().loggedAccount;
}

bool FirstPartyAccount::HasFPAccount() {
    // True for an account that is only signed in on the platform, even if the game's login is not
    // tied to it.
    return !Known().currentFirstPartyId.empty() || LoggedIn();
}

void FirstPartyAccount::Login(const std::string& firstPartyId) {
    // Memory and preference are written together, so LoggedIn gives the same answer after a
    // restart.
    Known().loggedAccount = firstPartyId;
    Preferences::SetString(LOGGED_FP_ACCOUNT, firstPartyId);
}

void FirstPartyAccount::Logout(int townHallLevel) {
    // The name, level and local date are saved in both cases, before the branch on the kind of
    // account.
    Preferences::SetString(LAST_USER_NAME, Game().user->villageName());
    Preferences::SetString(LAST_USER_LVL, base::ToText(townHallLevel));
    Preferences::SetString(LAST_USER_DATE, base::FormatDate(base::ToLocal(base::Clock::UtcNow()), "MM/dd/yyyy"));
    if (LoggedIn()) {
        // Moves the tied id to the "previous" key and empties it in memory. That key is what
        // LoggedOutOfFirstPartyAccount looks for.
        Preferences::SetString(PREVIOUS_LOGGED_FP_ACCOUNT, std::exchange(Known().loggedAccount, {}));
        Preferences::DeleteKey(LOGGED_FP_ACCOUNT);
    } else {
        Preferences::SetInt(LOCAL_ACCOUNT_LOGGOUT, 1);
    }
}

void FirstPartyAccount::GetProgresionStatus(const std::string& deviceId, const std::string& firstPartyAcccountId,
                                            base::Action<bool, bool> onScucces, base::Action<> onFailed) {
    Requests().ProgressionStatus(
        {.device_id = deviceId, .ggp_id = firstPartyAcccountId},
        [onScucces = std::move(onScucces)](const ProgressionStatusResponseData& status) {
            // The first flag is for the device, the second for the platform account. Both are
            // bool, so swapping them would still compile.
            base::CallIfSet(onScucces, status.device_id, status.ggp_id);
        },
        [onFailed = std::move(onFailed)](int) { base::CallIfSet(onFailed); });
}

void FirstPartyAccount::NewGame(base::Action<> onSucces, base::Action<int> onFail) {
    // With a session already open, the deletion applies to it and the tied account is left alone.
    if (IsLoggedIntoServer()) {
        DeleteProgression(std::move(onSucces), std::move(onFail));
        return;
    }
    if (!Known().currentFirstPartyId.empty()) {
        // Set in memory only. Writing the preference, as Login does, would make the tie outlast
        // this run.
        Known().loggedAccount = Known().currentFirstPartyId;  // for this one login
    }
    const auto deleteProgression = [onSucces = std::move(onSucces), onFail] {
        // The tie is cleared as soon as the deletion has been requested, without waiting for its
        // answer.
        DeleteProgression(onSucces, onFail);
        Known().loggedAccount.clear();
    };
    LogInThen(deleteProgression, onFail);
}

void FirstPartyAccount::DeleteProgression(base::Action<> onSucces, base::Action<int> onFail) {
    const auto onDeleted = [onSucces = std::move(onSucces)](const std::string&) {
        // The new progression starts without the old refusal to link. Listeners of the event are
        // told before the caller's own callback runs.
        Preferences::DeleteKey(LINK_REFUSED);
        ProgressionDeleted().Raise();
        base::CallIfSet(onSucces);
    };
    Requests().DeleteProgression(onDeleted, onFail);
}

void FirstPartyAccount::UseExistingAccount() {
    // Both are needed: a logout that stored a previous account, and a platform id from this run.
    // Otherwise nothing changes. The account tied is the one signed in now, which need not be the
    // previous one.
    if (LoggedOutOfFirstPartyAccount() && !Known().currentFirstPartyId.empty()) {
        Login(Known().currentFirstPartyId);
    }
}

void FirstPartyAccount::LinkAccout(base::Action<> onSucces, base::Action<int> onFail) {
    if (IsLoggedIntoServer()) {
        LinkRequest(std::move(onSucces), std::move(onFail));
    } else {
        // onFail is copied, not moved, because both the login and the link request after it may
        // need to report a failure.
        LogInThen([onSucces = std::move(onSucces), onFail] { LinkRequest(onSucces, onFail); }, onFail);
    }
}

void FirstPartyAccount::LinkRequest(base::Action<> onSucces, base::Action<int> onFail) {
    const auto onLinked = [onSucces = std::move(onSucces)](const std::string&) {
        // The account is tied only once the server has accepted the link, so a failed request
        // leaves the login as it was.
        Login(Known().currentFirstPartyId);
        base::CallIfSet(onSucces);
    };
    Requests().LinkGooglePlayAcc({.ggp_id = Known().currentFirstPartyId}, onLinked, onFail);
}

void FirstPartyAccount::LinkRefused() {
    // Stays set across runs until a progression is deleted successfully.
    Preferences::SetInt(LINK_REFUSED, 1);
}

base::Event<>& FirstPartyAccount::ProgressionDeleted() {
    return base::Global<Deletions>().event;
}

}  // namespace tidecrown
