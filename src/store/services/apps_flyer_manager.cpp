/*
 * Passes tracking events to the platform's attribution channel as a dictionary of strings and logs
 * them as JSON.
 */
#include "store/services/apps_flyer_manager.h"

#include "base/log.h"
#include "platform/services/analytics.h"
#include "tracking/track_event_data.h"

namespace tidecrown {

void AppsFlyerManager::Init() {
    base::Log::Info("[AppsFlyer] Init");
    SessionCreated();
}

bool AppsFlyerManager::SendEvent(const std::string& eventName, const BaseTrackEventData& data) {
    platform::Analytics::Instance().SendAttributionEvent(eventName, data.ToDictionary());
    base::Log::Info("<color=green>[AppsFlyer] {} {}</color>", eventName, data.ToJSON());
    // Means that the event was handed over, and says nothing about its delivery.
    return true;
}

}  // namespace tidecrown
