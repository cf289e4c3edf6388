/*
 * Turns item events into tracking records: one for an item bought, used or received, and another
 * when a speed-up is spent on a known job. The handlers bound in OnInit look up the item's design
 * data, then settle its source and modifier before a payload is filled and sent. The map of target
 * timers links timer ids to activity ids, so that a speed-up can name the job it shortened.
 * Source, modifier and speed-up values are scratch state shared by the handlers, so the order of
 * setting, sending and resetting matters.
 */
#include "model/tracking/economy/consumable_track_event.h"

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/flame_data.h"
#include "model/designdata/tables/store_data.h"
#include "model/designdata/types/item_types.h"
#include "model/designdata/types/loots.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/eternal_flame.h"
#include "model/events/gift_manager.h"
#include "model/events/timed_gift.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/store/iap_manager.h"
#include "model/store/online_services_manager.h"
#include "model/tracking/tracking_events_saver.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

// Callers test the result for null, so an item code without design data yields no record.
base::Ref<ItemData> ItemOf(std::string_view code) {
    return Design().consumableItemData->GetItemDataByID(code);
}

bool IsSpeedUp(const ItemData& item) {
    return item.type == ItemType::SpeedUp || item.type == ItemType::SailSpeedUp;
}

}  // namespace

void ConsumableTrackEvent::OnInit() {
    Game().timedRewards->eternalFlame->OnflameRewardCollected.Add(this, &ConsumableTrackEvent::TrackFlameRewardItems);
    ConsumableManager::OnConsumableAction().Add(this, &ConsumableTrackEvent::OnConsumable);
    Game().timers->SubscribeToTimerCreate(this, &ConsumableTrackEvent::OnTimerCreate);
    Game().timers->SubscribeToTimerCancel(this, &ConsumableTrackEvent::OnTimerEnd);
    Game().timers->SubscribeToTimerComplete(this, &ConsumableTrackEvent::OnTimerEnd);
    Game().timedRewards->timedGift->OnTimedGiftClaimed.Add(this, &ConsumableTrackEvent::OnChestClaimed);
    Game().giftManager->OnGiftItemClaimed.Add(this, &ConsumableTrackEvent::OnItemClaimed);
    Game().onlineServices->iapManager->onPurchaseSucceded.Add(this, &ConsumableTrackEvent::OnIAP);
    // Comes after the subscriptions to pick up jobs that were already running, since no create
    // event will arrive here for them.
    LoadSavedTimers();
}

// A manager may be null by now, and its events are then skipped; OnConsumableAction is reached
// through its class, not through Game(), and needs no such test. The removals must mirror OnInit,
// or an event could still call into this object after its end.
void ConsumableTrackEvent::OnUninit() {
    if (Game().timedRewards) {
        Game().timedRewards->eternalFlame->OnflameRewardCollected.Remove(this,
                                                                         &ConsumableTrackEvent::TrackFlameRewardItems);
        Game().timedRewards->timedGift->OnTimedGiftClaimed.Remove(this, &ConsumableTrackEvent::OnChestClaimed);
    }
    if (Game().giftManager) {
        Game().giftManager->OnGiftItemClaimed.Remove(this, &ConsumableTrackEvent::OnItemClaimed);
    }
    if (Game().onlineServices) {
        Game().onlineServices->iapManager->onPurchaseSucceded.Remove(this, &ConsumableTrackEvent::OnIAP);
    }
    ConsumableManager::OnConsumableAction().Remove(this, &ConsumableTrackEvent::OnConsumable);
    if (Game().timers) {
        Game().timers->UnsubscribeFromTimerCreate(this, &ConsumableTrackEvent::OnTimerCreate);
        Game().timers->UnsubscribeFromTimerCancel(this, &ConsumableTrackEvent::OnTimerEnd);
        Game().timers->UnsubscribeFromTimerComplete(this, &ConsumableTrackEvent::OnTimerEnd);
    }
    _targetTimers.clear();
}

// Remembers which activity id belongs to the player's own timer, so that OnConsumable can later
// tie a speed-up to that job. Timer kinds outside the switch are not stored here.
void ConsumableTrackEvent::OnTimerCreate(const base::Ref<TimerCalv>& timer) {
    if (!timer->IsTimerOwner()) {
        return;
    }
    // The job's counter has already moved on for builds, research and troops, whose economy record came first;
    // a march takes its number only when it ends.
    std::string targetId;
    switch (timer->timerType()) {
        case TimerType::building_building:
        case TimerType::building_upgrade:
            targetId = CurrentId(BUILD_ID, saved().buildId);
            break;
        case TimerType::research_research:
            targetId = CurrentId(RESEARCH_ID, saved().researchId);
            break;
        case TimerType::troops_train:
        case TimerType::troops_heal:
            targetId = CurrentId(UNITS_ID, saved().unitsId);
            break;
        case TimerType::return_march:
        case TimerType::march:
            // With marchId at 7, a march that starts now is filed under 8.
            targetId = CurrentId(MARCH_ID, saved().marchId + 1);
            break;
        default:
            return;
    }
    _targetTimers.insert_or_assign(timer->TimerId(), TargetTimer{targetId, timer->timerType()});
}

