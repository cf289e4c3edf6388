/*
 * Leads from the legal terms through the choice of server to the player's login. Each state moves
 * on from a callback, and the terms are skipped once accepted. ServerSelect tries production first
 * and staging second, and its NextState also changes where later restarts begin. OnlineLogin then
 * prepares what depends on the user's id and requests the data that LoadUserData waits for.
 */
#include "app/states/login_states.h"

#include "app/flow/game_flow.h"
#include "engine/loop/loop.h"
#include "engine/resources/resources.h"
#include "layouts/pax_ui_names.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/network/local_config.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "model/network/server_response_constants.h"
#include "model/store/online_services_manager.h"
#include "model/store/services/fabric_manager.h"
#include "model/tracking/tracking_manager.h"
#include "platform/preferences.h"
#include "view/screens/hud/account/legal_screens.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

constexpr int HTTP_NOT_FOUND = 404;

}  // namespace

void TermsAndConditions::Enter() {
    // Only the presence of the key counts, not its value.
    if (platform::Preferences::HasKey(OnlineConstants::TERMS_AND_CONDITIONS)) {
        NextState();
        return;
    }
    UI().ShowPopUp(PaxUINames::TERMS_AND_CONDITIONS_POPUP,
                   ControllerParameters::Empty()->AddParameter(TermsAndConditionsPopupController::PARAM_LEGAL_ACTION,
                                                               base::Action<>(OnAccept)));
}

void TermsAndConditions::OnAccept() {
    // Stored before moving on, so that the terms are not shown again at the next start.
    platform::Preferences::SetInt(OnlineConstants::TERMS_AND_CONDITIONS, 1);
    NextState();
}

void TermsAndConditions::NextState() {
    GameFlow::Instance().ChangeState(GameFlowState::SERVER_SELECT);
}

void ServerSelect::CheckProdCompatibility() {
    LocalConfig::serverConfigurationList().push_back(LocalConfig::ProductionConfiguration());
    // A developer keeps the server chosen on the developer panel until another is chosen there; a developer's
    // server asks for no version.
    const std::string chosen = LocalConfig::GetCurrentServerConfigurationName();
    // All the conditions are needed: developer tools, a stored choice, a choice other than
    // production, and a configuration that is found for it. If one fails, the production check
    // runs as for a player.
    if (GameSettings::Current().developer_tools && platform::Preferences::HasKey(LocalConfig::CONFIGURATION_NAME_KEY) &&
        chosen != LocalConfig::AMAZON_PROD_SERVER_NAME && LocalConfig::GetCurrentServerConfiguration()) {
        NextState();
        return;
    }
    CheckServer(LocalConfig::AMAZON_PROD_SERVER_NAME, CheckStagingCompatibility);
}

// Reached when production finds the client incompatible. If staging does too, no server is left to
// try, and the message offers only to quit.
void ServerSelect::CheckStagingCompatibility() {
    CheckServer(LocalConfig::AMAZON_STAGING_SERVER_NAME, [] {
        PaxUIManager::ShowLocalizedMessage("", "UPDATE_APP_FROM_STORE_CONTENT", "QUIT", [] { engine::Loop::Quit(); });
    });
}

// Sorts the failures of the check: an incompatible client goes to onIncompatible, while anything
// else, such as a lost connection, restarts the game. The configuration is set before the request
// so that the check concerns that server.
void ServerSelect::CheckServer(const char* configurationName, void (*onIncompatible)()) {
    LocalConfig::SetCurrentServerConfiguration(configurationName);
    const auto onFail = [onIncompatible](const RequestError<>& error) {
        if (CompatibilityError(error)) {
            onIncompatible();
            return;
        }
        GameFlow::Instance().RestartGame(true);
        base::Log::Warning(error.ToString());
    };
    Requests().CheckClientCompatibility([](const std::string&) { NextState(); }, onFail);
}

// A code has meaning only together with its error type. An HTTP 404 counts as incompatible, so on
// production it leads to the staging check, while an HTTP 500 leads to a restart.
bool ServerSelect::CompatibilityError(const RequestError<>& requestError) {
    return (requestError.errorType == RequestErrorType::ServerError &&
            requestError.code == ServerResponseConstants::INCOMPATIBLE_CLIENT) ||
           (requestError.errorType == RequestErrorType::HttpError && requestError.code == HTTP_NOT_FOUND);
}

void ServerSelect::NextState() {
    // From here on a restart begins at the account login, as the terms and the server are settled.
    GameFlow::Instance().GameStateToRestart = GameFlowState::FIRST_PARTY_LOGIN;
    const auto configuration = engine::Resources::Load<engine::TextAsset>(FabricManager::JENKINS_CONFIG_FILE_NAME);
    // A missing file is passed on as nullopt, which keeps it apart from an empty one.
    Game().onlineServices->fabricManager->ServerSelected(configuration ? std::optional(configuration->Text())
                                                                       : std::nullopt);
    GameFlow::Instance().ChangeState(GameFlowState::FIRST_PARTY_LOGIN);
}

void OnlineLogin::Enter() {
    Game().online->LoginManager().Login(OnLoginComplete, OnLoginError);
}

float OnlineLogin::Progress() const {
    return Game().online->LoginManager().Progress();
}

void OnlineLogin::OnLoginComplete(const LoginDataResponse& data) {
    PlayerPrefsManager::Instance().Init(data.user._id);
    Game().tracking->LoadTrackedData();
    Game().onlineServices->Login(data.user._id);
    // Only starts the request. Bundles and scene load in the meantime, and LoadUserData waits for
    // the answer.
    Game().online->LoginManager().RequestLoginData();
    // The managers must exist before LoadUserData calls InitManagers, which hands them the login
    // data.
    Game().CreateManagers();
    GameFlow::Instance().ChangeState(GameFlowState::LOAD_BUNDLES);
}

void OnlineLogin::OnLoginError(int error) {
    base::Log::Info("Login Error : {}", OnlineConstants::GetErrorMessage(error));
    GameFlow::Instance().RestartGame(true);
}

}  // namespace tidecrown
