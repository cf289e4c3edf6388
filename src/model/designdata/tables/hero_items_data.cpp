/*
 * Loads the hero equipment, links each level back to its piece and derives the forge's slots from
 * the rows. The slot map is built during parsing and supplies both the order of the slots and
 * their icons.
 */
#include "model/designdata/tables/hero_items_data.h"

#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/row_queries.h"
#include "model/designdata/types/enum_text.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"

namespace tidecrown {

int HeroItemLevel::Rarity() const {
    return ParseIntegerText(rarity);
}

const SpriteConfig* HeroItem::SpriteIcon() const {
    return Sprites::GetMaterialOrGearByIcon(icon);
}

void HeroItemsData::Reset() {
    heroItems.clear();
    _iconsForOrderedTypes.clear();
}

void HeroItemsData::ParseData(Source source) {
    heroItems = std::move(source);
    for (const auto& [code, item] : heroItems) {
        // TryAdd keeps the first icon seen for a slot; later pieces of that slot do not change it.
        _iconsForOrderedTypes.TryAdd(item->slot, item->slot_icon_key);
    }
}

void HeroItemsData::OnDataParsed() {
    for (const auto& [code, item] : heroItems) {
        for (const base::Ref<HeroItemLevel>& level : item->levels) {
            // The file does not contain this link, so it has to be set for each level after
            // loading.
            level->baseItem = item;
        }
    }
}

std::vector<base::Ref<HeroItem>> HeroItemsData::GetOrderedItemsForType(std::string_view type) const {
    std::vector<base::Ref<HeroItem>> items =
        RowsWhere(heroItems, [&](const HeroItem& item) { return item.slot == type; });
    std::ranges::stable_sort(items, [](const base::Ref<HeroItem>& a, const base::Ref<HeroItem>& b) {
        // Compares the translated names, not the keys, so the order depends on the language in
        // use.
        return base::Collate(LM::_(a->lirra_key), LM::_(b->lirra_key)) < 0;
    });
    return items;
}

base::Ref<IconData> HeroItemsData::GetIconByOrderedType(std::string_view type) const {
    return Design().icons->GetIconData(_iconsForOrderedTypes.at(type));
}

}  // namespace tidecrown
