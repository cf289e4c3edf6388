#include "model/tracking/tracking_events.h"

#include "model/tracking/tracking_manager.h"

namespace tidecrown {

void TrackingManager::RegisterTrackEvents() {
    AddTrackEvent<ContentDownloadTrackEvent>();
    AddTrackEvent<MobileStartTrackEvent>();
    AddTrackEvent<ScoutSummaryTrackEvent>();
    AddTrackEvent<QuestsTrackEvent>();
    AddTrackEvent<EternalFlameTrackEvent>();
    AddTrackEvent<ChestOpenedTrackEvent>();
    AddTrackEvent<IAPTrackFerroEvent>();
    AddTrackEvent<ReportTrackEvent>();
    AddTrackEvent<AllianceResourcesTrackEvent>();
    AddTrackEvent<EconomyTrackEvent>();
    AddTrackEvent<SessionStartTrackEvent>();
    AddTrackEvent<SessionEndTrackEvent>();
    AddTrackEvent<BuildEndTrackEvent>();
    AddTrackEvent<UnitsTrackEvent>();
    AddTrackEvent<MarchEndTrackEvent>();
    AddTrackEvent<TeleportTrackEvent>();
    AddTrackEvent<ResearchTrackEvent>();
    AddTrackEvent<MergingTrackEvent>();
    AddTrackEvent<InventoryTrackEvent>();
    AddTrackEvent<AllianceStatusTrackEvent>();
    AddTrackEvent<AllianceMenuExitTrackEvent>();
    AddTrackEvent<BattleReportTrackEvent>();
    AddTrackEvent<HeroLevelTrackEvent>();
    AddTrackEvent<ZoomTrackEvent>();
    AddTrackEvent<ChatMessagesTrackEvent>();
    AddTrackEvent<HeroSkillsTrackEvent>();
    AddTrackEvent<CraftingTrackEvent>();
    AddTrackEvent<CustomizationUsedTrackEvent>();
    AddTrackEvent<CrashTrackEvent>();
    AddTrackEvent<ServerCrashTrackEvent>();
    AddTrackEvent<MenuFlowTrackEvent>();
    AddTrackEvent<HeroEquipmentEvent>();
    AddTrackEvent<IAPTrackFlyerEvent>();
    AddTrackEvent<EventMilestoneTrackEvent>();
    AddTrackEvent<AllianceReinforceTrackEvent>();
    AddTrackEvent<PlayerIAPSecondaryStoreTrackEvent>();
    AddTrackEvent<PlayerInfoTrackEvent>();
    AddTrackEvent<ShopMenuExitTrackEvent>();
    AddTrackEvent<ShopTrackFlyerEvent>();
    AddTrackEvent<CustomTrackFlyerEvent>();
    AddTrackEvent<EventStartTrackEvent>();
    AddTrackEvent<FacebookTrackEvents>();
    AddTrackEvent<HelpRequestedTrackEvent>();
    AddTrackEvent<HelpGivenTrackEvent>();
    AddTrackEvent<OffersShownTrackEvent>();
    AddTrackEvent<NotificationsOpenedTrackEvent>();
    AddTrackEvent<LegalPopupTrackEvent>();
    AddTrackEvent<CustomerSupportTrackEvent>();
    AddTrackEvent<BonusesTrackEvent>();
    AddTrackEvent<FTUETrackEvent>();
    AddTrackEvent<HeroSupportTrackEvent>();
    AddTrackEvent<BattleDetailsTrackEvent>();
    AddTrackEvent<HeroShardsTrackEvent>();
    AddTrackEvent<BattleBoostsTrackEvent>();
    AddTrackEvent<TemporaryBoostsTrackEvent>();
    AddTrackEvent<PlayerModeTrackEvent>();
    AddTrackEvent<SlowCallTrackEvent>();
    AddTrackEvent<FPSTrackEvent>();
    AddTrackEvent<RateAppTrackEvent>();
    AddTrackEvent<ConsumableTrackEvent>();
    AddTrackEvent<MobileStopTrackEvent>();
}

}  // namespace tidecrown
