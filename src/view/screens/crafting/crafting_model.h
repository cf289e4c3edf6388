#pragma once

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/network/messages/crafting_messages.h"
#include "view/screens/city/buildings/base_price_model.h"

namespace tidecrown {

class CraftingContext;
class HeroItem;

/// The price of crafting one piece of equipment from a chosen set of materials, and the two ways of crafting it.
class CraftingModel final : public BasePriceModel {
public:
    CraftingModel();

    /// Raised after an instant craft has succeeded.
    base::Event<> onInstantCraftAction;
    base::Event<const NormalCraftingResponseData&> onNormalCraftAction;

    [[nodiscard]] const base::Ref<HeroItem>& item() const { return _item; }
    /// Filters the crafting modifiers for the city's hero, the alliance and the item's slot.
    void SetItem(const base::Ref<HeroItem>& item);

    /// The cost of each resource after the crafting modifiers, then the gold of an instant craft.
    void InitPrices();
    /// For the item's base duration and for the part of its base cost that the stock does not cover.
    [[nodiscard]] int GetInstantAmount() const override;
    /// Seconds, after the crafting modifiers.
    [[nodiscard]] double GetFinalTimer() const;
    /// Whether the stock covers each cost as priced.
    [[nodiscard]] bool CanAffordCost() const;
    [[nodiscard]] NormalCraftingRequestData GetRequestData(bool instant) const;
    void OnInstantCraft() { onInstantCraftAction.Raise(); }
    void OnNormalCraft(const NormalCraftingResponseData& response) { onNormalCraftAction.Raise(response); }

    void Init() override;
    void OnDestroy() override;

    /// Material code to rarity; 0 for a material owned at none.
    base::OrderedMap<std::string, int> materialsSet;
    base::Ref<CraftingContext> craftingContext;

private:
    base::Ref<HeroItem> _item;
};

}  // namespace tidecrown