// Forgets a finished or cancelled job, except the one being sped up: its timer may end before
// OnConsumable runs, which still needs the entry and erases it once the timer is gone.
void ConsumableTrackEvent::OnTimerEnd(const base::Ref<TimerCalv>& timer) {
    if (timer->TimerId() == Game().consumables->SpeedUpTimerId) {
        return;
    }
    _targetTimers.erase(timer->TimerId());
}

void ConsumableTrackEvent::LoadSavedTimers() {
    for (const auto& [timerId, activityId] : tracking().EventsSaver->GetSavedEventsIds()) {
        // A saved id whose timer no longer exists is passed over, so only live jobs are restored.
        if (const base::Ref<TimerCalv> timer = TimersManager::GetTimer(timerId)) {
            _targetTimers.insert_or_assign(timerId, TargetTimer{activityId, timer->timerType()});
        }
    }
}

// Takes one consumable event through source, optional speed-up record, modifier, item record and
// reset. A buy-and-use arrives twice: the first call raises _buyAndUseCounter to 1 and returns,
// the second sends the records and sets it back to 0 through ResetValues. An item without design
// data stops early, though source and count are already overwritten by then.
void ConsumableTrackEvent::OnConsumable(const std::string& itemCode, int itemCount, ShopItemAction itemAction,
                                        const std::string& timerId) {
    // During TrackFlameRewardItems the source is already Eternal_flame, and choosing again here
    // would credit the reward to the shop.
    if (!_flameRewards) {
        _itemSource = itemAction == ShopItemAction::CLAIMED ? ItemSource::Quest : ItemSource::Shop;
    }
    const base::Ref<ItemData> item = ItemOf(itemCode);
    _speedupsUsed = itemCount;
    if (!item) {
        return;
    }
    const bool used = itemAction == ShopItemAction::USE || itemAction == ShopItemAction::BUYANDUSE;
    // A sail speed-up carries its Duration() as a percentage, the other kind as a time, so one
    // event fills one of the two fields. A speed-up that is merely bought or claimed skips this
    // block and gets an item record alone.
    if (IsSpeedUp(*item) && used) {
        (item->type == ItemType::SailSpeedUp ? _speedupPercentage : _speedupTime) = item->Duration();
        if (itemAction == ShopItemAction::BUYANDUSE && _buyAndUseCounter < 1) {
            ++_buyAndUseCounter;
            return;
        }
        // An empty timer id, or one that was not stored, finds no target: the item record still
        // goes out, without a speed-up record.
        const auto target = timerId.empty() ? _targetTimers.end() : _targetTimers.find(timerId);
        if (target != _targetTimers.end()) {
            SpeedupDataSetup(itemCode, target->second.targetId, target->second.type);
            // OnTimerEnd leaves the entry in place when the speed-up finishes the job, so it is
            // removed here, after its id and type have been read.
            if (!TimersManager::GetTimer(timerId)) {
                _targetTimers.erase(timerId);
            }
        }
    } else if (itemAction == ShopItemAction::BUYANDUSE && _buyAndUseCounter < 1) {
        ++_buyAndUseCounter;
        return;
    }
    SetModifier(*item);
    ItemsDataSetup(itemCode, itemCount, *item, itemAction, GetSourceId(itemAction));
    ResetValues();
}

// Sets the modifier for boosts and speed-ups; other types leave the fields untouched. A boost's
// fraction becomes a whole percentage, so 0.25 gives 25; the cast cuts off what is left behind the
// point, and a boost without BoostParameters gives 0.
void ConsumableTrackEvent::SetModifier(const ItemData& item) {
    if (item.type == ItemType::Boost) {
        _modifierName = Design().consumableItemData->GetItemPackName(item.code);
        const auto* boost = item.customParameters ? item.customParameters->As<BoostParameters>() : nullptr;
        _modifierValue = boost ? static_cast<int>(boost->mod_value * 100.0f) : 0;
    } else if (IsSpeedUp(item)) {
        _modifierName = item.code;
        _modifierValue = item.Duration();
    }
}

