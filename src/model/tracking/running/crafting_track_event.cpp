/*
 * Builds the record of a crafted item from the recipe, the item and what happened while it was
 * made. OnTimerStart holds on to the player's craft timer, and the consumable and help handlers
 * pass that timer to the shared counters. OnItemCrafted then joins all of it into one payload,
 * sends a copy and clears the counters for the next craft. Payload methods fill the ingredient
 * slots and can judge a stored record anew.
 */
#include "model/tracking/running/crafting_track_event.h"

#include <array>

#include "base/numbers.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/crafting_messages.h"
#include "model/network/messages/item_instance.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/tracking/tracking_events_saver.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

using Ingredient = std::pair<TrackText CraftingTrackEventData::*, int CraftingTrackEventData::*>;
// Pairs of member pointers, so the four numbered slots can be walked by index. Name and rarity of
// a slot must stay side by side in one pair, or a record would mix two materials.
constexpr std::array<Ingredient, 4> INGREDIENTS = {{
    {&CraftingTrackEventData::Ingredient1, &CraftingTrackEventData::Ingredient1_rarity},
    {&CraftingTrackEventData::Ingredient2, &CraftingTrackEventData::Ingredient2_rarity},
    {&CraftingTrackEventData::Ingredient3, &CraftingTrackEventData::Ingredient3_rarity},
    {&CraftingTrackEventData::Ingredient4, &CraftingTrackEventData::Ingredient4_rarity},
}};

}  // namespace

// Takes the highest level among the forges; 0 means that there is no forge or no buildings
// manager.
int ArmoryLevel() {
    const auto forge = Game().buildings ? Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDFORGE) : nullptr;
    return forge ? forge->level : 0;
}

void CraftingTrackEventData::SetIngredients(const NormalCraftingRequestData& request) {
    size_t index = 0;
    for (const auto& [code, level] : request.material_levels) {
        // The record has four slots; further materials are left out and do not write past the
        // array.
        if (index == INGREDIENTS.size()) {
            break;
        }
        const base::Ref<MaterialItem> material = Design().materialsData->materials.ValueOr(code);
        // A code missing from the design data is stored bare, so the slot is still filled. The
        // index and the member access bind before the ->* operator, so no parentheses are needed.
        this->*INGREDIENTS[index].first = material ? material->lirra_key : code;
        this->*INGREDIENTS[index].second = level;
        ++index;
    }
}

// Starts from 1 and falls to 0 at the first ingredient for which the player has a better rarity.
// For a record with two ingredients the last two slots have no key and are passed over.
void CraftingTrackEventData::SetBestIngredients() {
    // A stored record knows its ingredients by their text keys; each names the material that bears it.
    Best_ingredients = 1;
    const CraftingManager& crafting = *Game().craftingMechanic;
    for (const auto& [name, rarity] : INGREDIENTS) {
        const TrackText& key = this->*name;
        // Once the answer is 0, the remaining slots are skipped without searching the table.
        if (!key || Best_ingredients == 0) {
            continue;
        }
        for (const auto& [code, material] : Design().materialsData->materials) {
            if (material->lirra_key == *key && crafting.HasMaterialOfBetterRarity(code, this->*rarity)) {
                Best_ingredients = 0;
                break;
            }
        }
    }
}

// All three managers must exist here, while OnUninit checks each one before letting go. The
// consumable signal is reached without an instance, so it needs no such check.
void CraftingTrackEvent::OnInit() {
    Game().alliance->SubscribeToAllianceHelpOffered(this, &CraftingTrackEvent::OnHelp);
    Game().craftingMechanic->onItemCraftedTracker.Add(this, &CraftingTrackEvent::OnItemCrafted);
    Game().timers->SubscribeToTimerCreate(this, &CraftingTrackEvent::OnTimerStart);
    ConsumableManager::OnConsumableAction().Add(this, &CraftingTrackEvent::OnConsumable);
}

