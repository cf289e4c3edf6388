/*
 * Forwards tracking events to the platform's attribution service as text fields; since its session
 * counts as open from the start, whoever subscribes to the session's creation is called back at
 * once.
 */
#pragma once

#include "model/store/services/tracking_event_dispatcher.h"

namespace tidecrown {

/// The attribution service. Its session is always open.
class AppsFlyerManager final : public TrackingEventDispatcher {
public:
    static constexpr const char* RECEIVER = "AppsFlyerTrackerCallbacks";

    void Init();
    void Update() {}
    bool SendEvent(const std::string& eventName, const BaseTrackEventData& data) override;
    [[nodiscard]] bool SesionInProgress() const override { return true; }

    [[nodiscard]] static std::string APPSFLYER_DEV_KEY();
    [[nodiscard]] static std::string IOS_APP_ID();
};

}  // namespace tidecrown
