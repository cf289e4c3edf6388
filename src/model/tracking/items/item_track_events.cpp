/*
 * Reports hero shards, merges, claimed chests, shortcut changes and temporary boosts as tracking
 * records. The classes share one pattern: OnInit subscribes to a game manager's event, the handler
 * drops what is not worth a record, fills a data object with a fresh id and sends it, and OnUninit
 * takes the subscription back. Hero shards also come in through two public methods, for battle
 * reports and for used items. The saved counters link records to each other, so the order in which
 * handlers run decides which source id a record carries.
 */
#include "model/tracking/items/item_track_events.h"

#include "base/numbers.h"
#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/tables/shortcuts_data.h"
#include "model/designdata/types/loots.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/shortcuts_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/timed_gift.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/network/messages/cargo_quest_item.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {

// The caller chooses the source, while the record's own id is taken here, so several heroes from
// one battle share a source and differ in id.
void HeroShardsTrackEvent::Send(const std::string& source, const std::string& hero, int amount) {
    auto data = std::make_unique<HeroShardsTrackEventData>();
    data->Hero_shards_id = NextId(HERO_SHARDS_ID, saved().heroShardsId);
    data->Source = source;
    data->Hero_name = hero;
    data->Amount = amount;
    SendEvent(std::move(data));
}

void HeroShardsTrackEvent::OnInit() {
    Game().cargo->OnCargoQuestTrack.Add(this, &HeroShardsTrackEvent::OnHeroShardsEvent);
}

void HeroShardsTrackEvent::OnUninit() {
    // The manager may already be gone at shutdown, so it is tested before the handler is removed.
    if (Game().cargo) {
        Game().cargo->OnCargoQuestTrack.Remove(this, &HeroShardsTrackEvent::OnHeroShardsEvent);
    }
}

// Quests are reported only once claimed; other status changes of the same quest are ignored, so
// the shards are not told before the player has them.
void HeroShardsTrackEvent::OnHeroShardsEvent(const CargoQuestItem& quest, QuestStatus status, CargoType /*cargoType*/) {
    if (status != QuestStatus::Claimed || quest.rewards.shard_rewards.empty()) {
        return;
    }
    // Needs the empty test above, because begin() of an empty container must not be dereferenced.
    // This first entry is the one that is reported.
    const auto& [hero, count] = *quest.rewards.shard_rewards.begin();
    Send(CurrentId(QUEST_ID, saved().questId), hero, count);
}

// Reads the player's own side of the report and sends one record for each hero in its loot. A
// report without that side, or without loot, sends nothing.
void HeroShardsTrackEvent::OnReportAdded(const ReportResponseData& report) {
    const PlayerInfoBattleReport* own = report.GetMyInfoBattle();
    if (!own || !own->loots) {
        return;
    }
    for (const auto& [hero, amount] : own->loots->Shards) {
        Send(CurrentId(NPC_ATACK_ID, saved().NPCAttacked), hero, base::ToInt(amount));
    }
}

// Must run before the items record of the same use takes its id. With itemsId at 7 the shards name
// 8 as their source, which the items record then receives; called afterwards, they would point one
// too far.
void HeroShardsTrackEvent::OnItemAction(const Loots* rewards) {
    if (!rewards) {
        return;
    }
    for (const auto& [hero, amount] : rewards->Shards) {
        // The items record of the same use follows under the next id.
        Send(CurrentId(ITEMS_ID, saved().itemsId + 1), hero, base::RoundToInt(amount));
    }
}

void MergingTrackEvent::OnInit() {
    Game().craftingMechanic->SubscribeToMerge(this, &MergingTrackEvent::OnMerge);
}

void MergingTrackEvent::OnUninit() {
    if (Game().craftingMechanic) {
        Game().craftingMechanic->UnsubscribeToMerge(this, &MergingTrackEvent::OnMerge);
    }
}

// Takes the new merging id that InventoryTrackEvent reads back as its source for the same merge,
// so this handler has to run before that one. Otherwise the stock records would carry the id of
// the previous merge.
void MergingTrackEvent::OnMerge(const std::string& code, int newRarity, int /*cost*/, int /*result*/) {
    const base::Ref<MaterialItem> material = Design().materialsData->materials.ValueOr(code);
    auto data = std::make_unique<MergingTrackEventData>();
    data->Merging_id = NextId(MERGING_ID, saved().mergingId);
    data->Object_type = base::ToLower(base::EnumName(MergingItemTypes::Materials));
    // A code without a material is still reported, under the code itself.
    data->Object_name = material ? material->lirra_key : code;
    data->Object_rarity = newRarity;
    SendEvent(std::move(data));
}

