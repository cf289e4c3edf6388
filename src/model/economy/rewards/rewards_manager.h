#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "model/designdata/types/base_item.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class HeroItemLevel;
struct CraftingCodeRarityPair;
struct Loots;

/// A catalogue of everything that a reward can hold, and the one way by which a reward reaches the player's
/// state. The server has already granted it. Unknown ids and amounts of 0 are skipped throughout.
class RewardsManager final : public BaseManager {
public:
    using Amounts = base::OrderedMap<std::string, double>;
    using OnEntry = base::Action<const base::Ref<BaseItem>&, double>;

    void Init();

    void ClaimRewards(const Loots& loots) const;

    /// Gear, materials, shop items, resources and shards, in that order.
    void ParseLoots(const Loots& loots, const OnEntry& onEntry) const;
    void ParseKeyQuantityLoots(const Amounts& amounts, ItemCategory category, const OnEntry& onEntry) const;
    /// An id that several categories hold is reported for each.
    void ParseRewards(const std::vector<std::string>& ids,
                      const base::Action<const base::Ref<BaseItem>&>& onItem) const;

    /// Null when there is none. Materials and gear go by the ids of their levels.
    [[nodiscard]] base::Ref<BaseItem> GetItem(std::string_view id) const;
    [[nodiscard]] base::Ref<BaseItem> GetItem(ItemCategory category, std::string_view id) const;
    /// Null for an unknown hero item, or a rarity that it lacks.
    [[nodiscard]] static base::Ref<HeroItemLevel> GetGearLevel(const CraftingCodeRarityPair& gear);

private:
    /// By id, the categories in the order in which they are searched.
    base::OrderedMap<ItemCategory, base::OrderedMap<std::string, base::Ref<BaseItem>>> _rewardsItems;
};

}  // namespace tidecrown
