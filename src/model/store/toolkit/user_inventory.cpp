/*
 * Keeps the owned products in a list in memory, loaded from the preferences at construction. Each
 * successful add or removal changes the list and then saves its validated entries.
 */
#include "model/store/toolkit/user_inventory.h"

#include "base/globals.h"
#include "base/log.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/store/toolkit/json_utility_helper.h"

namespace tidecrown {
namespace {

using Saved = jsonRootStoreProductCount;

}  // namespace

UserInventory& UserInventory::Instance() {
    return base::Global<UserInventory>();
}

// An absent or unreadable save leaves the inventory empty. Entries without a product are dropped
// because Find dereferences the product of every entry.
UserInventory::UserInventory() {
    const auto saved = PlayerPrefsManager::GetString(PREFERENCE_KEY);
    if (auto read = saved ? base::json::TryDecode<Saved>(*saved) : std::nullopt) {
        std::erase_if(read->array, [](const StoreProductCount& entry) { return !entry.product; });
        _ownedProduct = read->array;
    }
}

// The pointer leads into the vector, so it is valid only until an entry is added or erased.
StoreProductCount* UserInventory::Find(const std::string& productId) {
    const auto found =
        std::ranges::find_if(_ownedProduct, [&](const StoreProductCount& one) { return one.product->id == productId; });
    return found == _ownedProduct.end() ? nullptr : &*found;
}

// One entry is kept per product id. Adding 2 to an owned consumable with count 3 gives 5; for any
// other owned type the count stays and the validation flag is replaced.
void UserInventory::AddProduct(std::uint32_t count, const base::Ref<StoreProduct>& product, bool isValidByBrackwell) {
    if (!product) {
        base::Log::Info("product == null");
        return;
    }
    if (product->type.empty()) {
        base::Log::Info("product.type IsNullOrEmpty");
        return;
    }
    if (StoreProductCount* owned = Find(product->id)) {
        if (product->type == "consumable") {
            owned->count += count;
        } else {
            base::Log::Info("Item already owned.");
            owned->brackwellValidated = isValidByBrackwell;
        }
    } else {
        _ownedProduct.push_back({product, count, isValidByBrackwell});
    }
    SaveInventory();
}

// All or nothing: with 5 owned, removing 6 returns false and changes nothing, removing 2 leaves 3,
// and removing 5 erases the entry so that no zero count remains.
bool UserInventory::TryRemoveProduct(std::uint32_t count, const base::Ref<StoreProduct>& product) {
    if (!product) {
        base::Log::Info("product == null");
        return false;
    }
    StoreProductCount* owned = Find(product->id);
    if (!owned || count > owned->count) {
        return false;
    }
    if (count == owned->count) {
        std::erase_if(_ownedProduct, [&](const StoreProductCount& one) { return &one == owned; });
    } else {
        owned->count -= count;
    }
    SaveInventory();
    return true;
}

// Writes a filtered copy, so products that are not validated stay in memory but are absent when
// the inventory is next loaded.
void UserInventory::SaveInventory() const {
    Saved saved;
    std::ranges::copy_if(_ownedProduct, std::back_inserter(saved.array),
                         [](const StoreProductCount& entry) { return entry.brackwellValidated; });
    PlayerPrefsManager::SetStringToServer(PREFERENCE_KEY, base::json::Encode(saved));
}

}  // namespace tidecrown
