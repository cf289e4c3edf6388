#pragma once

#include <string>

#include "base/event.h"

namespace tidecrown {

/// The player's account with the platform's games service, and which progression the login is tied to:
/// the device's own, or the account's. These serve the login panel, the link popup and the account screen.
/// Failure callbacks get the server's code.
class FirstPartyAccount {
public:
    // Keys of the device's preferences. The first three describe the player who last logged out.
    static constexpr const char* LAST_USER_NAME = "LAST_USER_NAME";
    static constexpr const char* LAST_USER_LVL = "LAST_USER_LVL";
    static constexpr const char* LAST_USER_DATE = "LAST_USER_DATE";
    static constexpr const char* LOGGED_FP_SKIPPED = "LoggedFirstPartySkipped";
    static constexpr const char* LOGGED_FP_ACCOUNT = "LoggedFirstPartyAccount";
    static constexpr const char* PREVIOUS_LOGGED_FP_ACCOUNT = "PreviousLoggedFirstPartyAccount";
    static constexpr const char* LOCAL_ACCOUNT_LOGGOUT = "LocalAcountWasLoggedOut";
    static constexpr const char* LINK_REFUSED = "Link_Refused";

    // The callbacks with which the login panel and the link popup hand back.
    static constexpr const char* LOGIN_COMPLETED_CALLBACK = "LOGIN_COMPLETED_CALLBACK";
    static constexpr const char* PARAM_LINK_ACC_ACTION = "PARAM_LINK_ACC_ACTION";

    /// Takes up the account that the kept login is tied to, before the platform's sign-in answers.
    static void StartSignIn();
    /// What the platform's sign-in answered in this run; empty for none.
    static void SetSignedInAccount(const std::string& firstPartyId);
    [[nodiscard]] static const std::string& SignedInAccount();
    /// Whether the player asked for the sign-in that answered last. Asked once.
    [[nodiscard]] static bool TakeSignInRequest();

    [[nodiscard]] static bool HasSkippedFPLogin();
    static void SetHasSkippedFPLogin(bool skipped);
    /// The player asks for the sign-in at the next start, and is told if it brings no account.
    static void AskForSignIn();
    [[nodiscard]] static bool LoggedIn();
    [[nodiscard]] static bool LoggedOutOfFirstPartyAccount();
    /// The account that the login is tied to; empty for none.
    [[nodiscard]] static std::string LoggedAccount();
    [[nodiscard]] static bool HasFPAccount();

    static void Login(const std::string& firstPartyId);
    /// Takes effect with the next restart. The account list remembers the city's name and its town hall's level.
    static void Logout(int townHallLevel);

    /// Tells whether the device, and whether the account, has a progression.
    static void GetProgresionStatus(const std::string& deviceId, const std::string& firstPartyAcccountId,
                                    base::Action<bool, bool> onScucces, base::Action<> onFailed);
    /// Deletes the progression, logging in first where needed.
    static void NewGame(base::Action<> onSucces, base::Action<int> onFail);
    static void DeleteProgression(base::Action<> onSucces, base::Action<int> onFail);
    static void UseExistingAccount();

    /// Ties the signed-in account to the device's progression, logging in first where needed.
    static void LinkAccout(base::Action<> onSucces, base::Action<int> onFail);
    static void LinkRequest(base::Action<> onSucces, base::Action<int> onFail);
    static void LinkRefused();

    /// Raised once a progression is deleted, before the caller hears of it: the next game starts in the city.
    [[nodiscard]] static base::Event<>& ProgressionDeleted();
};

}  // namespace tidecrown
