/*
 * Gates the lifecycle calls of an event family and passes its records on. Public calls such as
 * `Pause` or `Quit` reach the virtual hooks only if `CanSendEvent()` allows it, while `Init` and
 * `Uninit` always do. Records and saved counters both go through the game's one tracking manager.
 */
#include "model/tracking/base_track_event.h"

#include "model/game/game_manager.h"
#include "model/tracking/track_event_data.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {

std::string TrackingConstantsHolder::NextId(const char* prefix, int& counter) {
    // Raised before use and by reference: with "chat_" and a counter of 0 the result is "chat_1",
    // and the caller's counter stays at 1.
    ++counter;
    return CurrentId(prefix, counter);
}

std::string TrackingConstantsHolder::CurrentId(const char* prefix, int counter) {
    return std::string(prefix) + std::to_string(counter);
}

void BaseTrackEvent::Init() {
    // Set before the hook, and cleared after it in `Uninit`, so `CanSendEvent()` is true inside
    // both.
    initialized = true;
    OnInit();
}

void BaseTrackEvent::Uninit() {
    OnUninit();
    initialized = false;
}

void BaseTrackEvent::Pause() {
    if (CanSendEvent()) {
        OnPaused();
    }
}

void BaseTrackEvent::Resume() {
    if (CanSendEvent()) {
        OnResume();
    }
}

void BaseTrackEvent::Quit() {
    if (CanSendEvent()) {
        OnQuit();
    }
}

void BaseTrackEvent::ServerCrash(int errorCode, const std::string& responseText, const std::string& url) {
    if (CanSendEvent()) {
        OnServerCrash(errorCode, responseText, url);
    }
}

void BaseTrackEvent::ApplicationCrash(const std::string& condition, const std::string& stackTrace, base::LogType type) {
    if (CanSendEvent()) {
        OnApplicationCrash(condition, stackTrace, type);
    }
}

void BaseTrackEvent::SendEvent(std::unique_ptr<BaseTrackEventData> data) const {
    // Ownership moves to the manager; the caller's pointer is null afterwards.
    tracking().PushFerroEvent(std::move(data));
}

void BaseTrackEvent::SendFlyerEvent(const std::string& eventName, std::unique_ptr<BaseTrackEventData> data) const {
    tracking().PushAppFlyerEvent(eventName, std::move(data));
}

TrackingManager& BaseTrackEvent::tracking() {
    // Dereferenced unchecked, so the manager must exist before any event sends or reads saved
    // data.
    return *Game().tracking;
}

TrackingSaveData& BaseTrackEvent::saved() {
    return tracking().SavedData();
}

}  // namespace tidecrown
