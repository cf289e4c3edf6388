#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "base/event.h"
#include "base/log.h"
#include "base/math.h"
#include "base/ordered_map.h"
#include "model/game/base_manager.h"
#include "model/network/messages/troop_records.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/tracking_save_data.h"
#include "model/tracking/tracking_types.h"

namespace tidecrown {

class BaseTrackEventData;
class Hero;
class ItemData;
class ReportResponseData;
class Trade;
struct CargoQuestItem;
class TrackingEventDispatcher;
class TrackingEventsSaver;
struct GameEventResponseData;
struct HeroSupportRequestData;
struct Loots;
enum class CargoType;
enum class QuestStatus;
enum class RateAppAction;
enum class ShopItemAction;

/// Troops by unit code.
using TrackedTroops = TroopTable;

/// Balances and place of the player when the managers have their data.
struct TrackedInfo {
    std::map<std::string, double> resources;
    int realm = 0;
    int tile = 0;
};

/// Observes the player and reports it to the analytics services. A tracking session opens once the player's data has
/// loaded and ends after five idle minutes, or at a pause, quit, restart or crash; what is reported while no session
/// is open waits in memory. One object per family of events listens to the managers.
class TrackingManager final : public BaseManager {
public:
    static constexpr const char* TRACKING_DATA = "trackingData";
    static constexpr int CLEAN_RECORDINGS_PERIOD_DAYS = 7;
    static constexpr float inactivityInterval = 300;  // seconds

    TrackingManager();
    ~TrackingManager() override;

    void LoadTrackedData();
    void Init();
    void Update(float deltaTime);
    void Reset() override;

    void OnInputActivityEvent();
    void OnApplicationPaused(bool paused);
    void OnApplicationQuit();
    void OnApplicationRestart();
    void OnApplicationCrash(const std::string& condition, const std::string& stackTrace, base::LogType type);
    void OnServerCrash(int errorCode, const std::string& responseText, const std::string& url);

    /// Sends at once while both sessions are open, and queues otherwise.
    void PushFerroEvent(std::unique_ptr<BaseTrackEventData> data);
    void PushAppFlyerEvent(const std::string& eventName, std::unique_ptr<BaseTrackEventData> data);
    void FlushFerroEvents();
    void FlushAppsFlyerEvents();
    void FlushEvents();
    void StartSession();
    void EndSession(StopCause cause);

    /// The object of one family; null when it has none.
    template <class T>
    [[nodiscard]] T* GetEvent() const {
        const auto found = _eventIndex.find(std::type_index(typeid(T)));
        return found == _eventIndex.end() ? nullptr : static_cast<T*>(_trackEvents[found->second].Get());
    }

    // What the rest of the game reports.
    void OnCustomFlyer(CustomFlyerEventName milestone);
    void OnHeroLevelGained(const base::Ref<Hero>& hero);
    void OnHardCurrencySpent();
    /// A pack of the real-money shop shown in detail.
    void OnOffersShown(const Trade& trade);
    /// The real-money shop closed.
    void OnShopMenuExit();
    /// Once per definition and start.
    void OnEventStart(const GameEventResponseData& event, std::int64_t secondsLeft);
    void SendSupportHeroEvent(const HeroSupportRequestData& request, HeroEquipmentAction action);
    /// The cargo panels' model, for each quest it lists as done.
    void OnCargoQuest(const CargoQuestItem& quest, QuestStatus status, CargoType cargoType);
    /// `rewards` is null when the action brought none.
    void OnItemAction(const ItemData& item, ShopItemAction action, const Loots* rewards);
    void OnShopEnter();
    void OnCustomerSupportAsked();
    /// The cargo panels' button that draws new quests.
    void OnCargoChange(CargoType cargoType);
    void OnRateApp(RateAppAction action);
    void OnReportAdded(const ReportResponseData& report);
    void TrackBattleReport(const ReportResponseData& report);
    /// From instant training, instant healing and dismissal.
    void CallInstantTrackEvents(const TrackedTroops& troops, ActionType action);
    void UpdateUserLocation();

