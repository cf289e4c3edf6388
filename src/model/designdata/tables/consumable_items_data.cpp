/*
 * Loads the consumable items and answers questions about them. Parsing turns the parameters of
 * each row into a typed object, and durations, boost categories and display texts are all read
 * from that object later. Items with a boost category are also filed in a second index, which
 * shares the rows with the main table and has to change together with it. The list queries filter
 * the main table on each call.
 */
#include "model/designdata/tables/consumable_items_data.h"

#include "model/designdata/tables/row_queries.h"
#include "model/registry/sprites.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

// Picks one unit by size: under an hour M, under a day H, otherwise D. A duration of exactly one
// hour already gets H.
std::string DurationText(int seconds) {
    using enum Formatter::Subtypes;
    const Formatter::Subtypes unit = seconds < Formatter::hour ? M : seconds < Formatter::day ? H : D;
    return Formatter::FormatCustom(seconds, Formatter::TimeFormatter(Formatter::Types::FULL, {unit}));
}

// The sort is stable, so items with equal display_order keep their table order.
ConsumableItemsData::List InDisplayOrder(ConsumableItemsData::List items) {
    std::ranges::stable_sort(items, {}, [](const base::Ref<ItemData>& item) { return item->display_order; });
    return items;
}

}  // namespace

std::string ItemData::LocalizationKey() const {
    return ConsumableItemsData::GetFormatedText(*this, name);
}

bool ItemData::IsOfType(const std::vector<ItemType>& types) const {
    return std::ranges::find(types, type) != types.end();
}

const SpriteConfig* ItemData::GetIcon() const {
    return Sprites::CreateSpriteConfig(code, SpritePath());
}

// Reads the same entry as GetCurrencyType, so the amount and the currency belong together even
// when an item has several prices.
double ItemData::GetCost() const {
    return cost.empty() ? 0 : cost.begin()->second;
}

std::string ItemData::GetCurrencyType() const {
    return cost.empty() ? "" : cost.begin()->first;
}

// Needs customParameters, which ParseData fills in. The parameter type decides the unit of the
// result: a SailSpeedUp with a percentage of 0.25 gives 25, which is not a time.
int ItemData::Duration() const {
    if (const auto* effect = customParameters->As<TimedEffectParameters>()) {
        return effect->duration;
    }
    if (const auto* speedUp = customParameters->As<SpeedUpParameters>()) {
        return speedUp->seconds;
    }
    if (const auto* sail = customParameters->As<SailSpeedUpParameters>()) {
        return base::ToInt(sail->percentage * 100.0F);
    }
    return 0;
}

std::string ItemData::BoostUI() const {
    const auto* effect = customParameters->As<TimedEffectParameters>();
    return effect ? effect->boostuicategory : "";
}

void ConsumableItemsData::Reset() {
    items.clear();
    byBoostCategory.clear();
}

void ConsumableItemsData::ParseData(Source source) {
    items = std::move(source);
    for (const auto& [code, item] : items) {
        // This must come before BoostUI, which looks for the category in customParameters.
        item->customParameters = ItemParameters::CreateParameters(*item);
        if (const std::string category = item->BoostUI(); !category.empty()) {
            // Appends to what is already there, so Reset must run before another parse or the old
            // entries would stay in the lists.
            byBoostCategory[category].push_back(item);
        }
    }
}

std::string ConsumableItemsData::GetItemPackName(std::string_view itemCode) const {
    const base::Ref<ItemData> item = GetItemDataByID(itemCode);
    return item ? GetFormatedText(*item, item->name) : std::string(itemCode);
}

// Fills in every placeholder whatever the item's type, and leaves it to the text to use those that
// suit the item. Duration serves both the percentage and the time placeholders: for a SailSpeedUp
// of 0.25 the bonus reads "25%", while the time values would treat the same 25 as seconds.
std::string ConsumableItemsData::GetFormatedText(const ItemData& itemData, std::string_view text) {
    const auto* pack = itemData.customParameters->As<RssPackParameters>();
    const auto* boost = itemData.customParameters->As<BoostParameters>();
    const std::string duration = DurationText(itemData.Duration());
    TextParameters parameters = {
        {RESOURCE_AMOUNT, Formatter::FormatResourceAmount(pack ? pack->amount : 0)},
        {RESOURCE_TYPE, LM::_(pack ? pack->resource : itemData.BoostUI())},
        {BONUS_PERCENTAGE, base::ToText(itemData.Duration()) + "%"},
        {VALUE_PERCENTAGE, boost ? base::ToText(boost->mod_value * 100.0F) + "%" : ""},
        {TIME_VALUE, duration},
        {DURATION_VALUE, duration},
    };
    // These have no value for an item here. Blanking them keeps the raw placeholder out of the
    // displayed text.
    for (const char* unused :
         {TIME_UNIT, SPECIAL_ENERGY, BOOKMARKS, SAIL_BANNER_AMOUNT, XP_AMOUNT, ENERGY_AMOUNT, RARITY}) {
        parameters.emplace_back(unused, "");
    }
    return LM::_(text, parameters);
}

ConsumableItemsData::List ConsumableItemsData::GetItemList(ItemTab tab, ItemType type) const {
    return InDisplayOrder(RowsWhere(items, [&](const ItemData& item) { return item.tab == tab && item.type == type; }));
}

ConsumableItemsData::List ConsumableItemsData::GetItemList(ItemTab tab, std::string_view currencyType,
                                                           bool availableInShop) const {
    return InDisplayOrder(RowsWhere(items, [&](const ItemData& item) {
        // Any entry of cost can match the currency, not just the first one that GetCurrencyType
        // reports.
        return item.tab == tab && item.available_in_shop == availableInShop && item.cost.contains(currencyType);
    }));
}

ConsumableItemsData::List ConsumableItemsData::GetItemList(bool availableInShop,
                                                           const std::vector<ItemType>& types) const {
    // The flag must be equal, so false selects the items that are not in the shop rather than all
    // items.
    return RowsWhere(
        items, [&](const ItemData& item) { return item.available_in_shop == availableInShop && item.IsOfType(types); });
}

ConsumableItemsData::List ConsumableItemsData::GetItemList(const std::vector<ItemType>& types) const {
    return RowsWhere(items, [&](const ItemData& item) { return item.IsOfType(types); });
}

std::vector<std::string> ConsumableItemsData::GetNotAvailabledDesignDataIdList() const {
    return WithdrawnIds(items, &ItemData::is_available, &ItemData::code);
}

void ConsumableItemsData::RemoveDesignData(const std::string& id) {
    const base::Ref<ItemData> item = GetItemDataByID(id);
    if (!item) {
        return;
    }
    // The category index holds its own references, so the item has to leave it too or it would
    // still be offered there.
    if (List* category = byBoostCategory.Find(item->BoostUI())) {
        std::erase(*category, item);
    }
    items.erase(id);
}

}  // namespace tidecrown
