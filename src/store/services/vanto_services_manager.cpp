/*
 * Runs the session with the online services and sends tracking events through it. Login moves the
 * state through Creating to InProgress, or to Closed on refusal, and both other methods act only
 * while it is InProgress.
 */
#include "store/services/vanto_services_manager.h"

#include "platform/services/analytics.h"
#include "tracking/track_event_data.h"

namespace tidecrown {

void VantoServicesManager::Login(const std::string& userId) {
    sessionState = SessionState::Creating;
    if (!platform::Analytics::Instance().CreateSession(userId)) {
        base::Log::Info("[VantoServices] the session was refused");
        sessionState = SessionState::Closed;
        return;
    }
    // Set before SessionCreated, so that an event sent from within that call already passes the
    // check in SendEvent.
    sessionState = SessionState::InProgress;
    SessionCreated();
}

bool VantoServicesManager::SendEvent(const std::string& eventName, const BaseTrackEventData& data) {
    if (!SesionInProgress()) {
        // Nothing is queued here; false leaves the event with the caller.
        return false;
    }
    const std::string json = data.ToJSON();
    base::Log::Info("[VantoServices] SendEvent {} {}", eventName, json);
    return platform::Analytics::Instance().PushEvent(eventName, json);
}

void VantoServicesManager::OnApplicationPaused(bool paused) {
    if (SesionInProgress()) {
        base::Log::Info("[VantoServices] application {}", paused ? "Suspended" : "Foreground");
    }
}

}  // namespace tidecrown
