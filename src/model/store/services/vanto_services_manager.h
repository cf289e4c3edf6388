#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "base/enum_names.h"
#include "base/task.h"
#include "model/store/services/credential_providers.h"
#include "model/store/services/tracking_event_dispatcher.h"

namespace tidecrown {

NAMED_ENUM(SessionState, Closed, Creating, InProgress);

/// The analytics session of the maker's online services for the logged-in player: configures the library, opens a
/// session with the device's credentials, carries the tracking events, hands what the library could not send over to
/// the player's preferences at a pause and at the exit, and closes the session when another player logs in.
class VantoServicesManager final : public TrackingEventDispatcher {
public:
    static constexpr const char* GAME_ID = "Full";
    static constexpr const char* _PLAYER_PREF_UNSENT_EVENT_ = "VantoservicesManager_FerroUnsentEvent";
    static constexpr const char* UNSENT_RESULT_DEFAULT_VALUE = "DEFAULT";
    static constexpr float POP_UNSENT_EVENTS_TIMEOUT = 100;  // milliseconds

    static VantoServicesManager& Instance();
    VantoServicesManager();
    ~VantoServicesManager() override;

    void Login(const std::string& userId);
    bool SendEvent(const std::string& eventName, const BaseTrackEventData& data) override;
    [[nodiscard]] bool SesionInProgress() const override { return sessionState == SessionState::InProgress; }

    /// The hand-over of unsent events runs on a thread of its own; these two start it and wait for its outcome.
    void StartFlushUnsendEvents();
    void WaitForUnsendEventsFlush();
    void OnApplicationPaused(bool isPaused);
    /// Releases the library at the exit.
    void Destroy();
    static void VantoservicesNativeLog(const std::string& message);

    const std::string APP_ID;
    const std::string BUILD_ID;
    SessionState sessionState = SessionState::Closed;
    std::unique_ptr<ICredentialProvider> credentialProvider;
    std::string profileID;
    std::optional<std::string> currentUserId;

private:
    void CreateSession(const std::string& userId);
    base::Task WaitForCreateSesion(base::Action<> onFinish);
    base::Task DeleteSession(base::Action<> onFinish);
    base::Task VantoservicesCreateSeasion();
    void CleanUpSesionCreating();
    [[nodiscard]] static std::string GetStoredEvents();
    void TrySendUnsentEventsImpl(std::string storedText);

    std::shared_ptr<VantoServices::AsyncResult_Empty> _createResult;
    std::shared_ptr<VantoServices::Facade> _facade;
    std::unique_ptr<VantoServices::PlayerCredentialsBase> _credentials;
    std::unique_ptr<VantoServices::GameConfig> _config;
    // Shared with the hand-over thread: the data is written first and the outcome last.
    std::string popUnsentEventsData;
    std::atomic<const char*> popUnsentEventsResult = UNSENT_RESULT_DEFAULT_VALUE;
    std::thread _handOver;
};

}  // namespace tidecrown
