#pragma once

#include <string>

#include "base/event.h"

namespace tidecrown {

class BaseTrackEventData;

/// A service that the tracking manager hands its events to.
class TrackingEventDispatcher : public base::Object {
public:
    /// True when the event was accepted.
    virtual bool SendEvent(const std::string& eventName, const BaseTrackEventData& data) = 0;
    [[nodiscard]] virtual bool SesionInProgress() const = 0;

    /// Calls the subscribers once, and forgets them.
    void SessionCreated();
    /// Called at once when a session is in progress, else at the next `SessionCreated`.
    void SubscribeToSessionCreated(base::Action<> callback);

private:
    base::Event<> _sesionCreatedEvent;
};

}  // namespace tidecrown
