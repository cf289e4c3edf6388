#include "model/tracking/tracking_manager.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/types/item_types.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/statistics_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/input_activity.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/network/messages/report_messages.h"
#include "model/network/online_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "model/store/online_services_manager.h"
#include "model/store/services/vanto_services_manager.h"
#include "model/tracking/track_event_data.h"
#include "model/tracking/tracking_events.h"

namespace tidecrown {
namespace {

// The device's short forms, fixed so that every install date reads alike.
constexpr const char* SHORT_DATE = "M/d/yyyy";
constexpr const char* SHORT_TIME = "h:mm tt";

/// The hero's level that is a milestone.
constexpr int HERO_MILESTONE_LEVEL = 3;

}  // namespace

TrackingManager::TrackingManager() {
    resTypes.assign(RSS::RESOURCE_TYPES.begin(), RSS::RESOURCE_TYPES.end());
    LastMenuDictionary = {
        {"AllianceOverviewController", MenuNames::Alliance},
        {"AllianceCreateController", MenuNames::Alliance},
        {"BoostListPanelController", MenuNames::Boost},
        {"ChatPanelController", MenuNames::Chat},
        {"HallOfHeroesController", MenuNames::Hero},
        {"MailPanelController", MenuNames::Mail},
        {"QuestsPanelController", MenuNames::Quest},
        {"PrimaryShopController", MenuNames::Primary_shop},
        {"ShopPanelController", MenuNames::Secondary_shop},
        {"AddResourcesPanelController", MenuNames::Resources},
        {"PublicProfilePanelController", MenuNames::Player_profile},
        {"DeployedTroopsController", MenuNames::Fleet},
        {"IncomingMarchesController", MenuNames::Incoming_march},
        {"HospitalPanelController", MenuNames::Heal},
        {"RewardShipPanelController", MenuNames::Reward},
        {"HUDCustomizationController", MenuNames::Customization},
    };
    BonusesDictionary = {
        {std::type_index(typeid(UnitModifierData)), BonusCategory::Units},
        {std::type_index(typeid(BuildingsModifiersData)), BonusCategory::Building},
        {std::type_index(typeid(ResearchModifierData)), BonusCategory::Research},
        {std::type_index(typeid(CraftingModifierData)), BonusCategory::Crafting},
        {std::type_index(typeid(GatheringModifierData)), BonusCategory::Gathering},
        {std::type_index(typeid(MiscModifierData)), BonusCategory::Misc},
    };
    EventsSaver = base::Make<TrackingEventsSaver>();
    RegisterTrackEvents();
    _dataType = {
        {std::type_index(typeid(UnitsTrackEvent)), &TrackingManager::SendUnitsTrackEvent},
        {std::type_index(typeid(EconomyTrackEvent)), &TrackingManager::SendEconomyTrackEvent},
    };

    IGameFlow& flow = Flow();
    flow.applicationPauseEvent.Add(this, &TrackingManager::OnApplicationPaused);
    flow.applicationQuitEvent.Add(this, &TrackingManager::OnApplicationQuit);
    flow.applicationRestartEvent.Add(this, &TrackingManager::OnApplicationRestart);
    flow.applicationCrashEvent.Add(this, &TrackingManager::OnApplicationCrash);
    Game().online->RequestsManager().serverCrashEvent.Add(this, &TrackingManager::OnServerCrash);

    // The clients outlive this manager, so they hear of it only while it lives.
    const base::Weak<TrackingManager> self(this);
    _trackingFerro = &VantoServicesManager::Instance();
    _trackingFerro->SubscribeToSessionCreated([self] {
        if (TrackingManager* manager = self.Get()) {
            manager->FlushFerroEvents();
        }
    });
    _trackingAppsFlyer = Game().onlineServices->appsFlayerManager;
    _trackingAppsFlyer->SubscribeToSessionCreated([self] {
        if (TrackingManager* manager = self.Get()) {
            manager->FlushAppsFlyerEvents();
        }
    });
}

TrackingManager::~TrackingManager() = default;

void TrackingManager::ForEachEvent(void (BaseTrackEvent::*operation)()) {
    // Over a copy: an event may reach the manager while it is called.
    const std::vector<base::Ref<BaseTrackEvent>> events = _trackEvents;
    for (const base::Ref<BaseTrackEvent>& event : events) {
        (*event.Get().*operation)();
    }
}

TrackingEventDispatcher& TrackingManager::AppsFlyer() const {
    return *_trackingAppsFlyer;
}

// Saved data

void TrackingManager::LoadTrackedData() {
    trackedData = GetSavedTrackingData();
    InitSaveRess();
    if (!trackedData->installDate) {
        const double now = base::Clock::UtcNow();
        trackedData->installDate = ShortDateTime(now);
    }
}

TrackingSaveData TrackingManager::GetSavedTrackingData() {
    if (PlayerPrefsManager::HasKey(TRACKING_DATA)) {
        if (std::optional<TrackingSaveData> stored = PlayerPrefsManager::GetObject<TrackingSaveData>(TRACKING_DATA)) {
            return *stored;
        }
    }
    return TrackingSaveData{};
}

void TrackingManager::InitSaveRess() {
    if (!trackedData->savedResources) {
        std::map<std::string, double>& resources = trackedData->savedResources.emplace();
        for (const std::string& type : resTypes) {
            resources[type] = 0;
        }
    }
}

TrackingSaveData& TrackingManager::SavedData() {
    if (!trackedData) {
        throw std::logic_error("the tracking data is read before it is loaded");
    }
    return *trackedData;
}

// Life cycle

void TrackingManager::Init() {
    CollectLoginInfo();
    StartSession();
    EventsSaver->LoadEvents();
    // Only now are the saved jobs known.
    GetEvent<ConsumableTrackEvent>()->LoadSavedTimers();
    GetEvent<SlowCallTrackEvent>()->LoadPreviousData();
    CleanRecordingsIfDue();
    InputActivity().Add(this, &TrackingManager::OnInputActivityEvent);
    initialized = true;
}

void TrackingManager::CleanRecordingsIfDue() {
    const double now = base::Clock::UtcNow();
    const double days = std::floor((now - SavedData().LastRecordingCleanTime) / 86400.0);
    if (days >= CLEAN_RECORDINGS_PERIOD_DAYS) {
        GetEvent<FPSTrackEvent>()->CleanRecordings();
        GetEvent<SlowCallTrackEvent>()->CleanRecordins();
        SavedData().LastRecordingCleanTime = std::floor(now);
    } else {
        GetEvent<FPSTrackEvent>()->LoadData();
    }
}

void TrackingManager::Update(float deltaTime) {
    if (trackedData) {
        trackedData->playTime += deltaTime;
    }
    const std::vector<base::Ref<BaseTrackEvent>> events = _trackEvents;
    for (const base::Ref<BaseTrackEvent>& event : events) {
        event->OnUpdate(deltaTime);
    }
    if (trackingState != TrackingState::SessionClosedInactivity &&
        base::Clock::UtcNow() - lastActivityTime >= inactivityInterval) {
        EndSession(StopCause::no_activity);
    }
    sessionDuration += deltaTime;
}

void TrackingManager::Reset() {
    IGameFlow& flow = Flow();
    flow.applicationPauseEvent.Remove(this, &TrackingManager::OnApplicationPaused);
    flow.applicationQuitEvent.Remove(this, &TrackingManager::OnApplicationQuit);
    flow.applicationRestartEvent.Remove(this, &TrackingManager::OnApplicationRestart);
    flow.applicationCrashEvent.Remove(this, &TrackingManager::OnApplicationCrash);
    Game().online->RequestsManager().serverCrashEvent.Remove(this, &TrackingManager::OnServerCrash);
    if (initialized) {
        InputActivity().Remove(this, &TrackingManager::OnInputActivityEvent);
    }
    initialized = false;
}

void TrackingManager::OnInputActivityEvent() {
    lastActivityTime = base::Clock::UtcNow();
    if (trackingState == TrackingState::SessionClosedInactivity) {
        StartSession();
    }
}

void TrackingManager::OnApplicationPaused(bool paused) {
    if (paused) {
        base::Log::Info("[Tracking] application Paused");
        ForEachEvent(&BaseTrackEvent::Pause);
        if (initialized) {
            EventsSaver->SaveEvents();
        }
        EndSession(StopCause::app_in_background);
        VantoServicesManager::Instance().OnApplicationPaused(true);
    } else {
        base::Log::Info("[Tracking] application Resumed");
        VantoServicesManager::Instance().OnApplicationPaused(false);
        ForEachEvent(&BaseTrackEvent::Resume);
    }
}

void TrackingManager::OnApplicationQuit() {
    base::Log::Info("[Tracking] application Quit");
    ForEachEvent(&BaseTrackEvent::Quit);
    if (initialized) {
        EventsSaver->OnQuit();
    }
    EndSession(StopCause::app_close);
}

void TrackingManager::OnApplicationRestart() {
    base::Log::Info("[Tracking] application Restart");
    EndSession(StopCause::app_restart);
}

void TrackingManager::OnApplicationCrash(const std::string& condition, const std::string& stackTrace,
                                         base::LogType type) {
    base::Log::Info("[Tracking] application Crash");
    const std::vector<base::Ref<BaseTrackEvent>> events = _trackEvents;
    for (const base::Ref<BaseTrackEvent>& event : events) {
        event->ApplicationCrash(condition, stackTrace, type);
    }
    EndSession(StopCause::app_crashed);
}

void TrackingManager::OnServerCrash(int errorCode, const std::string& responseText, const std::string& url) {
    base::Log::Info("[Tracking] server Crash");
    const std::vector<base::Ref<BaseTrackEvent>> events = _trackEvents;
    for (const base::Ref<BaseTrackEvent>& event : events) {
        event->ServerCrash(errorCode, responseText, url);
    }
    EndSession(StopCause::app_crashed);
}

// Sending

void TrackingManager::PushFerroEvent(std::unique_ptr<BaseTrackEventData> data) {
    TrackingEventDispatcher& ferro = Ferro();
    const bool sessionOpen = trackingState == TrackingState::SessionIsProgress;
    const bool isDownload = data->EventName() == "player.contentDownload";
    if (ferro.SesionInProgress() && (sessionOpen || isDownload)) {
        ferro.SendEvent(data->EventName(), *data);
        return;
    }
    const std::string className(data->ClassName());
    _eventsListFerro.push_back(std::move(data));
    base::Log::Info("[Tracking] PushFerroEvent count = {} event = {}", _eventsListFerro.size(), className);
}

void TrackingManager::PushAppFlyerEvent(const std::string& eventName, std::unique_ptr<BaseTrackEventData> data) {
    if (trackingState == TrackingState::SessionIsProgress && AppsFlyer().SesionInProgress()) {
        AppsFlyer().SendEvent(eventName, *data);
        return;
    }
    _eventsListAppsFlyer.emplace_back(eventName, std::move(data));
}

void TrackingManager::FlushFerroEvents() {
    TrackingEventDispatcher& ferro = Ferro();
    if (!ferro.SesionInProgress() || _eventsListFerro.empty()) {
        return;
    }
    base::Log::Info("[Tracking] FlushFerroEvents {}", _eventsListFerro.size());
    const std::vector<std::unique_ptr<BaseTrackEventData>> queued = std::move(_eventsListFerro);
    _eventsListFerro.clear();
    for (const std::unique_ptr<BaseTrackEventData>& data : queued) {
        ferro.SendEvent(data->EventName(), *data);
    }
}

void TrackingManager::FlushAppsFlyerEvents() {
    if (!AppsFlyer().SesionInProgress() || _eventsListAppsFlyer.empty()) {
        return;
    }
    base::Log::Info("[Tracking] FlushAppsFlyerEvents {}", _eventsListAppsFlyer.size());
    const auto queued = std::move(_eventsListAppsFlyer);
    _eventsListAppsFlyer.clear();
    for (const auto& [name, data] : queued) {
        AppsFlyer().SendEvent(name, *data);
    }
}

void TrackingManager::FlushEvents() {
    FlushFerroEvents();
    FlushAppsFlyerEvents();
}

void TrackingManager::StartSession() {
    base::Log::Info("[Tracking] StartSession previosState = {}", base::EnumName(trackingState));
    _eventsListFerro.insert(_eventsListFerro.begin(), GetEvent<MobileStartTrackEvent>()->GetMobileStart(false));
    base::Log::Info("[Tracking] PushFerroEvent count = {} event = MobileStartTrackEvent", _eventsListFerro.size());
    _eventsListFerro.insert(_eventsListFerro.begin() + 1, GetEvent<SessionStartTrackEvent>()->GetSessionStart());
    base::Log::Info("[Tracking] PushFerroEvent count = {} event = SessionStartTrackEvent", _eventsListFerro.size());
    if (trackingState != TrackingState::SessionClosedInactivity) {
        ForEachEvent(&BaseTrackEvent::Init);
        EventsSaver->Init();
    }
    FlushEvents();
    trackingState = TrackingState::SessionIsProgress;
}

void TrackingManager::UninitEvents() {
    ForEachEvent(&BaseTrackEvent::Uninit);
    EventsSaver->Unit();
}

void TrackingManager::EndSession(StopCause cause) {
    FlushEvents();
    if (trackingState == TrackingState::SessionClosedInactivity && cause != StopCause::no_activity) {
        // Idle since the last session end: what changed meanwhile is still kept, with no second end.
        trackingState = TrackingState::SessionClosed;
        UninitEvents();
        PlayerPrefsManager::SetObjectAndSave(TRACKING_DATA, SavedData());
        return;
    }
    if (trackingState != TrackingState::SessionIsProgress) {
        return;
    }
    base::Log::Info("[Tracking] EndSession stopCause = {}", base::EnumName(cause));
    GetEvent<SessionEndTrackEvent>()->SendSessionEnd(cause);
    GetEvent<MobileStopTrackEvent>()->SendMobileStop(cause);
    trackingState =
        cause == StopCause::no_activity ? TrackingState::SessionClosedInactivity : TrackingState::SessionClosed;
    if (cause != StopCause::no_activity) {
        UninitEvents();
    }
    AllignToCurrentRess(*SavedData().savedResources);
    ResetSessionVariables();
    ++SavedData().sessionId;
    PlayerPrefsManager::SetObjectAndSave(TRACKING_DATA, SavedData());
}

// Getters

std::string TrackingManager::UserId() const {
    return Game().user ? Game().user->serverUserId() : std::string();
}

int TrackingManager::SessionId() const {
    return trackedData ? trackedData->sessionId : 0;
}

int TrackingManager::UserPower() const {
    const StatisticsManager* statistics = Game().statistics.Get();
    return statistics && statistics->statisticsData ? LowBits(statistics->statisticsData->power.global_power) : 0;
}

int TrackingManager::HQLevel() const {
    return Game().buildings ? Game().buildings->GetTownHallLevel() : 0;
}

double TrackingManager::GLBPlayTime() const {
    return trackedData ? base::RoundHalfEven(trackedData->playTime) : 0;
}

std::string TrackingManager::ActiveHeroDisplayName() const {
    const HeroesManager* heroes = Game().heroes.Get();
    if (!heroes || !heroes->activePreset || !heroes->activePreset->hero || !heroes->activePreset->hero->heroData) {
        return "-";
    }
    return heroes->activePreset->hero->heroData->GetName();
}

std::string TrackingManager::ActiveHeroName() const {
    const std::string name = ActiveHeroDisplayName();
    return name == "-" ? name : base::ToLower(name);
}

int TrackingManager::ActiveHeroLevel() const {
    const HeroesManager* heroes = Game().heroes.Get();
    if (!heroes || !heroes->activePreset || !heroes->activePreset->hero) {
        return 0;
    }
    return heroes->activePreset->hero->level;
}

int TrackingManager::KingdomId() const {
    return Game().user ? Game().user->KingdomId() : 0;
}

base::Vec3 TrackingManager::UserPosition() const {
    const KingdomManager* kingdom = Game().kingdom.Get();
    if (!kingdom || !kingdom->MapController || !Game().user) {
        return {};
    }
    return kingdom->MapController->mapInfo.GetWorldPosition(Game().user->tileIndex());
}

std::string TrackingManager::ShortDateTime(double instant) {
    return base::FormatDate(instant, SHORT_DATE) + " " + base::FormatDate(instant, SHORT_TIME);
}

std::string TrackingManager::TileLocation(int tile) {
    const KingdomManager* kingdom = Game().kingdom.Get();
    const base::Vec3 position =
        kingdom && kingdom->MapController ? kingdom->MapController->mapInfo.GetWorldPosition(tile) : base::Vec3{};
    return base::ToText(position.x) + "_" + base::ToText(position.z);
}

BonusCategory TrackingManager::BonusCategoryOf(const std::string& code) const {
    // Asked without a message: a code that the design data lacks is only reported as such.
    const base::Ref<ModifierData> modifier = Design().modifiersData->FindModifier(code);
    if (!modifier) {
        return BonusCategory::Other;
    }
    const ModifierData& group = *modifier.Get();
    const auto found = BonusesDictionary.find(std::type_index(typeid(group)));
    return found == BonusesDictionary.end() ? BonusCategory::Other : found->second;
}

// Resources

void TrackingManager::AllignToCurrentRess(std::map<std::string, double>& resources) const {
    for (const std::string& type : resTypes) {
        resources[type] = base::RoundHalfEven(Game().resources->GetCurrentStorageFor(type));
    }
}

void TrackingManager::InitializeRessData(std::map<std::string, double>& resources) const {
    for (const std::string& type : resTypes) {
        resources.try_emplace(type, 0);
    }
}

void TrackingManager::ResetRessData(std::map<std::string, double>& resources) const {
    for (const std::string& type : resTypes) {
        if (auto found = resources.find(type); found != resources.end()) {
            found->second = 0;
        }
    }
}

void TrackingManager::GetRessAfterLastAction() {
    const auto& saved = SavedData().savedResources;
    for (const std::string& type : resTypes) {
        const auto found = saved ? saved->find(type) : decltype(saved->find(type)){};
        ressLastAction[type] = saved && found != saved->end() ? found->second : 0;
    }
}

void TrackingManager::ResetSessionVariables() {
    ResetRessData(resourcesGained);
    ResetRessData(resourcesSpent);
}

void TrackingManager::CollectLoginInfo() {
    currentInfo.resources.clear();
    AllignToCurrentRess(currentInfo.resources);
    currentInfo.realm = KingdomId();
    currentInfo.tile = Game().user ? Game().user->tileIndex() : 0;
    InitializeRessData(resourcesSpent);
    InitializeRessData(resourcesGained);
    GetRessAfterLastAction();
}

// Forwarding: nothing belongs to a player whose analytics are not loaded yet.

void TrackingManager::OnCustomFlyer(CustomFlyerEventName milestone) {
    if (!trackedData) {
        return;
    }
    GetEvent<CustomTrackFlyerEvent>()->OnCustomFlyer(milestone);
}

void TrackingManager::OnHeroLevelGained(const base::Ref<Hero>& hero) {
    if (hero->level == HERO_MILESTONE_LEVEL) {
        OnCustomFlyer(CustomFlyerEventName::HERO_LEVEL_3);
    }
}

void TrackingManager::OnHardCurrencySpent() {
    OnCustomFlyer(CustomFlyerEventName::FIRST_HC_SPENT);
}

void TrackingManager::OnOffersShown(const Trade& trade) {
    if (trackedData) {
        GetEvent<OffersShownTrackEvent>()->OnOffersShown(trade);
    }
}

void TrackingManager::OnShopMenuExit() {
    if (trackedData) {
        GetEvent<ShopMenuExitTrackEvent>()->OnShopMenuExit();
    }
}

void TrackingManager::OnEventStart(const GameEventResponseData& event, std::int64_t secondsLeft) {
    if (!trackedData) {
        return;
    }
    EventStartTrackEvent& starts = *GetEvent<EventStartTrackEvent>();
    if (!starts.HasData()) {
        starts.LoadData();
    }
    starts.EventStartTrack(event, secondsLeft);
}

void TrackingManager::SendSupportHeroEvent(const HeroSupportRequestData& request, HeroEquipmentAction action) {
    if (trackedData) {
        GetEvent<HeroSupportTrackEvent>()->TrackHeroSupportEvent(request, action);
    }
}

void TrackingManager::OnCargoQuest(const CargoQuestItem& quest, QuestStatus status, CargoType cargoType) {
    if (trackedData) {
        GetEvent<QuestsTrackEvent>()->OnCargoQuestTracker(quest, status, cargoType);
    }
}

void TrackingManager::OnShopEnter() {
    if (!trackedData) {
        return;
    }
    GetEvent<ShopTrackFlyerEvent>()->OnShopEnter();
}

void TrackingManager::OnItemAction(const ItemData& item, ShopItemAction action, const Loots* rewards) {
    if (trackedData && action != ShopItemAction::BUY && item.type == ItemType::Chest) {
        GetEvent<HeroShardsTrackEvent>()->OnItemAction(rewards);
    }
}

void TrackingManager::OnCargoChange(CargoType cargoType) {
    if (trackedData) {
        GetEvent<EconomyTrackEvent>()->OnCargoChange(cargoType);
    }
}

void TrackingManager::OnCustomerSupportAsked() {
    if (!trackedData) {
        return;
    }
    GetEvent<CustomerSupportTrackEvent>()->OnCustomerSupport();
}

void TrackingManager::OnRateApp(RateAppAction action) {
    if (!trackedData) {
        return;
    }
    GetEvent<RateAppTrackEvent>()->OnRateApp(action);
}

void TrackingManager::OnReportAdded(const ReportResponseData& report) {
    if (report.read || !trackedData) {
        return;
    }
    if (report.ReportSubtype() == MarchType::SCOUT) {
        GetEvent<ScoutSummaryTrackEvent>()->OnReportAdded(report);
    } else if (!report.IsAttackReport() || report.IsAttackOnNPC()) {
        GetEvent<ReportTrackEvent>()->OnReportAdded(report);
    } else {
        GetEvent<BattleReportTrackEvent>()->OnReportAdded(report);
    }
    GetEvent<InventoryTrackEvent>()->OnReportAdded(report);
    GetEvent<ConsumableTrackEvent>()->OnReportAdded(report);
    GetEvent<HeroShardsTrackEvent>()->OnReportAdded(report);
}

void TrackingManager::TrackBattleReport(const ReportResponseData& report) {
    if (!trackedData) {
        return;
    }
    GetEvent<BattleDetailsTrackEvent>()->TrackBattleDetails(report);
    GetEvent<BattleBoostsTrackEvent>()->TrackBattleBoosts(report._id, report.IsAttacker());
}

void TrackingManager::CallInstantTrackEvents(const TrackedTroops& troops, ActionType action) {
    if (!trackedData) {
        return;
    }
    // In the order of registration: the economy event reports ahead of the units event.
    const std::vector<base::Ref<BaseTrackEvent>> events = _trackEvents;
    for (const base::Ref<BaseTrackEvent>& event : events) {
        BaseTrackEvent& family = *event.Get();
        if (const auto handler = _dataType.find(std::type_index(typeid(family))); handler != _dataType.end()) {
            handler->second(family, troops, action);
        }
    }
    if (OnInstantTroopsEvent.HasListeners()) {
        OnInstantTroopsEvent.Raise(troops, action);
    }
}

void TrackingManager::SendUnitsTrackEvent(BaseTrackEvent& event, const TrackedTroops& troops, ActionType action) {
    static_cast<UnitsTrackEvent&>(event).TrackEventTroops(troops, action, {}, {});
}

void TrackingManager::SendEconomyTrackEvent(BaseTrackEvent& event, const TrackedTroops& troops, ActionType action) {
    static_cast<EconomyTrackEvent&>(event).OnTroopsEvent(troops, action, {}, {});
}

void TrackingManager::UpdateUserLocation() {
    currentInfo.realm = KingdomId();
    currentInfo.tile = Game().user ? Game().user->tileIndex() : 0;
}

}  // namespace tidecrown
