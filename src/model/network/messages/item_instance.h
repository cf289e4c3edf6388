#pragma once

#include <string>

#include "base/json.h"

namespace tidecrown {

class HeroItem;
class HeroItemLevel;

/// One piece of hero equipment that the player owns.
struct ItemInstance {
    ItemInstance() = default;
    ItemInstance(std::string instanceId, std::string itemCode, int itemRarity);

    /// Null, with a warning, when the design data lacks the code.
    [[nodiscard]] base::Ref<tidecrown::HeroItem> HeroItem() const;
    /// 0 when `rarity` is no number.
    [[nodiscard]] int Rarity() const;
    /// Null, with a warning, when the design data lacks the code or the rarity.
    [[nodiscard]] base::Ref<HeroItemLevel> ItemLevel() const;

    std::string instance_id;
    std::string code;
    std::string rarity;  // "1" (basic) to "6" (legendary)
};
JSON_FIELDS(ItemInstance, instance_id, code, rarity);

}  // namespace tidecrown