// Fills and sends the general item record. The modifier is read from the shared fields, so a
// caller that wants one must run SetModifier first, as OnConsumable does.
void ConsumableTrackEvent::ItemsDataSetup(const std::string& itemCode, int itemCount, const ItemData& itemData,
                                          ShopItemAction itemAction, std::string sourceId) {
    // An empty id is replaced for claims and uses, and stays empty with another action.
    // OnItemClaimed counts on this when it passes {}.
    if (sourceId.empty()) {
        if (itemAction == ShopItemAction::CLAIMED) {
            sourceId = "Rewards_ship";
        } else if (itemAction == ShopItemAction::USE) {
            sourceId = "My_Items";
        }
    }
    auto data = std::make_unique<ConsumableItemTrackEventData>();
    data->Balance = itemCount + Game().consumables->GetConsumableAmount(itemCode);
    data->Items_id = NextId(ITEMS_ID, saved().itemsId);
    data->Install_date = saved().installDate;
    data->Items_location = GetItemLocation(itemAction);
    data->Currency_type = itemData.GetCurrencyType();
    data->Item_category = std::string(base::EnumName(itemData.type));
    data->Item_source = sourceId;
    data->Items_tab = std::string(base::EnumName(itemData.tab));
    data->Action_type = std::string(base::EnumName(itemAction));
    data->Currency_cost = itemData.GetCost();
    data->Modifier_value = _modifierValue;
    data->Modifier_name = _modifierName;
    data->Item_amount = itemCount;
    data->Item_code = itemCode;
    SendEvent(std::move(data));
}

// Reads time, percentage and count from the fields that OnConsumable has just set, so it must run
// before ResetValues. Target and target name both carry the timer type's name.
void ConsumableTrackEvent::SpeedupDataSetup(const std::string& itemCode, const std::string& targetId,
                                            TimerType timerType) {
    auto data = std::make_unique<ConsumableSpeedupTrackEventData>();
    data->Speedup_id = NextId(SPEEDUP_ID, saved().speedupId);
    data->Speedup_name = itemCode;
    data->Speedup_time = _speedupTime;
    data->Speedup_percentage = _speedupPercentage;
    data->Speedup_target = std::string(base::EnumName(timerType));
    data->Speedup_target_name = data->Speedup_target;
    data->Speedup_target_id = targetId;
    data->Speedups_used = _speedupsUsed;
    SendEvent(std::move(data));
}

// The action matters for Shop alone: a purchase is placed in the store, a use in My_Items. A
// source in the default branch, such as Eternal_flame, gives its own enumerator name as the
// location.
std::string ConsumableTrackEvent::GetItemLocation(ShopItemAction itemAction) const {
    switch (_itemSource) {
        case ItemSource::Quest:
        case ItemSource::IAP_Pack:
        case ItemSource::Rewards_ship:
        case ItemSource::PVP:
        case ItemSource::NPC:
            return "My_Items";
        case ItemSource::Shop:
            return itemAction == ShopItemAction::BUY || itemAction == ShopItemAction::BUYANDUSE ? "Store" : "My_Items";
        default:
            return std::string(base::EnumName(_itemSource));
    }
}

// Links the record to what brought the item by quoting that activity's current number. For a shop
// purchase this is the economy id, which fits only if EconomyTrackEvent has handled the same event
// first.
std::string ConsumableTrackEvent::GetSourceId(ShopItemAction itemAction) const {
    switch (_itemSource) {
        case ItemSource::Quest:
            return CurrentId(QUEST_ID, saved().questId);
        case ItemSource::IAP_Pack:
            return CurrentId(IAP_ID, saved().iapId);
        case ItemSource::Shop:
            return itemAction == ShopItemAction::BUY || itemAction == ShopItemAction::BUYANDUSE
                       ? CurrentId(ECONOMY_ID, saved().economyId)
                       : "My_Items";
        case ItemSource::Eternal_flame:
            return CurrentId(FLAME_ID, saved().flameId);
        default:
            return "My_Items";
    }
}

// Without this, a boost's modifier would show up on the next item of a plain type. _itemSource and
// _speedupsUsed are left alone; OnConsumable sets the latter anew on each call.
void ConsumableTrackEvent::ResetValues() {
    _modifierName.clear();
    _modifierValue = 0;
    _speedupTime = 0;
    _speedupPercentage = 0;
    _buyAndUseCounter = 0;
}

