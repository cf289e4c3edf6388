#pragma once

#include "view/ui/components/base_component.h"

namespace tidecrown {

class BaseItem;

/// A cell of a reward or loot list: an item's name and its icon, on the background of its rarity.
/// A layout may leave out the name or the icon.
class ItemComponent final : public BaseComponent {
public:
    static constexpr const char* INGREDIENT_NAME = "IngredientName";
    static constexpr const char* INGREDIENT_ICON = "IngredientIcon";
    static constexpr const char* ICON = "Icon";
    static constexpr const char* BG = "BgIcon";

    ItemComponent* InitItem(const base::Ref<BaseItem>& item);
};

}  // namespace tidecrown
