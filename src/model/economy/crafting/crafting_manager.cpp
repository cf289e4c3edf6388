/*
 * Keeps the player's materials and gear in step with the server and tells listeners about each
 * change. Craft, merge and break are sent as requests, and the inventory changes only when the
 * answer arrives. An item that takes time to make comes in later, through the timer that finishes.
 * Answers hold new totals rather than differences, so the differences for listeners have to be
 * worked out before the totals are stored.
 */
#include "model/economy/crafting/crafting_manager.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/types/item_types.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

namespace {

constexpr int LOWEST_MERGE_RESULT = static_cast<int>(Rarity::COMMON);
constexpr int HIGHEST_RARITY = static_cast<int>(Rarity::LEGENDARY);

// The message has rarities as text keys. A key that isn't a number is logged and skipped, and the
// rest of the material is still read.
CraftingManager::Materials ParseMaterials(const MaterialCounts& materials) {
    CraftingManager::Materials parsed;
    for (const auto& [code, counts] : materials) {
        base::OrderedMap<int, int>& byRarity = parsed[code];
        for (const auto& [text, count] : counts) {
            if (const std::optional<int> rarity = base::ParseInt(text)) {
                byRarity[*rarity] = count;
            } else {
                base::Log::Warning("Material {} has the unknown rarity \"{}\"", code, text);
            }
        }
    }
    return parsed;
}

/// Empty for an item that the design data lacks.
std::string SlotOf(const ItemInstance& item) {
    const base::Ref<HeroItem> row = item.HeroItem();
    return row ? row->slot : std::string();
}

}  // namespace

void CraftingManager::Init(const InventoryResponseData& inventory) {
    OverwriteMaterialsDict(inventory.materials);
    _itemsInventory = inventory.hero_items;
    // The message holds the instance id only as the map key, so it is copied into each item for
    // code that sees the item alone.
    for (auto& [instanceId, item] : _itemsInventory) {
        item.instance_id = instanceId;
    }
    Game().timers->SubscribeToTimerComplete(this, &CraftingManager::OnTimerFinish);
}

// An unknown code and an unknown rarity both count as 0, so callers needn't check for either.
int CraftingManager::CountOf(std::string_view code, int rarity) const {
    const auto* counts = _materialsInventory.Find(code);
    return counts ? counts->ValueOr(rarity) : 0;
}

bool CraftingManager::HasMaterialOfRarity(std::string_view code, int rarity) const {
    return CountOf(code, rarity) > 0;
}

// Walks down from the top until a rarity with a count above 0 turns up. With materials at 2 and 4
// the result is 4; with none it is 0.
int CraftingManager::HighestRarityOwned(std::string_view code) const {
    int rarity = HIGHEST_RARITY;
    while (rarity > 0 && !HasMaterialOfRarity(code, rarity)) {
        --rarity;
    }
    return rarity;
}

bool CraftingManager::HasMaterialOfBetterRarity(std::string_view code, int rarity) const {
    // A negative rarity is treated as 0. Otherwise owning nothing, which gives 0, would pass as
    // better than -1.
    return HighestRarityOwned(code) > std::max(rarity, 0);
}

bool CraftingManager::HasBetterMaterialSet(const MaterialSet& set) const {
    return std::ranges::any_of(
        set, [this](const auto& entry) { return HasMaterialOfBetterRarity(entry.first, entry.second); });
}

// The rarity is that of the materials to be used up, not of the result: three of them are too few,
// four are enough.
bool CraftingManager::IsMaterialUpgradable(std::string_view code, int rarity) const {
    return CountOf(code, rarity) >= MERGE_PREVIOUS_RARITY_AMOUNT;
}

CraftingManager::MaterialSet CraftingManager::GetMaterialsHighestLevelsOwned(const MaterialSet& recipe) const {
    // Starting from a copy keeps the codes of the recipe; each of its rarities is then
    // overwritten.
    MaterialSet highest = recipe;
    for (auto& [code, rarity] : highest) {
        rarity = HighestRarityOwned(code);
    }
    return highest;
}

// Replaces everything, so a material that the message leaves out is gone afterwards. Use
// `UpdateMaterials` for a partial message.
void CraftingManager::OverwriteMaterialsDict(const MaterialCounts& materials) {
    _materialsInventory = ParseMaterials(materials);
    onMaterialsUpdated.Raise(_materialsInventory);
}

void CraftingManager::UpdateMaterials(const MaterialCounts& materials) {
    for (const auto& [code, counts] : ParseMaterials(materials)) {
        for (const auto& [rarity, count] : counts) {
            // The count is a new total and is set, not added: holding 5 and receiving 3 leaves 3.
            _materialsInventory[code][rarity] = count;
        }
    }
    onMaterialsUpdated.Raise(_materialsInventory);
}

void CraftingManager::AddMaterial(const base::Ref<MaterialItemLevel>& level, int count) {
    // The overload called here changes the count silently; the two events follow once the new
    // count is in place.
    AddMaterial(level->baseItem->Id(), level->Rarity(), count);
    onMaterialsUpdated.Raise(_materialsInventory);
    onAdd.Raise(level, count);
}

// Must run before the new totals are stored, because it compares them with the current inventory.
// Holding 5 with a new total of 2 gives -3; after the update the same call would give 0.
void CraftingManager::BreakCraftResults(const MaterialCounts& materials) {
    Materials changes;
    for (const auto& [code, counts] : ParseMaterials(materials)) {
        for (const auto& [rarity, count] : counts) {
            // An unchanged count is left out, unless the material's code is new to the inventory.
            if (const int change = count - CountOf(code, rarity); change != 0 || !_materialsInventory.contains(code)) {
                changes[code][rarity] = change;
            }
        }
    }
    onBreakOrCraft.Raise(changes);
}

