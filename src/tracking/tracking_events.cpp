#include "tracking/tracking_events.h"

#include "tracking/tracking_manager.h"

namespace tidecrown {

void TrackingManager::RegisterTrackEvents() {
    AddTrackEvent<MobileStartTrackEvent>();
    AddTrackEvent<EconomyTrackEvent>();
    AddTrackEvent<SessionStartTrackEvent>();
    AddTrackEvent<SessionEndTrackEvent>();
    AddTrackEvent<BuildEndTrackEvent>();
    AddTrackEvent<CrashTrackEvent>();
    AddTrackEvent<ServerCrashTrackEvent>();
    AddTrackEvent<PlayerInfoTrackEvent>();
    AddTrackEvent<LegalPopupTrackEvent>();
    AddTrackEvent<PlayerModeTrackEvent>();
    AddTrackEvent<ConsumableTrackEvent>();
    AddTrackEvent<MobileStopTrackEvent>();
}

}  // namespace tidecrown
