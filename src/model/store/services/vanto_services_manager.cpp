/*
 * Runs the player's session with the online services, from starting the SDK to shutting it down,
 * and sends tracking events through it. The sessionState field steers everything: Login reads it
 * to decide whether to create, wait or replace, and the creating and deleting coroutines move it
 * on, a frame at a time. When the application pauses, a worker thread takes the unsent events from
 * the SDK, and the main thread waits for them and saves them in the preferences. The next session
 * is created with that saved text, so events outlast a closed application.
 */
#include "model/store/services/vanto_services_manager.h"

#include <chrono>
#include <thread>

#include "base/globals.h"
#include "base/log.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_settings.h"
#include "model/network/online_constants.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/store/services/base_track_event_data.h"
#include "model/store/services/game_start_data.h"
#include "platform/device.h"
#include "platform/services/push_notifications.h"

namespace tidecrown {
namespace {

using namespace VantoServices;
using namespace std::chrono_literals;

constexpr const char* SUCCESS = "SUCCESS";
constexpr const char* TIMEOUT = "TIMEOUT";
constexpr auto WAIT_STEP = 10ms;

/// What the tracking manager keeps of the player, as far as the services need it.
struct SavedInstall {
    std::optional<std::string> installDate;
};
JSON_FIELDS(SavedInstall, installDate);

}  // namespace

GameStartData GameStartData::Make() {
    constexpr const char* TRACKING_DATA = "trackingData";

    GameStartData data;
    data.osVersion = platform::Device::OperatingSystem();
    data.hardware = platform::Device::Model();
    data.typeNotif = platform::PushNotifications::Instance().LaunchNotification();
    // Derived from the text above: an empty notification type gives 0, anything else gives 1, so
    // the two fields always agree.
    data.pushNotif = data.typeNotif.empty() ? 0 : 1;
    if (const auto saved = PlayerPrefsManager::GetObject<SavedInstall>(TRACKING_DATA)) {
        data.installDate = saved->installDate.value_or("");
    }
    return data;
}

std::unique_ptr<PlayerCredentialsBase> SkarnManager::GetCredentials() {
    const ServicesSettings& settings = GameSettings::Current().services;
    return std::make_unique<PlayerCredentials>(String(settings.account_email), String(settings.account_password));
}

VantoServicesManager& VantoServicesManager::Instance() {
    return base::Global<VantoServicesManager>();
}

VantoServicesManager::VantoServicesManager()
    : APP_ID(GameSettings::Current().services.application_id),
      BUILD_ID(OnlineConstants::Version()),
      credentialProvider(std::make_unique<SilentVantoservicesCredentials>()) {}

VantoServicesManager::~VantoServicesManager() {
    // The worker uses the facade and writes to this object's members, so it must end before either
    // goes away. Destroying a std::thread that is still joinable would also terminate the program.
    if (_handOver.joinable()) {
        _handOver.join();
    }
    _facade = nullptr;
    if (_createResult || _credentials || _config) {
        CleanUpSesionCreating();
    }
}

void VantoServicesManager::VantoservicesNativeLog(const std::string& message) {
    base::Log::Info("[Vantoservices][Native]{}", message);
}

// Does nothing for the id already recorded in currentUserId. Otherwise an open session must be
// deleted before a new one is made, because there is one facade and one SDK state for all players.
// The callbacks go through Instance() since they run in later frames.
void VantoServicesManager::Login(const std::string& userId) {
    base::Log::Info("[Tracking][Vantoservices] Login new user = {} sessionState = {}",
                    userId != currentUserId ? "True" : "False", base::EnumName(sessionState));
    if (userId == currentUserId) {
        return;
    }
    switch (sessionState) {
        case SessionState::Closed:
            CreateSession(userId);
            break;
        case SessionState::Creating:
            // A creation that is under way cannot be replaced in the middle, so three steps are
            // chained: wait until it ends, delete whatever it left, then create the new session.
            // The chain is the same whether the earlier creation succeeded or failed.
            CoroutineManager::Instance().StartCoroutine(WaitForCreateSesion([userId] {
                CoroutineManager::Instance().StartCoroutine(
                    Instance().DeleteSession([userId] { Instance().CreateSession(userId); }));
            }));
            break;
        case SessionState::InProgress:
            CoroutineManager::Instance().StartCoroutine(DeleteSession([userId] { Instance().CreateSession(userId); }));
            break;
    }
}

void VantoServicesManager::CreateSession(const std::string& /*userId*/) {
    base::Log::Info("[Tracking][Vantoservices] Create Session");
    // Set before the coroutine starts, so that a Login arriving in the meantime takes the waiting
    // branch and does not start a second creation.
    sessionState = SessionState::Creating;
    vantoservices::initializeSdk();
    _credentials = credentialProvider->GetCredentials();
    // A restart stops the ordinary routines; this one must finish, or the state would stay `Creating`.
    CoroutineManager::Instance().StartPersistantCoroutine(VantoservicesCreateSeasion());
}

// Configures the SDK, starts the creation and then looks at its result once a frame, so the game
// keeps running. The configuration, the credentials and the result are members, which keeps them
// alive across those frames until CleanUpSesionCreating releases them.
base::Task VantoServicesManager::VantoservicesCreateSeasion() {
    try {
        const ApplicationId applicationId(APP_ID);
        const Vector_EventTypeInfo eventTypes;
        const GameConfigEvent configEvent(String(GAME_ID), eventTypes,
                                          String(GameStartData::Make().GetSerializedData()));
        configEvent.set_m_gameSku(String(std::string(platform::Device::PLATFORM)));
        _config = std::make_unique<GameConfig>(applicationId, String(BUILD_ID), configEvent);
        if (vantoservices::configureSdk(*_config) != ConfigureResult::Success) {
            base::Log::Warning("[Tracking][Vantoservices] Configuration FAIL!!!");
            // This exit and the one for an exception leave currentUserId as it was, so a later
            // Login with the new id passes the first check and tries again.
            sessionState = SessionState::Closed;
            CleanUpSesionCreating();
            co_return;
        }
        // A facade left from an earlier creation is used again; DeleteSession is what removes it,
        // and after that a new one is made here.
        if (!_facade) {
            _facade = std::make_shared<Facade>();
        }
        const std::string storedEvents = GetStoredEvents();
        base::Log::Info("[Tracking][Vantoservices] Stored unsend events: {}", storedEvents);
        // Events saved by an earlier flush travel with the request for the new session; the text
        // is empty when nothing was saved.
        const EventsParams parameters(String(R"({"playerProgress":0})"), String(storedEvents));
        _createResult = _facade->createSession(_credentials.get(), parameters);
        base::Log::Info("[Tracking][Vantoservices] Processing...");
    } catch (const VantoServicesException& failure) {
        base::Log::Warning("[Tracking][Vantoservices] Login *Failed* {}", failure.what());
        sessionState = SessionState::Closed;
        CleanUpSesionCreating();
        co_return;
    }
    while (_createResult && _createResult->isProcessing()) {
        co_await base::NextFrame();
    }
    base::Log::Info("[Tracking][Vantoservices] ...Done.");
    if (_createResult && _createResult->hasSucceeded()) {
        const auto session = _facade->getAuthenticationClient()->getSessionInfo();
        profileID = session->getProfileId()->getTextUtf8();
        base::Log::Info("[Tracking][Vantoservices] Login Succeeded => ProfileID={} Name:{}", profileID,
                        session->getNameOnPlatform()->getAnsi()->c_str());
        // The state changes before the subscribers are called, so one that reads it in its
        // callback already sees the session as open. SessionCreated also forgets them, and a later
        // session calls only those who subscribed since.
        sessionState = SessionState::InProgress;
        SessionCreated();
    } else if (_createResult && _createResult->hasFailed()) {
        const auto error = _createResult->getError();
        const auto description = error->m_description();
        base::Log::Info("[Tracking][Vantoservices] Login *Failed*");
        base::Log::Info("[Tracking][Vantoservices] Error Code:{} Desc:{}", error->m_code(),
                        description ? description->getUtf8() : "");
        sessionState = SessionState::Closed;
    } else {
        sessionState = SessionState::Closed;
        base::Log::Info("[Tracking][Vantoservices] Unknown error");
    }
    CleanUpSesionCreating();
    currentUserId = OnlineConstants::UserId;
}

// Can be called repeatedly, as each part is tested and set to null, and WaitForCreateSesion does
// call it after the creation has already cleaned up. The result goes first because createSession
// was given a raw pointer to the credentials.
void VantoServicesManager::CleanUpSesionCreating() {
    if (_createResult) {
        _createResult->Dispose();
        _createResult = nullptr;
    }
    if (_credentials) {
        _credentials->Dispose();
        _credentials = nullptr;
    }
    if (_config) {
        _config->Dispose();
        _config = nullptr;
    }
}

base::Task VantoServicesManager::WaitForCreateSesion(base::Action<> onFinish) {
    base::Log::Info("[Tracking][Vantoservices] Waiting for previous session to finish creating.");
    // Ends on any state other than Creating, so onFinish runs after a failed creation as well as
    // after a successful one.
    while (sessionState == SessionState::Creating) {
        co_await base::NextFrame();
    }
    base::Log::Info("[Tracking][Vantoservices] Previous session finish creating.");
    CleanUpSesionCreating();
    base::CallIfSet(onFinish);
}

// Closes in the reverse order of opening: session, facade, then SDK. Without a facade the first
// two are skipped, but the SDK is still shut down and onFinish still runs.
base::Task VantoServicesManager::DeleteSession(base::Action<> onFinish) {
    if (_facade) {
        base::Log::Info("[Tracking][Vantoservices] Start delete Session");
        const auto deletion = _facade->deleteSession();
        while (deletion && deletion->isProcessing()) {
            co_await base::NextFrame();
        }
        base::Log::Info("[Tracking][Vantoservices] End Delete Session");
        _facade->Dispose();
        base::Log::Info("[Tracking][Vantoservices] Facade disposed");
    }
    _facade = nullptr;
    sessionState = SessionState::Closed;
    base::Log::Info("[Tracking][Vantoservices] Session closed");
    base::Log::Info("[Tracking][Vantoservices] uninitializeSdk started");
    // CreateSession initialises the SDK again from onFinish, so the callback must wait until the
    // shutdown is no longer in progress.
    while (vantoservices::uninitializeSdk() == UninitializeResult::InProgress) {
        co_await base::NextFrame();
    }
    base::Log::Info("[Tracking][Vantoservices] uninitializeSdk ended");
    base::CallIfSet(onFinish);
}

// Without an open session the event is refused with false and is not queued here. An empty JSON
// text sends the event by name alone. The log line shows the payload's table name, which may
// differ from the eventName that is pushed.
bool VantoServicesManager::SendEvent(const std::string& eventName, const BaseTrackEventData& data) {
    if (!SesionInProgress()) {
        return false;
    }
    const std::string json = data.ToJSON();
    const auto event = json.empty() ? std::make_unique<EventInfoCustom>(String(eventName))
                                    : std::make_unique<EventInfoCustom>(String(eventName), String(json));
    const PushEventResult result = _facade->getEventClient()->pushEvent(*event);
    if (!json.empty()) {
        base::Log::Info("<color=green>[Tracking] Ferro Event: {}: </color>{} result = {}", data.EventName(), json,
                        base::EnumName(result));
    }
    return result == PushEventResult::Success;
}

std::string VantoServicesManager::GetStoredEvents() {
    return PlayerPrefsManager::GetString(_PLAYER_PREF_UNSENT_EVENT_, "");
}

void VantoServicesManager::StartFlushUnsendEvents() {
    if (!SesionInProgress()) {
        return;
    }
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier
    // worker is joined first.
    if (_handOver.joinable()) {
        _handOver.join();
    }
    // The saved text is read on the calling thread and handed over by value, so the worker never
    // touches the preferences.
    _handOver = std::thread([this, stored = GetStoredEvents()] { TrySendUnsentEventsImpl(stored); });
}

// Runs on the worker thread. It gives the saved events to the SDK, waits for the combined text
// within a time limit, and leaves through a single point that publishes data and outcome, even
// after an exception.
void VantoServicesManager::TrySendUnsentEventsImpl(std::string storedText) {
    base::Log::Info("[Tracking][Vantoservices] start thread TrySendUnsentEventsImpl");
    std::string data;
    const char* outcome = TIMEOUT;
    try {
        const auto result = _facade->getEventClient()->popUnsentEvents(String(storedText));
        const auto start = std::chrono::steady_clock::now();
        outcome = SUCCESS;
        while (result->isProcessing()) {
            // The limit counts as milliseconds, and the steady clock keeps a change of the system
            // time from stretching or cutting it. As the loop sleeps 10 ms between checks, it can
            // overrun the limit by about one step.
            if (std::chrono::steady_clock::now() - start >=
                std::chrono::duration<float, std::milli>(POP_UNSENT_EVENTS_TIMEOUT)) {
                outcome = TIMEOUT;
                break;
            }
            std::this_thread::sleep_for(WAIT_STEP);
        }
        data = result->getResult()->getUtf8();
    } catch (const std::exception& failure) {
        // The main thread waits for an outcome, so even a failed hand-over must publish one.
        base::Log::Warning("[Tracking][Vantoservices] the unsent events could not be handed over: {}", failure.what());
        outcome = TIMEOUT;
        data.clear();
    }
    // The order matters: the data is written first, and the release store pairs with the acquire
    // load in WaitForUnsendEventsFlush, so a reader that sees the outcome also sees the whole
    // text.
    popUnsentEventsData = std::move(data);
    popUnsentEventsResult.store(outcome, std::memory_order_release);
    base::Log::Info("[Tracking][Vantoservices] end thread TrySendUnsentEventsImpl");
}

// Blocks the calling thread until the worker publishes an outcome, so StartFlushUnsendEvents must
// have run before; with no worker the default value would never change and the loop would not end.
void VantoServicesManager::WaitForUnsendEventsFlush() {
    if (!SesionInProgress()) {
        return;
    }
    // Compares the characters through a string_view, not the addresses of the two texts.
    while (std::string_view(popUnsentEventsResult.load(std::memory_order_acquire)) == UNSENT_RESULT_DEFAULT_VALUE) {
        std::this_thread::sleep_for(WAIT_STEP);
    }
    if (_handOver.joinable()) {
        _handOver.join();
    }
    base::Log::Info("[Tracking][Vantoservices] Unsent Events Result: {}", popUnsentEventsResult.load());
    base::Log::Info("[Tracking][Vantoservices] Unsent Events Data: {}", popUnsentEventsData);
    // Back to the default, so that the next flush waits for its own outcome and does not pick up
    // this one.
    popUnsentEventsResult = UNSENT_RESULT_DEFAULT_VALUE;
    // An empty text leaves the saved events as they are, so a hand-over that failed with an
    // exception does not erase them.
    if (!popUnsentEventsData.empty()) {
        PlayerPrefsManager::SetStringAndSave(_PLAYER_PREF_UNSENT_EVENT_, popUnsentEventsData);
    }
}

void VantoServicesManager::OnApplicationPaused(bool isPaused) {
    if (!SesionInProgress()) {
        return;
    }
    // The events are taken and saved before the SDK is told of the suspension, while it still
    // works on them; the system may end a paused application without further notice.
    if (isPaused) {
        StartFlushUnsendEvents();
        WaitForUnsendEventsFlush();
        PlatformHelper::changeState(PlatformState::Suspended);
    } else {
        PlatformHelper::changeState(PlatformState::Foreground);
    }
}

void VantoServicesManager::Destroy() {
    // The worker calls into the facade, so it has to finish before the facade is disposed. Unlike
    // DeleteSession, this does not wait for the SDK's shutdown to complete.
    if (_handOver.joinable()) {
        _handOver.join();
    }
    if (_facade) {
        _facade->Dispose();
    }
    _facade = nullptr;
    (void)vantoservices::uninitializeSdk();
}

}  // namespace tidecrown
