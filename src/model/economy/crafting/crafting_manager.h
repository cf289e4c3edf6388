#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/game/base_manager.h"
#include "model/network/messages/crafting_messages.h"
#include "model/network/messages/item_instance.h"

namespace tidecrown {

class MaterialItemLevel;
class TimerCalv;

/// The player's materials and gear, and the three things that can be done with them: craft, merge and break.
/// A rarity runs from 1 to 6.
class CraftingManager final : public BaseManager {
public:
    /// Material code to rarity to count.
    using Materials = base::OrderedMap<std::string, base::OrderedMap<int, int>>;
    /// One rarity for each material code.
    using MaterialSet = base::OrderedMap<std::string, int>;
    /// By instance id.
    using Items = base::OrderedMap<std::string, ItemInstance>;

    /// A merge makes one material out of four of the rarity below.
    static constexpr int MERGE_AMOUNT = 1;
    static constexpr int MERGE_PREVIOUS_RARITY_AMOUNT = 4;

    void Init(const InventoryResponseData& inventory);

    [[nodiscard]] const Materials& MaterialsInventory() const { return _materialsInventory; }
    [[nodiscard]] bool HasMaterialOfRarity(std::string_view code, int rarity) const;
    [[nodiscard]] bool HasMaterialOfBetterRarity(std::string_view code, int rarity) const;
    /// Whether any material of the set is owned in a better rarity.
    [[nodiscard]] bool HasBetterMaterialSet(const MaterialSet& set) const;
    [[nodiscard]] bool IsMaterialUpgradable(std::string_view code, int rarity) const;
    /// For each code of a recipe, the best rarity owned, or 0.
    [[nodiscard]] MaterialSet GetMaterialsHighestLevelsOwned(const MaterialSet& recipe) const;

    void OverwriteMaterialsDict(const MaterialCounts& materials);
    /// Keeps the counts that are not named.
    void UpdateMaterials(const MaterialCounts& materials);
    void AddMaterial(const base::Ref<MaterialItemLevel>& level, int count);
    /// Raises no event.
    void AddMaterial(const std::string& code, int rarity, int count) { _materialsInventory[code][rarity] += count; }

    [[nodiscard]] const Items& ItemsInventory() const { return _itemsInventory; }
    [[nodiscard]] std::optional<ItemInstance> GetItem(std::string_view instanceId) const;
    [[nodiscard]] std::vector<ItemInstance> GetItemsInventoryByType(std::string_view slotType) const;
    /// An instance that is already held is replaced.
    void AddItem(const ItemInstance& item, bool fromTimer);
    void RemoveItem(const std::string& instanceId);
    /// Null when nothing is being crafted.
    [[nodiscard]] static base::Ref<TimerCalv> TryGetCraftingTimer();

    static void Craft(const NormalCraftingRequestData& request,
                      base::Action<const NormalCraftingResponseData&> onSuccess, base::Action<int> onFail);
    static void Merge(const std::string& code, int newRarity, base::Action<const InventoryResponseData&> onSuccess,
                      base::Action<int> onFail);
    static void Break(const std::string& instanceId, base::Action<const InventoryResponseData&> onSuccess,
                      base::Action<int> onFail);

    /// The chance, in per cent, of each rarity for an item made of these materials; an absent rarity has none.
    /// For showing only: the server draws the result.
    [[nodiscard]] static base::OrderedMap<int, double> Lottery(const MaterialSet& materialsRarities);

    /// The method's parameters choose among the four inventory events below.
    void SubscribeToInventoryUpdates(auto* owner, auto method) { EventFor(method).Add(owner, method); }
    void UnsubscribeFromInventoryUpdates(auto* owner, auto method) { EventFor(method).Remove(owner, method); }
    /// Likewise between `onBreakOrCraft` and `onItemBreak`.
    void SubscribeToBreakAndCraft(auto* owner, auto method) { BreakEventFor(method).Add(owner, method); }
    void UnsbscribeToBreakAndCraft(auto* owner, auto method) { BreakEventFor(method).Remove(owner, method); }
    auto SubscribeToMerge(auto... listener) { return onMerge.Add(listener...); }
    void UnsubscribeToMerge(auto... listener) { onMerge.Remove(listener...); }
    auto SubscribeToAddMaterialsEvent(auto... listener) { return onAdd.Add(listener...); }
    void UnsubscribeToAddMaterialsEvent(auto... listener) { onAdd.Remove(listener...); }
    auto SubscribeToItemCrafted(auto... listener) { return onItemCrafted.Add(listener...); }
    void UnsubscribeFromItemCrafted(auto... listener) { onItemCrafted.Remove(listener...); }

    base::Event<const Items&> onItemsUpdated;
    /// For additions only.
    base::Event<> onItemsUpdatedWithoutParameter;
    base::Event<const Materials&> onMaterialsUpdated;
    /// True for an addition, false for a removal.
    base::Event<bool, const ItemInstance&> onItemStateChanged;

    /// For every new item, rewards too, before it enters the inventory.
    base::Event<const ItemInstance&> onItemCrafted;
    /// The same, with `trackingData` and whether the item comes from a timer.
    base::Event<const std::optional<NormalCraftingRequestData>&, const ItemInstance&, bool> onItemCraftedTracker;
    /// A craft paid to finish at once, once its item is in the inventory.
    base::Event<const ItemInstance&> onCraftedAtOnce;
    base::Event<const base::Ref<MaterialItemLevel>&, int> onAdd;
    /// By how much each count is about to change.
    base::Event<const Materials&> onBreakOrCraft;
    /// Slot type and instance id.
    base::Event<const std::string&, const std::string&> onItemBreak;
    /// Code, new rarity, count used and count made.
    base::Event<const std::string&, int, int, int> onMerge;

    /// The last craft that the server accepted.
    std::optional<NormalCraftingRequestData> trackingData;

private:
    template <class Owner, class... Args>
    base::Event<Args...>& EventFor(void (Owner::*)(Args...)) {
        return std::get<base::Event<Args...>&>(
            std::tie(onItemsUpdated, onItemsUpdatedWithoutParameter, onMaterialsUpdated, onItemStateChanged));
    }
    template <class Owner, class... Args>
    base::Event<Args...>& BreakEventFor(void (Owner::*)(Args...)) {
        return std::get<base::Event<Args...>&>(std::tie(onBreakOrCraft, onItemBreak));
    }

    [[nodiscard]] int CountOf(std::string_view code, int rarity) const;
    [[nodiscard]] int HighestRarityOwned(std::string_view code) const;
    void BreakCraftResults(const MaterialCounts& materials);
    void OnCrafted(const NormalCraftingRequestData& request, const NormalCraftingResponseData& response);
    void OnTimerFinish(const base::Ref<TimerCalv>& timer);

    Materials _materialsInventory;
    Items _itemsInventory;
};

}  // namespace tidecrown
