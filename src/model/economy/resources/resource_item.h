#pragma once

#include "model/designdata/types/base_item.h"

namespace tidecrown {

/// A resource or a currency, shown as a reward.
class ResourceItem final : public BaseItem {
public:
    ResourceItem(std::string id, const SpriteConfig* icon, std::string localizationKey) {
        SetId(std::move(id));
        SetSpriteIcon(icon);
        SetLocalizationKey(std::move(localizationKey));
    }

    [[nodiscard]] ItemCategory Category() const override { return ItemCategory::Resource; }
};

}  // namespace tidecrown
