#pragma once

#include <string>

#include "base/enum_names.h"
#include "base/globals.h"
#include "base/log.h"
#include "store/services/tracking_event_dispatcher.h"

namespace tidecrown {

NAMED_ENUM(SessionState, Closed, Creating, InProgress);

/// The session with the online services, and their event client.
class VantoServicesManager final : public TrackingEventDispatcher {
public:
    /// Opens a session for the player; a refused one stays `Closed`.
    void Login(const std::string& userId);
    bool SendEvent(const std::string& eventName, const BaseTrackEventData& data) override;
    [[nodiscard]] bool SesionInProgress() const override { return sessionState == SessionState::InProgress; }
    void OnApplicationPaused(bool paused);

    void StartFlushUnsendEvents() { NotBuiltYet("VantoServicesManager::StartFlushUnsendEvents"); }
    void WaitForUnsendEventsFlush() { NotBuiltYet("VantoServicesManager::WaitForUnsendEventsFlush"); }
    void Destroy() { NotBuiltYet("VantoServicesManager::Destroy"); }

    static VantoServicesManager& Instance() { return base::Global<VantoServicesManager>(); }

    SessionState sessionState = SessionState::Closed;
};

}  // namespace tidecrown
