/*
 * Keeps callbacks until a session is created, then empties the stored event before raising it, so
 * a callback that subscribes meanwhile is not lost.
 */
#include "model/store/services/tracking_event_dispatcher.h"

namespace tidecrown {

void TrackingEventDispatcher::SessionCreated() {
    const base::Event<> subscribers = std::exchange(_sesionCreatedEvent, {});
    subscribers.Raise();
}

void TrackingEventDispatcher::SubscribeToSessionCreated(base::Action<> callback) {
    if (SesionInProgress()) {
        base::CallIfSet(callback);
    } else {
        _sesionCreatedEvent.Add(std::move(callback));
    }
}

}  // namespace tidecrown
