/*
 * Builds one catalogue of items per reward category from the design data, and uses it to turn the
 * ids in a loot into items. ParseKeyQuantityLoots is the shared step: ClaimRewards gives it
 * callbacks that change the player's state, while ParseLoots passes on the caller's callback and
 * changes nothing itself. Gear takes a separate path through GetGearLevel, because a loot names it
 * by code and rarity. Init has to run before the catalogues are used, and after the design data is
 * loaded.
 */
#include "model/economy/rewards/rewards_manager.h"

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/types/loots.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/resource_item.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

using Catalogue = base::OrderedMap<std::string, base::Ref<BaseItem>>;

/// Of two items with one id, the first stays.
void AddTo(Catalogue& catalogue, const base::Ref<BaseItem>& item) {
    // Design rows may lack an item, such as a hero without a shard; these are left out, so a
    // catalogue holds no null entries.
    if (item) {
        catalogue.TryAdd(item->Id(), item);
    }
}

// The sixth resource and the two currencies have sprites of their own; other names are looked up
// by the sprite registry.
const SpriteConfig* ResourceIcon(std::string_view name) {
    if (name == RSS::RESOURCE6) {
        return Sprites::RESOURCES_POWER;
    }
    if (name == RSS::HARD_CURRENCY) {
        return Sprites::RESOURCES_GOLD;
    }
    return name == RSS::ALLIANCE_CURRENCY ? Sprites::PaxAC : Sprites::GetResourceSpriteConfig(std::string(name));
}

Catalogue GetResourcesItems() {
    Catalogue catalogue;
    for (const char* name : RSS::RESOURCE_TYPES) {
        AddTo(catalogue, base::Make<ResourceItem>(name, ResourceIcon(name), LM::_(name)));
    }
    return catalogue;
}

Catalogue GetShardItems() {
    Catalogue catalogue;
    for (const auto& [heroId, hero] : Design().heroesData->heroes) {
        AddTo(catalogue, hero->shard);
    }
    return catalogue;
}

Catalogue GetShopItems() {
    Catalogue catalogue;
    for (const auto& [code, item] : Design().consumableItemData->items) {
        AddTo(catalogue, item);
    }
    return catalogue;
}

// The entries are the levels and not the rows, so a row with three levels yields three items, each
// under its own id.
template <class Row>
Catalogue GetLevelItems(const RowMap<Row>& rows) {
    Catalogue catalogue;
    for (const auto& [code, row] : rows) {
        for (const auto& level : row->levels) {
            AddTo(catalogue, level);
        }
    }
    return catalogue;
}

}  // namespace

void RewardsManager::Init() {
    // The order here decides which item GetItem returns when it is given an id without a category.
    _rewardsItems = {
        {ItemCategory::Resource, GetResourcesItems()},
        {ItemCategory::Shard, GetShardItems()},
        {ItemCategory::Material, GetLevelItems(Design().materialsData->materials)},
        {ItemCategory::ShopItem, GetShopItems()},
        {ItemCategory::Gear, GetLevelItems(Design().heroItemsData->heroItems)},
    };
}

void RewardsManager::ClaimRewards(const Loots& loots) const {
    for (const auto& [instanceId, gear] : loots.RegularGears) {
        // The level is fetched just to check that the code and rarity exist. What is stored is the
        // instance, under the id given in the loot.
        if (GetGearLevel(gear)) {
            Game().craftingMechanic->AddItem({instanceId, gear.code, gear.rarity}, false);
        }
    }
    ParseKeyQuantityLoots(loots.RegularMaterials, ItemCategory::Material,
                          [](const base::Ref<BaseItem>& item, double amount) {
                              // The cast relies on the Material catalogue being built from nothing
                              // but the levels of materials.
                              Game().craftingMechanic->AddMaterial(item.As<MaterialItemLevel>(), base::ToInt(amount));
                          });
    ParseKeyQuantityLoots(loots.ShopItems, ItemCategory::ShopItem, [](const base::Ref<BaseItem>& item, double amount) {
        Game().consumables->AddConsumable(item->Id(), base::ToInt(amount));
    });
    ParseKeyQuantityLoots(loots.Resources, ItemCategory::Resource, [](const base::Ref<BaseItem>& item, double amount) {
        // Passing true makes each resource entry raise anyResourceEvent. The amount stays a double
        // here, whereas materials, consumables and shards are converted to int.
        Game().resources->AddResources(item->Id(), amount, true);
    });
    ParseKeyQuantityLoots(loots.Shards, ItemCategory::Shard, [](const base::Ref<BaseItem>& item, double amount) {
        Game().resources->AddShards(item->Id(), base::ToInt(amount));
    });
}

void RewardsManager::ParseLoots(const Loots& loots, const OnEntry& onEntry) const {
    for (const auto& [instanceId, gear] : loots.RegularGears) {
        if (const base::Ref<HeroItemLevel> level = GetGearLevel(gear)) {
            // Each gear instance is reported separately with an amount of 1, so two copies of one
            // item lead to two calls.
            onEntry(level, 1);
        }
    }
    ParseKeyQuantityLoots(loots.RegularMaterials, ItemCategory::Material, onEntry);
    ParseKeyQuantityLoots(loots.ShopItems, ItemCategory::ShopItem, onEntry);
    ParseKeyQuantityLoots(loots.Resources, ItemCategory::Resource, onEntry);
    ParseKeyQuantityLoots(loots.Shards, ItemCategory::Shard, onEntry);
}

void RewardsManager::ParseKeyQuantityLoots(const Amounts& amounts, ItemCategory category,
                                           const OnEntry& onEntry) const {
    for (const auto& [id, amount] : amounts) {
        // Amounts other than 0 are passed on, negative ones included, so a callback has to cope
        // with them.
        if (const base::Ref<BaseItem> item = GetItem(category, id); item && amount != 0) {
            onEntry(item, amount);
        }
    }
}

void RewardsManager::ParseRewards(const std::vector<std::string>& ids,
                                  const base::Action<const base::Ref<BaseItem>&>& onItem) const {
    for (const std::string& id : ids) {
        // The loop goes on after a match, unlike GetItem, and reports an id listed twice in the
        // input twice.
        for (const auto& [category, catalogue] : _rewardsItems) {
            if (const base::Ref<BaseItem> item = catalogue.ValueOr(id)) {
                onItem(item);
            }
        }
    }
}

// The first category that holds the id wins: an id found under both Resource and ShopItem gives
// the resource.
base::Ref<BaseItem> RewardsManager::GetItem(std::string_view id) const {
    for (const auto& [category, catalogue] : _rewardsItems) {
        if (base::Ref<BaseItem> item = catalogue.ValueOr(id)) {
            return item;
        }
    }
    return nullptr;
}

base::Ref<BaseItem> RewardsManager::GetItem(ItemCategory category, std::string_view id) const {
    const Catalogue* catalogue = _rewardsItems.Find(category);
    // A category without a catalogue gives null, which is also the result before Init.
    return catalogue ? catalogue->ValueOr(id) : nullptr;
}

base::Ref<HeroItemLevel> RewardsManager::GetGearLevel(const CraftingCodeRarityPair& gear) {
    const base::Ref<HeroItem> item = Design().heroItemsData->heroItems.ValueOr(gear.code);
    // Rarities count from 1 and the levels from 0. With three levels, rarity 3 picks index 2,
    // while 0 and 4 give null. The item is tested first because the size is read through it.
    const bool hasLevel = item && gear.rarity >= 1 && gear.rarity <= std::ssize(item->levels);
    return hasLevel ? item->levels[gear.rarity - 1] : nullptr;
}

}  // namespace tidecrown
