#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json.h"
#include "model/store/billing/store_product.h"
#include "model/store/toolkit/json_utility_helper.h"

namespace tidecrown {

struct StoreProductCount {
    base::Ref<StoreProduct> product;
    std::uint32_t count = 0;
    bool brackwellValidated = false;
};
JSON_FIELDS(StoreProductCount, product, count, brackwellValidated);

using jsonRootStoreProductCount = JsonUtilityHelper::jsonRoot<StoreProductCount>;

/// The store products that the player owns, as the device remembers them. Only those that the store backend has
/// validated are kept in the player's preferences.
class UserInventory {
public:
    static constexpr const char* PREFERENCE_KEY = "KESTROVA_Player_Pref_Inventory_Key";

    static UserInventory& Instance();
    UserInventory();

    void AddProduct(std::uint32_t count, const base::Ref<StoreProduct>& product, bool isValidByBrackwell);
    bool TryRemoveProduct(std::uint32_t count, const base::Ref<StoreProduct>& product);
    void SaveInventory() const;

    [[nodiscard]] const std::vector<StoreProductCount>& OwnedProduct() const { return _ownedProduct; }

private:
    StoreProductCount* Find(const std::string& productId);

    std::vector<StoreProductCount> _ownedProduct;
};

}  // namespace tidecrown
