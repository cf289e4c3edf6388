#pragma once

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"
#include "model/designdata/types/base_item.h"

namespace tidecrown {

/// A piece of equipment at one rarity.
class HeroItemLevel final : public BaseLevelItem {
public:
    [[nodiscard]] std::string Id() const override { return type; }
    [[nodiscard]] int Rarity() const;

    std::string type;  // the code under which rewards name it
    base::OrderedMap<std::string, float> modifiers;
};
JSON_FIELDS(HeroItemLevel, type, rarity, modifiers);

/// A piece of hero equipment and its recipe.
class HeroItem final : public BaseItem {
public:
    [[nodiscard]] std::string Id() const override { return code; }
    [[nodiscard]] std::string LocalizationKey() const override { return lirra_key; }
    [[nodiscard]] const SpriteConfig* SpriteIcon() const override;
    [[nodiscard]] ItemCategory Category() const override { return ItemCategory::Gear; }

    std::string code;
    std::string type;
    std::string set;
    std::string slot;  // a `GearSlot`
    base::OrderedMap<std::string, double> cost;
    int hero_level = 0;
    base::OrderedMap<std::string, int> materials;
    double construction_time = 0;  // seconds
    std::string icon;
    std::string lirra_key;
    std::string slot_icon_key;
    std::string set_lirra_key;
    std::vector<base::Ref<HeroItemLevel>> levels;  // rarity r is at r - 1
};
JSON_FIELDS(HeroItem, code, type, set, slot, cost, hero_level, materials, construction_time, icon, lirra_key,
            slot_icon_key, set_lirra_key, levels);

/// All hero equipment, and the slots that the forge shows as tabs.
class HeroItemsData final : public DesignData<RowMap<HeroItem>> {
public:
    static constexpr const char* SERVER_PATH = "import_hero_items.json";

    void Reset() override;

    /// The slots in the order in which the file first names them.
    [[nodiscard]] std::vector<std::string> OrderedTypes() const { return _iconsForOrderedTypes.Keys(); }
    [[nodiscard]] const base::OrderedMap<std::string, std::string>& IconsForOrderedTypes() const {
        return _iconsForOrderedTypes;
    }
    /// A slot's equipment by localised name.
    [[nodiscard]] std::vector<base::Ref<HeroItem>> GetOrderedItemsForType(std::string_view type) const;
    /// Null when the icon is unknown. Throws for an unknown slot.
    [[nodiscard]] base::Ref<IconData> GetIconByOrderedType(std::string_view type) const;

    RowMap<HeroItem> heroItems;

private:
    void ParseData(Source source) override;
    void OnDataParsed() override;

    base::OrderedMap<std::string, std::string> _iconsForOrderedTypes;
};

}  // namespace tidecrown
