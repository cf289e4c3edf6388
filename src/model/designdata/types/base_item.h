#pragma once

#include <string>

#include "base/ref.h"
#include "model/designdata/types/item_types.h"

namespace tidecrown {

class SpriteConfig;

/// How rewards, inventories and lists see any item. Design-data rows answer from their own fields.
class BaseItem : public base::Object {
public:
    [[nodiscard]] virtual std::string Id() const { return _itemId; }
    [[nodiscard]] virtual std::string LocalizationKey() const { return _localizationKey; }
    [[nodiscard]] virtual const SpriteConfig* SpriteIcon() const { return _spriteIcon; }
    [[nodiscard]] virtual ItemCategory Category() const { return _category; }

    void SetId(std::string id) { _itemId = std::move(id); }
    void SetLocalizationKey(std::string key) { _localizationKey = std::move(key); }
    void SetSpriteIcon(const SpriteConfig* icon) { _spriteIcon = icon; }
    void SetCategory(ItemCategory category) { _category = category; }

private:
    std::string _itemId;
    std::string _localizationKey;
    const SpriteConfig* _spriteIcon = nullptr;
    ItemCategory _category = ItemCategory::Resource;
};

/// One rarity of a material or a piece of gear. It is shown as the item that it belongs to.
class BaseLevelItem : public BaseItem {
public:
    [[nodiscard]] std::string Id() const override { return baseItem->Id(); }
    [[nodiscard]] std::string LocalizationKey() const override { return baseItem->LocalizationKey(); }
    [[nodiscard]] const SpriteConfig* SpriteIcon() const override { return baseItem->SpriteIcon(); }
    [[nodiscard]] ItemCategory Category() const override { return baseItem->Category(); }

    /// "1" to "6".
    std::string rarity;
    /// The item holds its levels.
    base::Weak<BaseItem> baseItem;
};

}  // namespace tidecrown
