#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/item_instance.h"
#include "model/network/messages/update_responses.h"

namespace tidecrown {

/// Count by material code and by rarity, which travels as text.
using MaterialCounts = base::OrderedMap<std::string, base::OrderedMap<std::string, int>>;

/// The whole crafting inventory.
struct InventoryResponseData {
    MaterialCounts materials;
    base::OrderedMap<std::string, ItemInstance> hero_items;  // by instance id
};
JSON_FIELDS(InventoryResponseData, materials, hero_items);

struct NormalCraftingRequestData {
    std::string hero_item_id;
    base::OrderedMap<std::string, int> material_levels;  // the level to use, by material code
    bool instant = false;
};
JSON_FIELDS(NormalCraftingRequestData, hero_item_id, material_levels, instant);

struct NormalCraftingResponseData : TaskResponseData, IResourcesUpdateResponseData {
    const UserResourcesData* FinalResources() const override { return IfCarried(updated_resources); }
    [[nodiscard]] bool IsInstant() const { return !task; }

    std::optional<ItemInstance> hero_item;  // of an instant craft
    std::optional<UserResourcesData> updated_resources;
    MaterialCounts materials;  // what is left
};
JSON_DERIVED_FIELDS(NormalCraftingResponseData, TaskResponseData, hero_item, updated_resources, materials);

struct CancelCraftItemRequestData {
    std::string task_id;
};
JSON_FIELDS(CancelCraftItemRequestData, task_id);

struct CancelCraftItemResponseExtraData : RefundData {
    MaterialCounts final_materials;
};
JSON_DERIVED_FIELDS(CancelCraftItemResponseExtraData, RefundData, final_materials);

struct CancelCraftItemResponsaData : CancelResponseData<CancelCraftItemResponseExtraData> {};
JSON_FIELDS(CancelCraftItemResponsaData, task_id, kwargs);

/// Breaks a piece of equipment into materials.
struct BreakRequestData {
    std::string item_instance_id;
};
JSON_FIELDS(BreakRequestData, item_instance_id);

/// Merges materials into the next rarity.
struct UpgradeMaterialRequestData {
    std::string material_code;
    int new_rarity = 0;
    int amount = 0;
};
JSON_FIELDS(UpgradeMaterialRequestData, material_code, new_rarity, amount);

}  // namespace tidecrown
