#pragma once

#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/designdata/types/item_types.h"

namespace tidecrown {

/// A new piece of equipment.
struct CraftingCodeRarityPair {
    std::string code;
    int rarity = 0;
};
JSON_FIELDS(CraftingCodeRarityPair, code, rarity);

/// A bundle of rewards.
struct Loots {
    /// An entry counts even when its amount is 0.
    [[nodiscard]] bool Contains(ItemCategory category) const;
    /// Amounts add up; a gear replaces the one with the same instance id.
    void AddLoots(const Loots& other);
    /// No gear, and no amount above 0.
    [[nodiscard]] bool IsEmpty() const;
    /// The gears and the whole part of every amount.
    [[nodiscard]] int GetNumberOfLoots() const;

    base::OrderedMap<std::string, double> ShopItems;                     // by item code
    base::OrderedMap<std::string, double> RegularMaterials;              // by the id of a material's level
    base::OrderedMap<std::string, CraftingCodeRarityPair> RegularGears;  // by instance id
    base::OrderedMap<std::string, double> Resources;                     // by resource name
    base::OrderedMap<std::string, double> Shards;                        // by hero code
};
JSON_FIELDS(Loots, ShopItems, RegularMaterials, RegularGears, Resources, Shards);

}  // namespace tidecrown
