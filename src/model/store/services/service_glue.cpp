/*
 * Joins the game to its outside services, mostly by passing calls on to the platform's singletons.
 * The online services manager creates and starts the service objects, then drives them: Login
 * opens the online session and names the player, Update polls for the push token, and Reset
 * removes event subscriptions. Crash reports are fed from two sources, the game's log and the
 * request manager's server crash event. The games platform part signs the player in and keeps the
 * resulting token in one global holder, which its callers reach by reference.
 */
#include <regex>

#include "base/globals.h"
#include "base/log.h"
#include "model/game/custom_log_handler.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/network/messages/account_messages.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/store/online_services_manager.h"
#include "model/store/services/apps_flyer_manager.h"
#include "model/store/services/base_track_event_data.h"
#include "model/store/services/fabric_manager.h"
#include "model/store/services/facebook_manager.h"
#include "model/store/services/play_games_manager.h"
#include "model/store/services/push_notification_manager.h"
#include "model/store/services/vanto_services_manager.h"
#include "platform/device.h"
#include "platform/services/games_platform.h"
#include "platform/services/partner_services.h"
#include "platform/services/push_notifications.h"

namespace tidecrown {

// The online services manager

OnlineServicesManager::OnlineServicesManager()
    : iapManager(base::Make<IAPManager>()),
      appsFlayerManager(base::Make<AppsFlyerManager>()),
      pushNotification(base::Make<PushNotificationManager>()),
      facebookManager(base::Make<FacebookManager>()),
      fabricManager(base::Make<FabricManager>()) {
    // All the members exist before the first Init runs. FabricManager subscribes to the log in its
    // constructor, so its subscription is already in place while the other services start.
    appsFlayerManager->Init();
    iapManager->Init();
    pushNotification->Init();
    facebookManager->Init();
}

// The session is opened by routines that run over later frames, so this returns before it is
// ready. The crash reports get the user even when the session manager returns early because the id
// has not changed.
void OnlineServicesManager::Login(const std::string& userId) {
    VantoServicesManager::Instance().Login(userId);
    fabricManager->SetUser(userId);
}

void OnlineServicesManager::Update() {
    pushNotification->Update();
    appsFlayerManager->Update();
}

// Takes back the focus subscription made in PushNotificationManager::Init and the server crash
// subscription made in ServerSelected. The log subscription from FabricManager's constructor
// stays, so log errors still reach the crash reports afterwards.
void OnlineServicesManager::Reset() {
    pushNotification->Reset();
    fabricManager->Uninit();
}

// Attribution

std::string AppsFlyerManager::APPSFLYER_DEV_KEY() {
    return GameSettings::Current().services.attribution_key;
}

std::string AppsFlyerManager::IOS_APP_ID() {
    return GameSettings::Current().services.other_store_app_id;
}

// Starts the service before SessionCreated, so that a subscriber called from there finds it
// running.
void AppsFlyerManager::Init() {
    base::Log::Info("[AppsFlyer] Init");
    platform::AttributionService::Instance().Start(APPSFLYER_DEV_KEY(), platform::Device::APPLICATION_ID, RECEIVER);
    SessionCreated();
}

// The service receives the flat text dictionary, while the log shows the JSON. The result is true
// as soon as the event is handed over; it says nothing about delivery.
bool AppsFlyerManager::SendEvent(const std::string& eventName, const BaseTrackEventData& data) {
    platform::AttributionService::Instance().SendEvent(eventName, data.ToDictionary());
    base::Log::Info("<color=green>[AppsFlyer] {}: </color>{}", eventName, data.ToJSON());
    return true;
}

// The social network

void FacebookManager::Init() {
    platform::SocialNetwork::Instance().Init([](bool initialized, bool loggedIn) {
        base::Log::Info("[Facebook] initialised: {}, logged in: {}", initialized, loggedIn);
    });
}

void FacebookManager::SendCustomEvent(const std::string& eventName, const Parameters& parameters) {
    platform::SocialNetwork::Instance().LogAppEvent(eventName, parameters);
}

void FacebookManager::SendPurchaseEvent(float amount, const std::string& currency, const Parameters& parameters) {
    platform::SocialNetwork::Instance().LogPurchase(amount, currency, parameters);
}

// Crash reports

FabricManager::FabricManager() {
    platform::CrashReports::Instance().SetDebugMode(false);
    CustomLogHandler::Instance().LogMessageReceived.Add(this, &FabricManager::AddLog);
}

// Passes on only the types that IsCrash accepts. Of these, Error is labelled "[Error]" and every
// other one "[Exception]"; the stack trace is not forwarded.
void FabricManager::AddLog(const std::string& message, const std::string& /*stackTrace*/, base::LogType type) {
    if (IsCrash(type)) {
        platform::CrashReports::Instance().Log(std::string(type == base::LogType::Error ? "[Error]" : "[Exception]") +
                                               message);
    }
}

// Subscribes to the request manager's crash event, a subscription that Uninit removes, then tags
// later reports with the device and the chosen server. AddCustomKey skips an empty value, so a
// missing one leaves its key unset.
void FabricManager::ServerSelected(const std::optional<std::string>& buildConfiguration) {
    Requests().serverCrashEvent.Add(this, &FabricManager::OnServerCrashEvent);
    AddCustomKey("DeviceID", OnlineConstants::DeviceID());
    AddCustomKey("Server", OnlineConstants::GAME_SERVER());
    AddJenkinsKeys(buildConfiguration);
}

void FabricManager::AddJenkinsKeys(const std::optional<std::string>& buildConfiguration) {
    const auto keys = buildConfiguration
                          ? base::json::TryDecode<std::map<std::string, std::string>>(*buildConfiguration)
                          : std::nullopt;
    // Reached both when there is no text and when the text does not decode to an object of texts;
    // either way the reports carry Configuration=LocalBuild instead of the build's keys.
    if (!keys) {
        AddCustomKey("Configuration", "LocalBuild");
        return;
    }
    base::Log::Info("[FabricManager] BuildConfiguration:");
    for (const auto& [key, value] : *keys) {
        base::Log::Info("[FabricManager] {}={}", key, value);
        AddCustomKey(key, value);
    }
}

void FabricManager::Uninit() {
    // The request manager is touched only while the game has its online part, so a reset without
    // one does nothing here.
    if (Game().online) {
        Requests().serverCrashEvent.Remove(this, &FabricManager::OnServerCrashEvent);
    }
}

void FabricManager::SetUser(const std::string& userId) {
    platform::CrashReports::Instance().SetUserIdentifier(userId);
    // Writes the same key as ServerSelected, so that reports after the login carry the server in
    // use at that moment.
    AddCustomKey("Server", OnlineConstants::GAME_SERVER());
}

void FabricManager::AddCustomKey(const std::string& key, const std::string& data) {
    if (!key.empty() && !data.empty()) {
        platform::CrashReports::Instance().SetCustomKey(key, data);
    }
}

// A reason "took 12.75 ms" becomes "took  ms", so two crashes that differ only in such a number
// get the same text, while a whole number such as 500 stays. The numbers are removed from the
// address as well as from the response, since both are joined first.
std::string FabricManager::ServerCrashReason(const std::string& responseText, const std::string& url) {
    static const std::regex NUMBERS(R"(\d+\.\d+)");
    const std::string report = "Server Error on Response: (" + url + "):\\n" + responseText;
    std::string reason = std::regex_replace(report, NUMBERS, "");
    // Looks for a backslash followed by the letter n, two characters, as found in escaped response
    // text and in the heading above, and puts one real line break in their place. The search
    // resumes one character on, just past the inserted break.
    for (size_t at = reason.find("\\n"); at != std::string::npos; at = reason.find("\\n", at + 1)) {
        reason.replace(at, 2, "\n");
    }
    return reason;
}

void FabricManager::OnServerCrashEvent(int /*errorCode*/, const std::string& responseText, const std::string& url) {
    platform::CrashReports::Instance().RecordException("ServerCrash", ServerCrashReason(responseText, url));
}

// Push notifications

std::vector<std::string> PushNotificationManager::SENDER_IDS() {
    return {GameSettings::Current().services.push_sender_id};
}

void PushNotificationManager::Init() {
    Flow().applicationFocusChangeEvent.Add(this, &PushNotificationManager::OnApplicationFocusChange);
    tokenSent = false;
    platform::PushNotifications& push = platform::PushNotifications::Instance();
    push.Initialize();
    push.Register(SENDER_IDS());
    // Sets the starting value by hand, because OnApplicationFocusChange adjusts it only at the
    // next change of focus.
    push.SetDisplayWhenRunning(Flow().ApplicationIsPaused());
    // These handlers only write to the log. The token reaches the game server through the polling
    // in Update, not through onRegistered.
    push.onError.Add(this, [](const std::string& error) { base::Log::Info("Error!!! {}", error); });
    push.onMessage.Add(this, [](const std::string& message) { base::Log::Info("[Push] message: {}", message); });
    push.onRegistered.Add(this, [](const std::string& id) { base::Log::Info("[Push] registered: {}", id); });
    push.onUnregistered.Add(this, [] { base::Log::Info("[Push] unregistered"); });
    push.onDeletedMessages.Add(this, [] { base::Log::Info("[Push] messages deleted"); });
    ClearNotifications();
}

// Registration finishes at some later time, so the id is asked for on each update until it is no
// longer empty. After the first request tokenSent ends the polling; it is set without waiting for
// the server's answer.
void PushNotificationManager::Update() {
    if (tokenSent) {
        return;
    }
    if (const std::string token = platform::PushNotifications::Instance().RegistrationId(); !token.empty()) {
        base::Log::Info("[Push] the device's token was obtained");
        SendDeviceToken(token);
        tokenSent = true;
    }
}

void PushNotificationManager::SendDeviceToken(const std::string& token) {
    Requests().RegisterPushNotifications({.registration_id = token}, [](const LoginDataResponse&) {});
}

// Losing focus clears the notifications and turns their display on; gaining it turns the display
// off, so the player is not shown them during play.
void PushNotificationManager::OnApplicationFocusChange(bool hasFocus) {
    if (!hasFocus) {
        ClearNotifications();
    }
    platform::PushNotifications::Instance().SetDisplayWhenRunning(!hasFocus);
}

void PushNotificationManager::Reset() {
    Flow().applicationFocusChangeEvent.Remove(this, &PushNotificationManager::OnApplicationFocusChange);
}

void PushNotificationManager::ClearNotifications() {
    platform::PushNotifications::Instance().ClearAllNotifications();
}

// The games platform

namespace {
// A struct of its own gives base::Global a distinct type, which keeps this token apart from other
// shared strings.
struct ServicesToken {
    std::shared_ptr<VantoServices::String> token;
};
}  // namespace

std::shared_ptr<VantoServices::String>& PlayGamesManager::vantoServicesToken() {
    return base::Global<ServicesToken>().token;
}

// Making a new manager drops the token of an earlier sign-in, since the holder is global and
// outlives the manager.
PlayGamesManager::PlayGamesManager() {
    vantoServicesToken() = nullptr;
}

// The callback gets its answer only after the token has been tried, so on success
// vantoServicesToken is already filled when it runs. A failure to get the token is logged and the
// account id is still passed on; the holder then keeps what it had before. A failed sign-in passes
// an empty id and never asks for a token.
void PlayGamesManager::GetFPAccountID(base::Action<const std::string&> callback) {
    base::Log::Info("[PlayGames] signing the local player in");
    platform::GamesPlatform::Instance().SignIn([callback = std::move(callback)](const std::string& accountId) {
        if (accountId.empty()) {
            base::Log::Info("[PlayGames] the sign-in failed");
            base::CallIfSet(callback, std::string());
            return;
        }
        base::Log::Info("[PlayGames] account {}", accountId);
        try {
            const VantoServices::GoogleAuthCode authCode{VantoServices::String(accountId)};
            vantoServicesToken() = VantoServices::CredentialsTypeHelper::getGoogleToken(authCode);
        } catch (const VantoServices::VantoServicesException& failure) {
            base::Log::Warning("[PlayGames] no token of the online services: {}", failure.what());
        }
        base::CallIfSet(callback, accountId);
    });
}

// Asks for a token directly and leaves the shared holder alone. A VantoServicesException is not
// caught here, unlike in GetFPAccountID, so the caller must expect it.
std::string PlayGamesManager::GetPlayGamesToken(const VantoServices::GoogleAuthCode& authCode) {
    return VantoServices::CredentialsTypeHelper::getGoogleToken(authCode)->getUtf8();
}

}  // namespace tidecrown
