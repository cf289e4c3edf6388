/*
 * Fills the tracking manager with one event object for each type listed. The types come in through
 * the header that gathers the event families, so a new one needs an include there and a line here.
 * Other code then asks the manager for an event by its type, as the saver does with
 * BuildEndTrackEvent.
 */
#include "tracking/tracking_events.h"

#include "tracking/tracking_manager.h"

namespace tidecrown {

void TrackingManager::RegisterTrackEvents() {
    AddTrackEvent<MobileStartTrackEvent>();
    AddTrackEvent<EconomyTrackEvent>();
    AddTrackEvent<SessionStartTrackEvent>();
    AddTrackEvent<SessionEndTrackEvent>();
    AddTrackEvent<BuildEndTrackEvent>();
    AddTrackEvent<UnitsTrackEvent>();
    AddTrackEvent<MarchEndTrackEvent>();
    AddTrackEvent<BattleReportTrackEvent>();
    AddTrackEvent<CrashTrackEvent>();
    AddTrackEvent<ServerCrashTrackEvent>();
    AddTrackEvent<PlayerIAPSecondaryStoreTrackEvent>();
    AddTrackEvent<PlayerInfoTrackEvent>();
    AddTrackEvent<ShopTrackFlyerEvent>();
    AddTrackEvent<CustomTrackFlyerEvent>();
    AddTrackEvent<LegalPopupTrackEvent>();
    AddTrackEvent<BattleDetailsTrackEvent>();
    AddTrackEvent<BattleBoostsTrackEvent>();
    AddTrackEvent<PlayerModeTrackEvent>();
    AddTrackEvent<SlowCallTrackEvent>();
    AddTrackEvent<ConsumableTrackEvent>();
    AddTrackEvent<MobileStopTrackEvent>();
}

}  // namespace tidecrown
