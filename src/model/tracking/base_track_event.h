#pragma once

#include <memory>
#include <string>

#include "base/log.h"
#include "base/ref.h"

namespace tidecrown {

class BaseTrackEventData;
class TrackingManager;
struct TrackingSaveData;

/// The prefixes of record ids; each is followed by its saved counter.
class TrackingConstantsHolder {
public:
    static constexpr const char* REPORT_SUCCESS = "success";
    static constexpr const char* ECONOMY_ID = "economy_";
    static constexpr const char* BUILD_ID = "build_";
    static constexpr const char* UNITS_ID = "units_";
    static constexpr const char* SCOUT_SUM_ID = "scout_";
    static constexpr const char* TELEPORT_ID = "teleport_";
    static constexpr const char* MARCH_ID = "march_";
    static constexpr const char* SPEEDUP_ID = "speedup_";
    static constexpr const char* ITEMS_ID = "items_";
    static constexpr const char* NPC_ATACK_ID = "npc_attack_";
    static constexpr const char* RESEARCH_ID = "research_";
    static constexpr const char* CRAFTING_ID = "crafting_";
    static constexpr const char* MERGING_ID = "merging_";
    static constexpr const char* INVENTORY_ID = "inventory_";
    static constexpr const char* ALLIANCE_STATUS_ID = "alliance_status_";
    static constexpr const char* ALLIANCE_MENU_ID = "alliance_menu_";
    static constexpr const char* QUEST_ID = "quest_";
    static constexpr const char* HERO_LEVEL_ID = "hero_level_";
    static constexpr const char* ZOOM_ID = "zoom_";
    static constexpr const char* CHAT_ID = "chat_";
    static constexpr const char* HERO_SKILL_ID = "hero_skill_";
    static constexpr const char* CUSTOMIZATION_ID = "customization_";
    static constexpr const char* MENU_FLOW_ID = "menu_flow_";
    static constexpr const char* EVENT_START_ID = "event_start_";
    static constexpr const char* EVENT_MILESTONE_ID = "event_milestone_";
    static constexpr const char* HERO_EQUIPMENT_ID = "hero_equipment_";
    static constexpr const char* IAP_ID = "iap_";
    static constexpr const char* SHOP_ID = "shop_";
    static constexpr const char* REINFORCE_ID = "reinforcement_";
    static constexpr const char* OFFERS_SHOWN_ID = "offer_shown_";
    static constexpr const char* RESOURCE_ID = "resource_";
    static constexpr const char* BONUSES_ID = "bonus_";
    static constexpr const char* NOTIFICATION_ID = "notifications_";
    static constexpr const char* HERO_SUPPORT_ID = "support_hero_";
    static constexpr const char* HERO_SHARDS_ID = "hero_shards_";
    static constexpr const char* TEMPORARY_BOOST_ID = "temporary_boost_";
    static constexpr const char* RATE_ID = "rate_";
    static constexpr const char* FLAME_ID = "flame_";
    static constexpr const char* CHEST_ID = "chest_";
    static constexpr const char* HELP_REQUESTED_ID = "help_requested_";
    static constexpr const char* HELP_GIVEN_ID = "help_given_";
    static constexpr const char* TUTORIAL_STEP_ID = "tutorial_step_";

    /// Adds one to the counter, and gives the prefix with the new value.
    [[nodiscard]] static std::string NextId(const char* prefix, int& counter);
    /// The prefix with the counter as it is.
    [[nodiscard]] static std::string CurrentId(const char* prefix, int counter);

protected:
    ~TrackingConstantsHolder() = default;
};

/// One family of analytics events. The tracking manager owns one object of each family: `Init` at a session start,
/// where the family subscribes to what it reports, `Uninit` at a session end.
class BaseTrackEvent : public base::Object, public TrackingConstantsHolder {
public:
    void Init();
    void Uninit();
    void Pause();
    void Resume();
    void Quit();
    void ServerCrash(int errorCode, const std::string& responseText, const std::string& url);
    void ApplicationCrash(const std::string& condition, const std::string& stackTrace, base::LogType type);
    [[nodiscard]] bool CanSendEvent() const { return initialized || !requiresInitialization; }

    /// Every play-state frame, whatever the flags.
    virtual void OnUpdate(float /*deltaTime*/) {}

    [[nodiscard]] bool IsInitialized() const { return initialized; }

    bool requiresInitialization = true;

protected:
    virtual void OnInit() {}
    virtual void OnUninit() {}
    virtual void OnPaused() {}
    virtual void OnResume() {}
    virtual void OnQuit() {}
    virtual void OnServerCrash(int /*errorCode*/, const std::string& /*responseText*/, const std::string& /*url*/) {}
    virtual void OnApplicationCrash(const std::string& /*condition*/, const std::string& /*stackTrace*/,
                                    base::LogType /*type*/) {}

    /// To the services event client.
    void SendEvent(std::unique_ptr<BaseTrackEventData> data) const;
    /// To the attribution client, under the caller's name.
    void SendFlyerEvent(const std::string& eventName, std::unique_ptr<BaseTrackEventData> data) const;

    [[nodiscard]] static TrackingManager& tracking();
    [[nodiscard]] static TrackingSaveData& saved();

    bool initialized = false;
};

}  // namespace tidecrown