void CraftingTrackEvent::OnUninit() {
    if (Game().alliance) {
        Game().alliance->UnsubscribeToAllianceHelpOffered(this, &CraftingTrackEvent::OnHelp);
    }
    if (Game().craftingMechanic) {
        Game().craftingMechanic->onItemCraftedTracker.Remove(this, &CraftingTrackEvent::OnItemCrafted);
    }
    if (Game().timers) {
        Game().timers->UnsubscribeFromTimerCreate(this, &CraftingTrackEvent::OnTimerStart);
    }
    ConsumableManager::OnConsumableAction().Remove(this, &CraftingTrackEvent::OnConsumable);
}

void CraftingTrackEvent::OnTimerStart(const base::Ref<TimerCalv>& timer) {
    // The first craft timer of the player's own is kept and later ones are ignored until a timed
    // craft has been reported. Timers of others, and those of another type, do not count.
    if (!craftingTimer && timer->IsTimerOwner() && timer->timerType() == TimerType::craft) {
        craftingTimer = timer;
    }
}

void CraftingTrackEvent::OnConsumable(const std::string& itemCode, int count, ShopItemAction action,
                                      const std::string& timerId) {
    // Hands over the held timer, which may be null when no craft is running.
    OnConsumableAction(craftingTimer, itemCode, count, action, timerId);
}

void CraftingTrackEvent::OnHelp(const AllianceHelpData& help, const std::string& /*helperId*/) {
    OnHelpReceived(craftingTimer, help);
}

void CraftingTrackEvent::OnItemCrafted(const std::optional<NormalCraftingRequestData>& request,
                                       const ItemInstance& item, bool /*fromTimer*/) {
    // Items that rewards grant arrive here too, beside the last recipe; only the recipe's own item was crafted.
    if (!request || item.code != request->hero_item_id) {
        return;
    }
    // Drops what the saver holds under this timer's id and type, since the finished craft is
    // reported below. The timer is still needed for this, so it is released only further down.
    if (craftingTimer && craftingTimer->IsComplete()) {
        tracking().EventsSaver->RemoveEvent(craftingTimer->TimerId(), craftingTimer->timerType());
    }
    const base::Ref<HeroItem> hero = item.HeroItem();
    // A new payload for each craft, so speedups and times stay at their defaults for an instant
    // one.
    data = std::make_unique<CraftingTrackEventData>();
    if (hero) {
        data->Set_name = hero->set;
        data->Object_type = hero->slot;
        data->Object_name = hero->lirra_key;
    }
    // An instant craft takes the id from the saved counter; a timed one takes the id that the
    // saver kept for the craft under way.
    data->Crafting_id =
        request->instant ? CurrentId(CRAFTING_ID, saved().craftingId) : tracking().EventsSaver->onGoingCraftingId;
    data->Object_rarity = item.Rarity();
    data->SetIngredients(*request);
    data->Instant_craft = request->instant ? 1 : 0;
    // The question is whether a better set exists, so the answer is turned round: a better set
    // gives 0.
    data->Best_ingredients = Game().craftingMechanic->HasBetterMaterialSet(request->material_levels) ? 0 : 1;
    data->Armory_level = ArmoryLevel();
    if (!request->instant) {
        data->Speedup_used = speedupUsed;
        data->Total_speedup_time = totalSpeedupTime;
        // With no timer to measure, its times are 0.
        if (craftingTimer) {
            data->Crafting_time = base::ToInt(craftingTimer->InitialTotalTime());
            data->Crafting_duration = base::ToInt(craftingTimer->TotalTime());
        }
        // Released after its times are read, which lets OnTimerStart take the next craft timer.
        craftingTimer = nullptr;
    }
    data->Help_used = Help_used;
    data->Help_received = Help_received;
    SendEvent(std::make_unique<CraftingTrackEventData>(*data));
    // Must come after the counters have been copied, or the record would show zeros; without it,
    // help and speedups would carry over into the next craft.
    ResetCounters();
}

}  // namespace tidecrown