// Sends the streak's items through OnConsumable with the action NONE, which counts neither as a
// use nor as a buy-and-use. Known items are therefore recorded at once, and a rewarded speed-up is
// not taken for a used one.
void ConsumableTrackEvent::TrackFlameRewardItems(FlameState /*state*/, int streak) {
    _itemSource = ItemSource::Eternal_flame;
    const base::Ref<FlameStreakRewards> reward = Design().flameData->streakRewards.ValueOr(streak);
    if (!reward) {
        return;
    }
    _flameRewards = true;
    for (const auto& [code, amount] : reward->rewards.ShopItems) {
        OnConsumable(code, base::ToInt(amount), ShopItemAction::NONE, {});
    }
    // Lowered again so that the next ordinary event chooses its own source.
    _flameRewards = false;
}

// Records the items of a purchase as bought. Without a trade there is no item list to read, and
// nothing is sent; the source id is passed in, so GetSourceId is not consulted.
void ConsumableTrackEvent::OnIAP(const Loots& /*rewards*/, const ExtendedPurchaseData& purchase,
                                 const base::Action<>& /*finish*/) {
    if (!purchase.trade) {
        return;
    }
    for (const auto& [code, amount] : purchase.trade->GetRewardItems()) {
        if (const base::Ref<ItemData> item = ItemOf(code)) {
            ItemsDataSetup(code, base::ToInt(amount), *item, ShopItemAction::BUY, CurrentId(IAP_ID, saved().iapId));
        }
    }
}

void ConsumableTrackEvent::OnItemClaimed(const Loots& loots, GiftCategory category) {
    if (category != GiftCategory::shop_item) {
        return;
    }
    _itemSource = ItemSource::Rewards_ship;
    for (const auto& [code, amount] : loots.ShopItems) {
        if (const base::Ref<ItemData> item = ItemOf(code)) {
            ItemsDataSetup(code, base::RoundToInt(amount), *item, ShopItemAction::CLAIMED, {});
        }
    }
}

void ConsumableTrackEvent::OnChestClaimed(const TimedGiftEndpointData& gift) {
    _itemSource = ItemSource::Timed_chest;
    // The list holds pointers, so the loot tables are not copied; a missing chest, or one without
    // shop items, is skipped.
    for (const std::optional<Loots>* chest : {&gift.rewards.chest_1, &gift.rewards.chest_2}) {
        if (!*chest || !(*chest)->Contains(ItemCategory::ShopItem)) {
            continue;
        }
        for (const auto& [code, amount] : (*chest)->ShopItems) {
            if (const base::Ref<ItemData> item = ItemOf(code)) {
                ChestDataSetup(code, base::ToInt(amount), *item);
            }
        }
    }
}

// Unlike ItemsDataSetup, this writes fixed texts for action and location, and a cost of 0 in the
// currency "-". The modifier is set for boosts alone, so a speed-up from a chest is sent without
// one.
void ConsumableTrackEvent::ChestDataSetup(const std::string& itemCode, int itemCount, const ItemData& itemData) {
    if (itemData.type == ItemType::Boost) {
        SetModifier(itemData);
    }
    auto data = std::make_unique<ConsumableItemTrackEventData>();
    data->Items_id = NextId(ITEMS_ID, saved().itemsId);
    data->Item_code = itemCode;
    data->Action_type = "Received";
    data->Item_category = std::string(base::EnumName(itemData.type));
    data->Item_amount = itemCount;
    data->Balance = itemCount + Game().consumables->GetConsumableAmount(itemCode);
    data->Items_location = "My_Items";
    data->Items_tab = std::string(base::EnumName(itemData.tab));
    data->Modifier_name = _modifierName;
    data->Modifier_value = _modifierValue;
    // The chest event heard of the claim first, and numbered it.
    data->Item_source = CurrentId(CHEST_ID, saved().chestId);
    data->Install_date = saved().installDate;
    data->Currency_type = "-";
    data->Currency_cost = 0;
    SendEvent(std::move(data));
    // Keeps a boost's modifier from reaching the next item of the same chest.
    ResetValues();
}

// OnInit does not bind this method, so it has to be called with the report. A report without an
// entry for the player, or without loot in it, sends nothing. The report's own id becomes the
// source id, which ties the items to their battle.
void ConsumableTrackEvent::OnReportAdded(const ReportResponseData& report) {
    const PlayerInfoBattleReport* own = report.GetMyInfoBattle();
    if (!own || !own->loots) {
        return;
    }
    _itemSource = report.IsAttackOnNPC() ? ItemSource::NPC : ItemSource::PVP;
    for (const auto& [code, amount] : own->loots->ShopItems) {
        if (const base::Ref<ItemData> item = ItemOf(code)) {
            ItemsDataSetup(code, base::ToInt(amount), *item, ShopItemAction::CLAIMED, report._id);
        }
    }
}

}  // namespace tidecrown
