/*
 * Fills a reward cell with its item's name, icon and rarity background, skipping the name or
 * picture if its layout lacks it.
 */
#include "view/screens/heroes/items/item_component.h"

#include "model/designdata/types/base_item.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"

namespace tidecrown {

ItemComponent* ItemComponent::InitItem(const base::Ref<BaseItem>& item) {
    if (const ComponentRef name = TryGetChild(INGREDIENT_NAME)) {
        name->SetText(LM::_(item->LocalizationKey()));
    }
    if (const ComponentRef picture = TryGetChild(INGREDIENT_ICON)) {
        picture->GetChild(ICON)->SetImage(item->SpriteIcon());
        // An item that is not a `BaseLevelItem` keeps the background the cell already has.
        if (const base::Ref<BaseLevelItem> levelled = item.As<BaseLevelItem>()) {
            picture->GetChild(BG)->SetImage(Sprites::GetBackgroundForRarity(levelled->rarity));
        }
    }
    return this;
}

}  // namespace tidecrown