void ChestOpenedTrackEvent::OnInit() {
    // Both timedRewards and its timedGift must exist by now, as neither is tested.
    Game().timedRewards->timedGift->OnTimedGiftClaimed.Add(this, &ChestOpenedTrackEvent::OnChestClaimed);
}

void ChestOpenedTrackEvent::OnUninit() {
    if (Game().timedRewards) {
        Game().timedRewards->timedGift->OnTimedGiftClaimed.Remove(this, &ChestOpenedTrackEvent::OnChestClaimed);
    }
}

// Keeps the record in the member and sends a copy, because SendEvent takes ownership of what it is
// given.
void ChestOpenedTrackEvent::OnChestClaimed(const TimedGiftEndpointData& gift) {
    data = std::make_unique<ChestOpenedTrackEventData>();
    data->Chest_id = NextId(CHEST_ID, saved().chestId);
    // This is a count, not the number of a chest: a gift with only chest_2 gives 1, one with both
    // gives 2.
    data->Chest_number = (gift.rewards.chest_1 ? 1 : 0) + (gift.rewards.chest_2 ? 1 : 0);
    SendEvent(std::make_unique<ChestOpenedTrackEventData>(*data));
}

void CustomizationUsedTrackEvent::OnInit() {
    Game().shortcuts->onShortcutChange.Add(this, &CustomizationUsedTrackEvent::TrackCustomizationUsedEvent);
}

void CustomizationUsedTrackEvent::OnUninit() {
    if (Game().shortcuts) {
        Game().shortcuts->onShortcutChange.Remove(this, &CustomizationUsedTrackEvent::TrackCustomizationUsedEvent);
    }
}

// Compares the slot's new content with the previous name and reports real changes only. The slot
// must not be null.
void CustomizationUsedTrackEvent::TrackCustomizationUsedEvent(const base::Ref<ShortcutInfo>& slot,
                                                              const std::string& previous) {
    const base::Ref<ShortcutData> shortcut = slot->IsEmpty() ? nullptr : slot->GetData();
    // An empty slot is named "empty", so `previous` has to use the same word for a slot that stays
    // empty to count as unchanged.
    const std::string now = shortcut ? shortcut->LirraKey : "empty";
    if (now == previous) {
        return;
    }
    auto data = std::make_unique<CustomizationUsedTrackEventData>();
    // The id is taken after the comparison, so an unchanged slot uses up no number.
    data->Customization_id = NextId(CUSTOMIZATION_ID, saved().customizationId);
    data->Customization_area =
        base::ToLower(base::EnumName(slot->IsTop() ? ShortcutPositions::TOP : ShortcutPositions::RIGHT));
    data->Previous_menu = previous;
    data->New_menu = now;
    data->Customization_position = Game().shortcuts->GetShortcutPosition(slot);
    // The view is the game state at the moment of the change, in lower case.
    data->View = base::ToLower(base::EnumName(Flow().CurrentState()));
    SendEvent(std::move(data));
}

void TemporaryBoostsTrackEvent::OnInit() {
    // The event is reached through a static function, so neither subscribing nor unsubscribing
    // needs a manager instance.
    ConsumableManager::OnTemporaryBoostAction().Add(this, &TemporaryBoostsTrackEvent::OnTemporaryBoost);
}

void TemporaryBoostsTrackEvent::OnUninit() {
    ConsumableManager::OnTemporaryBoostAction().Remove(this, &TemporaryBoostsTrackEvent::OnTemporaryBoost);
}

// Lets through known items of the type Boost and drops the rest before an id is taken.
void TemporaryBoostsTrackEvent::OnTemporaryBoost(const std::string& itemCode) {
    const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(itemCode);
    if (!item || item->type != ItemType::Boost) {
        return;
    }
    data = std::make_unique<TemporaryBoostsTrackEventData>();
    data->Temporary_boost_id = NextId(TEMPORARY_BOOST_ID, saved().temporaryBoostId);
    // The boost's name is filled from the item's description.
    data->Boost_name = item->description;
    data->Boost_duration = item->Duration();
    // A copy goes out, so the member still holds the last boost after the send.
    SendEvent(std::make_unique<TemporaryBoostsTrackEventData>(*data));
}

}  // namespace tidecrown
