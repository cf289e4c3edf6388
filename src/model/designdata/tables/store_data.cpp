/*
 * Works out what a trade costs and gives by following the ids in its row to the packs and bundles
 * of the shared store table.
 */
#include "model/designdata/tables/store_data.h"

#include "model/designdata/design_data_manager.h"

namespace tidecrown {

float Pack::GetUSDPrice() const {
    if (!storeProduct) {
        return 0;
    }
    std::string number = custom_export_json.priceClient;
    // Keeps only digits and points, so "$1,299.99" becomes "1299.99". A text without a number ends
    // up as 0.
    std::erase_if(number, [](char c) { return (c < '0' || c > '9') && c != '.'; });
    return base::ParseFloat(number).value_or(0);
}

base::Ref<Pack> Trade::GetStorePack() const {
    return IsPrimaryStore() ? Design().storeData->packs.ValueOr(export_json.for_pack_id) : nullptr;
}

float Trade::GetUSDPrice() const {
    const base::Ref<Pack> pack = GetStorePack();
    return pack ? pack->GetUSDPrice() : 0;
}

StoreItems Trade::GetRewardItems() const {
    // A bundle id takes precedence over the single item. Without one, three of an item give one
    // entry with the amount 3.
    if (export_json.getting_bundle_id.empty()) {
        return {{export_json.getting_item_id, static_cast<float>(export_json.getting_nbr_item)}};
    }
    const base::Ref<Bundle> bundle = Design().storeData->bundles.ValueOr(export_json.getting_bundle_id);
    // A bundle id that the table lacks gives no rewards; the single item is not used instead.
    return bundle ? bundle->GetItems() : StoreItems();
}

const std::string& Trade::GetTradeRequrementName() const {
    return IsPrimaryStore() ? export_json.for_pack_id : export_json.for_item_id;
}

void StoreData::ParseData(Source source) {
    items = std::move(source.item);
    packs = std::move(source.pack);
    bundles = std::move(source.bundle);
    trades = std::move(source.trade);
}

}  // namespace tidecrown
