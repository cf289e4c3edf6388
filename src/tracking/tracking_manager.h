#pragma once

#include <cstdint>

#include "base/event.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "core/base_manager.h"
#include "economy/troops/troop_records.h"
#include "tracking/tracking_types.h"

namespace tidecrown {

class ReportResponseData;
class ItemData;
struct GameEventResponseData;
struct HeroSupportRequestData;
struct Loots;
enum class ShopItemAction;

class TrackingManager final : public BaseManager {
public:
    /// Troops that came at once, and how.
    base::Event<const base::OrderedMap<std::string, int>&, ActionType> OnInstantTroopsEvent;

    void OnCustomFlyer(CustomFlyerEventName /*milestone*/) { NotBuiltYet("TrackingManager::OnCustomFlyer"); }
    void SendSupportHeroEvent(const HeroSupportRequestData& /*request*/, HeroEquipmentAction /*action*/) {
        NotBuiltYet("TrackingManager::SendSupportHeroEvent");
    }
    /// `rewards` is null when the action brought none.
    void OnItemAction(const ItemData& /*item*/, ShopItemAction /*action*/, const Loots* /*rewards*/) {
        NotBuiltYet("TrackingManager::OnItemAction");
    }
    /// Reports units trained, healed or dismissed at once, with gold.
    void CallInstantTrackEvents(const TroopTable& /*troops*/, ActionType /*action*/) {
        NotBuiltYet("TrackingManager::CallInstantTrackEvents");
    }
    void OnReportAdded(const ReportResponseData& /*report*/) { NotBuiltYet("TrackingManager::OnReportAdded"); }
    /// Once per definition and start.
    void OnEventStart(const GameEventResponseData& /*event*/, std::int64_t /*secondsLeft*/) {
        NotBuiltYet("TrackingManager::OnEventStart");
    }
    void OnRateApp(RateAppAction /*action*/) { NotBuiltYet("TrackingManager::OnRateApp"); }
    void LoadTrackedData() { NotBuiltYet("TrackingManager::LoadTrackedData"); }
    void Init() { NotBuiltYet("TrackingManager::Init"); }
    void Update(float /*deltaTime*/) { NotBuiltYet("TrackingManager::Update"); }
};

}  // namespace tidecrown
