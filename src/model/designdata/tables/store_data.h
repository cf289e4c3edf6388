#pragma once

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"

namespace tidecrown {

class StoreProduct;

struct Item {
    std::string code;
};
JSON_FIELDS(Item, code);

struct ItemBrackwellExport {
    std::string pack_name;  // the product id in the platform's store
    std::string pack_type;
    std::string gold_bonus;  // "0" or empty for none
};
JSON_FIELDS(ItemBrackwellExport, pack_name, pack_type, gold_bonus);

/// The first three are text keys; the other keys are icon ids.
struct ItemExport {
    std::string name_key;
    std::string short_key;
    std::string desc_key;
    std::string background_key;
    std::string thumbnail_key;
    std::string priceClient;  // shown when the platform's store gives no price
    std::string PriceTexture_key;
    std::string CenterTexture_key;
    std::string ProfitTexture_key;
    std::string BadgeTexture_key;  // may be empty
};
JSON_FIELDS(ItemExport, name_key, short_key, desc_key, background_key, thumbnail_key, priceClient, PriceTexture_key,
            CenterTexture_key, ProfitTexture_key, BadgeTexture_key);

/// A product that is sold for real money.
class Pack final : public AbstractDesignDataItem {
public:
    /// Text keys.
    [[nodiscard]] const std::string& Name() const { return custom_export_json.name_key; }
    [[nodiscard]] const std::string& ShortName() const { return custom_export_json.short_key; }
    [[nodiscard]] const std::string& Description() const { return custom_export_json.desc_key; }

    [[nodiscard]] const std::string& GetPackStoreID() const { return export_json.pack_name; }
    [[nodiscard]] const std::string& GetPackType() const { return export_json.pack_type; }
    /// The number in `priceClient`; 0 until a product is linked.
    [[nodiscard]] float GetUSDPrice() const;

    [[nodiscard]] const SpriteConfig* GetBackgroundIcon() const { return GetIcon(custom_export_json.background_key); }
    [[nodiscard]] const SpriteConfig* GetThumbnailIcon() const { return GetIcon(custom_export_json.thumbnail_key); }
    [[nodiscard]] const SpriteConfig* GetIcon(std::string_view iconKey) const { return SpriteOfIcon(iconKey); }

    std::string code;
    ItemBrackwellExport export_json;
    ItemExport custom_export_json;

    /// Linked by the store while the game runs.
    base::Ref<StoreProduct> storeProduct;
};
JSON_FIELDS(Pack, code, export_json, custom_export_json);

/// Amounts by item code.
using StoreItems = base::OrderedMap<std::string, float>;

struct BundleBrackwellExport {
    StoreItems items;
};
JSON_FIELDS(BundleBrackwellExport, items);

struct BundleExport {
    std::string name_key;
    std::string descr_key;
};
JSON_FIELDS(BundleExport, name_key, descr_key);

/// Items that are handed over together.
class Bundle final : public base::Object {
public:
    [[nodiscard]] const StoreItems& GetItems() const { return export_json.items; }

    std::string code;
    BundleBrackwellExport export_json;
    BundleExport custom_export_json;
};
JSON_FIELDS(Bundle, code, export_json, custom_export_json);

/// Paid with a pack or else with items; gives a bundle or else one kind of item.
struct TradeBrackwellExport {
    std::string for_pack_id;
    std::string for_item_id;
    int for_nbr_item = 0;
    std::string getting_bundle_id;
    std::string getting_item_id;
    int getting_nbr_item = 0;
};
JSON_FIELDS(TradeBrackwellExport, for_pack_id, for_item_id, for_nbr_item, getting_bundle_id, getting_item_id,
            getting_nbr_item);

/// An offer of the store.
class Trade final : public base::Object {
public:
    /// It is bought with real money.
    [[nodiscard]] bool IsPrimaryStore() const { return !export_json.for_pack_id.empty(); }
    /// Null when it has none or the table lacks it; the prices are then empty and 0.
    [[nodiscard]] base::Ref<Pack> GetStorePack() const;
    [[nodiscard]] float GetUSDPrice() const;
    [[nodiscard]] StoreItems GetRewardItems() const;
    /// The pack or the item that pays for it.
    [[nodiscard]] const std::string& GetTradeRequrementName() const;

    std::string code;
    TradeBrackwellExport export_json;
};
JSON_FIELDS(Trade, code, export_json);

struct StoreSourceData {
    base::OrderedMap<std::string, Item> item;
    RowMap<Pack> pack;
    RowMap<Bundle> bundle;
    RowMap<Trade> trade;
};
JSON_FIELDS(StoreSourceData, item, pack, bundle, trade);

/// The store's catalogue. The game server says which of its trades are on offer.
class StoreData final : public DesignData<StoreSourceData> {
public:
    static constexpr const char* SERVER_PATH = "import_brackwell_store.json";

    void Reset() override { ParseData({}); }

    base::OrderedMap<std::string, Item> items;
    RowMap<Pack> packs;
    RowMap<Bundle> bundles;
    RowMap<Trade> trades;

private:
    void ParseData(Source source) override;
};

}  // namespace tidecrown