    // What the payloads read, live at every call.
    [[nodiscard]] std::string UserId() const;
    [[nodiscard]] int SessionId() const;
    [[nodiscard]] int UserPower() const;
    [[nodiscard]] int HQLevel() const;
    [[nodiscard]] double GLBPlayTime() const;
    /// Lower-cased; "-" without a hero.
    [[nodiscard]] std::string ActiveHeroName() const;
    /// As shown; "-" without a hero.
    [[nodiscard]] std::string ActiveHeroDisplayName() const;
    [[nodiscard]] int ActiveHeroLevel() const;
    [[nodiscard]] int KingdomId() const;
    [[nodiscard]] base::Vec3 UserPosition() const;
    /// The one short form of dates and times in the records, of a UTC instant in seconds.
    [[nodiscard]] static std::string ShortDateTime(double instant);
    /// The world position of a tile's centre as "x_z"; the origin while the sea map is not made.
    [[nodiscard]] static std::string TileLocation(int tile);

    /// The family of a modifier's group; `Other` for a code that no known group holds.
    [[nodiscard]] BonusCategory BonusCategoryOf(const std::string& code) const;

    /// Rounded current balances into `resources`, for every type.
    void AllignToCurrentRess(std::map<std::string, double>& resources) const;
    void InitializeRessData(std::map<std::string, double>& resources) const;
    void ResetRessData(std::map<std::string, double>& resources) const;
    void GetRessAfterLastAction();
    void ResetSessionVariables();
    void CollectLoginInfo();

    /// Loaded with the player; null before.
    [[nodiscard]] TrackingSaveData& SavedData();
    [[nodiscard]] TrackingState State() const { return trackingState; }
    /// What waits for the services client, oldest first.
    [[nodiscard]] const std::vector<std::unique_ptr<BaseTrackEventData>>& QueuedFerroEvents() const {
        return _eventsListFerro;
    }

    base::Event<const TrackedTroops&, ActionType> OnInstantTroopsEvent;

    std::vector<std::string> resTypes;
    TrackingState trackingState = TrackingState::SessionClosed;
    bool initialized = false;
    bool isPayingSession = false;
    double sessionDuration = 0;   // seconds of play-state frames
    double lastActivityTime = 0;  // UTC seconds
    TrackedInfo currentInfo;
    std::optional<TrackingSaveData> trackedData;
    std::vector<std::string> offersClickedList;
    std::map<std::string, double> resourcesSpent;
    std::map<std::string, double> resourcesGained;
    std::map<std::string, double> ressLastAction;
    /// Controller class names to the menu that the menu flow reports.
    std::map<std::string, MenuNames> LastMenuDictionary;
    /// Modifier groups of the design data to the family that the boost records name.
    std::map<std::type_index, BonusCategory> BonusesDictionary;
    base::Ref<TrackingEventsSaver> EventsSaver;

private:
    /// Every family, in the order in which they hear of anything; in tracking_events.cpp.
    void RegisterTrackEvents();
    template <class T>
    void AddTrackEvent();
    void ForEachEvent(void (BaseTrackEvent::*operation)());
    [[nodiscard]] TrackingEventDispatcher& Ferro() const { return *_trackingFerro; }
    [[nodiscard]] TrackingEventDispatcher& AppsFlyer() const;
    static TrackingSaveData GetSavedTrackingData();
    void InitSaveRess();
    void CleanRecordingsIfDue();
    void UninitEvents();

    std::vector<base::Ref<BaseTrackEvent>> _trackEvents;
    std::map<std::type_index, size_t> _eventIndex;
    /// The families that hear of instant troops, with what they are told.
    using InstantTroopsHandler = void (*)(BaseTrackEvent&, const TrackedTroops&, ActionType);
    static void SendUnitsTrackEvent(BaseTrackEvent& event, const TrackedTroops& troops, ActionType action);
    static void SendEconomyTrackEvent(BaseTrackEvent& event, const TrackedTroops& troops, ActionType action);

    TrackingEventDispatcher* _trackingFerro = nullptr;  // lives as long as the game
    std::map<std::type_index, InstantTroopsHandler> _dataType;
    std::vector<std::unique_ptr<BaseTrackEventData>> _eventsListFerro;
    std::vector<std::pair<std::string, std::unique_ptr<BaseTrackEventData>>> _eventsListAppsFlyer;
    base::Ref<TrackingEventDispatcher> _trackingAppsFlyer;
};

template <class T>
inline void TrackingManager::AddTrackEvent() {
    const std::type_index key(typeid(T));
    if (_eventIndex.contains(key)) {
        throw std::logic_error("a tracking event is registered twice");
    }
    _eventIndex.emplace(key, _trackEvents.size());
    _trackEvents.push_back(base::Make<T>());
}

}  // namespace tidecrown
