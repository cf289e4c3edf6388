#pragma once

#include "model/designdata/design_data.h"
#include "model/designdata/tables/item_parameters.h"
#include "model/designdata/types/base_item.h"
#include "model/designdata/types/item_types.h"

namespace tidecrown {

/// An item of the shop and the inventory.
class ItemData final : public BaseItem {
public:
    /// The two kinds of timer: the first takes `SpeedUp` items, the second `SailSpeedUp` items.
    static constexpr const char* SPEED_UP_FIXED = "fixed_duration";
    static constexpr const char* SPEED_UP_PERCENT = "percentage";

    [[nodiscard]] std::string Id() const override { return code; }
    /// The display name, already localised and filled in.
    [[nodiscard]] std::string LocalizationKey() const override;
    [[nodiscard]] const SpriteConfig* SpriteIcon() const override { return GetIcon(); }
    [[nodiscard]] ItemCategory Category() const override { return ItemCategory::ShopItem; }

    [[nodiscard]] bool IsOfType(const std::vector<ItemType>& types) const;
    [[nodiscard]] const SpriteConfig* GetIcon() const;
    [[nodiscard]] std::string SpritePath() const { return image_folder + "/" + image_name; }
    /// Of the first entry of `cost`; 0 and empty without one.
    [[nodiscard]] double GetCost() const;
    [[nodiscard]] std::string GetCurrencyType() const;
    /// Seconds; for a `SailSpeedUp`, whole per cent. 0 for items without either.
    [[nodiscard]] int Duration() const;
    /// The boost category; empty for items that are not timed effects.
    [[nodiscard]] std::string BoostUI() const;

    std::string code;
    std::string name;
    std::string description;
    std::string action;
    ItemType type{};
    ItemTab tab{};
    bool available_in_shop = false;
    bool use_from_shop = false;
    bool use_multiple = false;
    bool is_available = false;
    base::OrderedMap<std::string, double> cost;
    std::string parameters;  // JSON text, read into `customParameters`
    int display_order = 0;
    std::string image_name;
    std::string image_folder;

    base::Ref<ItemParameters> customParameters;
};
JSON_FIELDS(ItemData, code, name, description, action, type, tab, available_in_shop, use_from_shop, use_multiple,
            is_available, cost, parameters, display_order, image_name, image_folder);

/// Every consumable item.
class ConsumableItemsData final : public DesignData<RowMap<ItemData>>,
                                  public IDesignDataCollection<ItemData, std::string> {
public:
    using List = std::vector<base::Ref<ItemData>>;

    static constexpr const char* SERVER_PATH = "import_items.json";

    static constexpr const char* RESOURCE_AMOUNT = "{ResourceAmount}";
    static constexpr const char* RESOURCE_TYPE = "{ResourceType}";
    static constexpr const char* BONUS_PERCENTAGE = "{BonusPercentage}";
    static constexpr const char* VALUE_PERCENTAGE = "{ValuePercentage}";
    static constexpr const char* TIME_VALUE = "{TimeValue}";
    static constexpr const char* DURATION_VALUE = "{DurationValue}";
    static constexpr const char* TIME_UNIT = "{TimeUnit}";
    static constexpr const char* SPECIAL_ENERGY = "{SpecialEnergyAmount}";
    static constexpr const char* BOOKMARKS = "{BookmarksAmount}";
    static constexpr const char* SAIL_BANNER_AMOUNT = "{SailBannerAmount}";
    static constexpr const char* XP_AMOUNT = "{XpAmount}";
    static constexpr const char* ENERGY_AMOUNT = "{EnergyAmount}";
    static constexpr const char* RARITY = "{Rarity}";

    void Reset() override;

    /// Null for an unknown code.
    [[nodiscard]] base::Ref<ItemData> GetItemDataByID(std::string_view itemID) const { return items.ValueOr(itemID); }
    /// The item's display name; an unknown code stands for itself.
    [[nodiscard]] std::string GetItemPackName(std::string_view itemCode) const;
    /// The text of a key with the item's placeholders filled in.
    [[nodiscard]] static std::string GetFormatedText(const ItemData& itemData, std::string_view text);

    /// By display order.
    [[nodiscard]] List GetItemList(ItemTab tab, ItemType type) const;
    [[nodiscard]] List GetItemList(ItemTab tab, std::string_view currencyType, bool availableInShop) const;
    /// In table order.
    [[nodiscard]] List GetItemList(bool availableInShop, const std::vector<ItemType>& types) const;
    [[nodiscard]] List GetItemList(const std::vector<ItemType>& types) const;

    [[nodiscard]] std::vector<std::string> GetNotAvailabledDesignDataIdList() const override;
    void RemoveDesignData(const std::string& id) override;

    RowMap<ItemData> items;
    base::OrderedMap<std::string, List> byBoostCategory;

private:
    void ParseData(Source source) override;
};

}  // namespace tidecrown
