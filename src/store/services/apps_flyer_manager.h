#pragma once

#include "store/services/tracking_event_dispatcher.h"

namespace tidecrown {

/// The attribution service. Its session is always open.
class AppsFlyerManager final : public TrackingEventDispatcher {
public:
    void Init();
    bool SendEvent(const std::string& eventName, const BaseTrackEventData& data) override;
    [[nodiscard]] bool SesionInProgress() const override { return true; }
};

}  // namespace tidecrown
