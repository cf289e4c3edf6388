/*
 * Declares the payloads for consumable items and speed-ups, and the tracker that fills them. The
 * tracker listens to game events between OnInit and OnUninit, while its public methods let other
 * code restore timers, hand over a battle report or set the item source. Its private fields mostly
 * carry values from one step of a handler to the next, so they describe the event in progress and
 * not a total.
 */
#pragma once

#include <map>
#include <string>

#include "base/enum_names.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

class ItemData;
class ReportResponseData;
class TimerCalv;
struct ExtendedPurchaseData;
struct Loots;
struct TimedGiftEndpointData;
// These opaque declarations fix int as the underlying type, so the full enum definitions must use
// it too.
enum class FlameState;
enum class GiftCategory;
enum class ShopItemAction;
enum class TimerType;

struct ConsumableItemTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(ConsumableItemTrackEventData);

    TrackText Items_id;
    TrackText Item_code;
    TrackText Action_type;
    TrackText Item_category;
    TrackText Currency_type;
    double Currency_cost = 0;
    int Item_amount = 0;
    int Balance = 0;
    TrackText Items_location;
    TrackText Items_tab;
    TrackText Modifier_name;
    int Modifier_value = 0;
    TrackText Item_source;
    TrackText Install_date;
};
// A new field has to be listed here as well as in the struct, or it will be missing from the JSON.
JSON_DERIVED_FIELDS(ConsumableItemTrackEventData, SimpleTrackEventData, Items_id, Item_code, Action_type, Item_category,
                    Currency_type, Currency_cost, Item_amount, Balance, Items_location, Items_tab, Modifier_name,
                    Modifier_value, Item_source, Install_date);

struct ConsumableSpeedupTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(ConsumableSpeedupTrackEventData);

    TrackText Speedup_id;
    TrackText Speedup_name;
    int Speedup_time = 0;
    int Speedup_percentage = 0;
    TrackText Speedup_target;
    TrackText Speedup_target_name;
    TrackText Speedup_target_id;
    int Speedups_used = 0;
};
JSON_DERIVED_FIELDS(ConsumableSpeedupTrackEventData, SimpleTrackEventData, Speedup_id, Speedup_name, Speedup_time,
                    Speedup_percentage, Speedup_target, Speedup_target_name, Speedup_target_id, Speedups_used);

/// The shop items that the player buys, uses or receives, and every speed-up used on a running job.
class ConsumableTrackEvent final : public BaseTrackEvent {
public:
    // GetItemLocation can send an enumerator's name as text, so renaming one can change the
    // tracked data.
    NAMED_MEMBER_ENUM(ItemSource, Quest, Gift, Proving_Grounds, Alliance_Help, Challenge, Event, IAP_Pack, Shop,
                      Rewards_ship, Eternal_flame, Timed_chest, PVP, NPC);
    NAMED_MEMBER_ENUM(ItemLocation, Store, Guild_Store, My_Items);

    // Id and type are copied when the timer is stored, so a speed-up can still be described after
    // the timer is gone.
    struct TargetTimer {
        std::string targetId;
        TimerType type;
    };

    /// The running jobs that the saved records name.
    void LoadSavedTimers();
    void OnReportAdded(const ReportResponseData& report);
    // The value lasts until a handler sets another; OnConsumable does so except during the flame
    // rewards.
    void SetItemSource(ItemSource source) { _itemSource = source; }
    // A view of the live map: it changes as timers start and end, and OnUninit empties it.
    [[nodiscard]] const std::map<std::string, TargetTimer>& TargetTimers() const { return _targetTimers; }

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnConsumable(const std::string& itemCode, int itemCount, ShopItemAction itemAction,
                      const std::string& timerId);
    void OnTimerCreate(const base::Ref<TimerCalv>& timer);
    void OnTimerEnd(const base::Ref<TimerCalv>& timer);
    void ItemsDataSetup(const std::string& itemCode, int itemCount, const ItemData& itemData, ShopItemAction itemAction,
                        std::string sourceId);
    void SpeedupDataSetup(const std::string& itemCode, const std::string& targetId, TimerType timerType);
    void SetModifier(const ItemData& item);
    [[nodiscard]] std::string GetItemLocation(ShopItemAction itemAction) const;
    [[nodiscard]] std::string GetSourceId(ShopItemAction itemAction) const;
    void ResetValues();
    void TrackFlameRewardItems(FlameState state, int streak);
    void OnChestClaimed(const TimedGiftEndpointData& gift);
    void ChestDataSetup(const std::string& itemCode, int itemCount, const ItemData& itemData);
    void OnItemClaimed(const Loots& loots, GiftCategory category);
    void OnIAP(const Loots& rewards, const ExtendedPurchaseData& purchase, const base::Action<>& finish);

    ItemSource _itemSource = ItemSource::Shop;
    bool _flameRewards = false;  // the flame's rewards keep their source
    std::string _modifierName;
    int _modifierValue = 0;
    // OnConsumable fills one of these two, according to the speed-up's type.
    int _speedupTime = 0;
    int _speedupPercentage = 0;
    // 0 while no buy-and-use is pending, 1 between its first and second call.
    int _buyAndUseCounter = 0;
    int _speedupsUsed = 0;
    // Keyed by timer id.
    std::map<std::string, TargetTimer> _targetTimers;
};

}  // namespace tidecrown