std::optional<ItemInstance> CraftingManager::GetItem(std::string_view instanceId) const {
    const ItemInstance* item = _itemsInventory.Find(instanceId);
    return item ? std::optional(*item) : std::nullopt;
}

std::vector<ItemInstance> CraftingManager::GetItemsInventoryByType(std::string_view slotType) const {
    std::vector<ItemInstance> items = _itemsInventory.Values();
    // An item that the design data lacks has an empty slot, so it is dropped for any real slot
    // type.
    std::erase_if(items, [slotType](const ItemInstance& item) { return SlotOf(item) != slotType; });
    return items;
}

void CraftingManager::AddItem(const ItemInstance& item, bool fromTimer) {
    onItemCrafted.Raise(item);
    // `trackingData` is whatever craft was accepted last, so for a reward or a timer it need not
    // belong to this item.
    onItemCraftedTracker.Raise(trackingData, item, fromTimer);
    _itemsInventory[item.instance_id] = item;
    onItemStateChanged.Raise(true, item);
    onItemsUpdated.Raise(_itemsInventory);
    onItemsUpdatedWithoutParameter.Raise();
}

void CraftingManager::RemoveItem(const std::string& instanceId) {
    // Works on a copy, so the item can still be handed to listeners after it is erased. An unknown
    // id raises no event.
    const std::optional<ItemInstance> item = GetItem(instanceId);
    if (!item) {
        return;
    }
    // Raised while the item is still in the inventory; the two events after the erase no longer
    // find it there.
    onItemStateChanged.Raise(false, *item);
    _itemsInventory.erase(item->instance_id);
    onItemsUpdated.Raise(_itemsInventory);
    onItemBreak.Raise(SlotOf(*item), item->instance_id);
}

base::Ref<TimerCalv> CraftingManager::TryGetCraftingTimer() {
    const TimersManager::TimerList& timers = TimersManager::Timers();
    const auto found =
        std::ranges::find(timers, TimerType::craft, [](const auto& timer) { return timer->timerType(); });
    // If several craft timers run, the first in the list is returned.
    return found == timers.end() ? nullptr : *found;
}

void CraftingManager::Craft(const NormalCraftingRequestData& request,
                            base::Action<const NormalCraftingResponseData&> onSuccess, base::Action<int> onFail) {
    CraftingManager* self = Game().craftingMechanic.Get();
    // The request is copied into the callback because the answer comes later and `OnCrafted` still
    // needs it.
    auto onCrafted = [self, request, onSuccess = std::move(onSuccess)](const NormalCraftingResponseData& response) {
        self->OnCrafted(request, response);
        base::CallIfSet(onSuccess, response);
    };
    Requests().Craft(request, self->Guarded(std::move(onCrafted)), onFail);
}

void CraftingManager::OnCrafted(const NormalCraftingRequestData& request, const NormalCraftingResponseData& response) {
    // Set before `AddItem`, which passes it to the tracker event.
    trackingData = request;
    // A craft that isn't instant adds no item here; `OnTimerFinish` does that when its timer ends.
    if (response.IsInstant() && response.hero_item) {
        AddItem(*response.hero_item, false);
        onCraftedAtOnce.Raise(*response.hero_item);
    }
    // The differences go out before the totals are overwritten, or they would all be 0.
    BreakCraftResults(response.materials);
    UpdateMaterials(response.materials);
}

void CraftingManager::Merge(const std::string& code, int newRarity,
                            base::Action<const InventoryResponseData&> onSuccess, base::Action<int> onFail) {
    CraftingManager* self = Game().craftingMechanic.Get();
    auto onMerged = [self, code, newRarity, onSuccess = std::move(onSuccess)](const InventoryResponseData& response) {
        self->onMerge.Raise(code, newRarity, MERGE_PREVIOUS_RARITY_AMOUNT, MERGE_AMOUNT);
        self->OverwriteMaterialsDict(response.materials);
        base::CallIfSet(onSuccess, response);
    };
    Requests().UpgradeMaterial(
        {.material_code = code, .new_rarity = std::max(newRarity, LOWEST_MERGE_RESULT), .amount = MERGE_AMOUNT},
        self->Guarded(std::move(onMerged)), onFail);
}

void CraftingManager::Break(const std::string& instanceId, base::Action<const InventoryResponseData&> onSuccess,
                            base::Action<int> onFail) {
    CraftingManager* self = Game().craftingMechanic.Get();
    auto onBroken = [self, instanceId, onSuccess = std::move(onSuccess)](const InventoryResponseData& response) {
        // The order matters: the material differences need the old inventory, and the item is
        // removed once the new totals are stored. `onSuccess` runs last and sees the finished
        // state.
        self->BreakCraftResults(response.materials);
        self->OverwriteMaterialsDict(response.materials);
        self->RemoveItem(instanceId);
        base::CallIfSet(onSuccess, response);
    };
    Requests().BreakItem({.item_instance_id = instanceId}, self->Guarded(std::move(onBroken)), onFail);
}

void CraftingManager::OnTimerFinish(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() != TimerType::craft) {
        return;
    }
    // The item is rebuilt from the data that the timer carries; a craft timer without such data
    // adds nothing.
    if (const auto craft = timer->Data().GetExtraData<CraftingExtraData>()) {
        AddItem({craft->item_instance_id, craft->hero_item_id, craft->level}, true);
    }
}

}  // namespace tidecrown
