/*
 * Links an owned item to its design data: the code finds the hero item, and the rarity then picks
 * one of its levels. Either lookup can yield null, so callers must check the result.
 */
#include "model/network/messages/item_instance.h"

#include "base/log.h"
#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"

namespace tidecrown {

ItemInstance::ItemInstance(std::string instanceId, std::string itemCode, int itemRarity)
    : instance_id(std::move(instanceId)), code(std::move(itemCode)), rarity(std::to_string(itemRarity)) {}

base::Ref<HeroItem> ItemInstance::HeroItem() const {
    base::Ref<tidecrown::HeroItem> item = Design().heroItemsData->heroItems.ValueOr(code);
    if (!item) {
        base::Log::Warning("[ItemInstance] The item {} has the unknown code {}", instance_id, code);
    }
    return item;
}

int ItemInstance::Rarity() const {
    return base::ParseInt(rarity).value_or(0);
}

base::Ref<HeroItemLevel> ItemInstance::ItemLevel() const {
    const base::Ref<tidecrown::HeroItem> item = HeroItem();
    if (!item) {
        return nullptr;
    }
    // Rarity counts from 1 while the list counts from 0, so rarity 3 reads index 2. Text that is
    // no number parses to 0 and is rejected here.
    if (Rarity() < 1 || Rarity() > std::ssize(item->levels)) {
        base::Log::Warning("[ItemInstance] The item {} has no rarity {}", code, rarity);
        return nullptr;
    }
    return item->levels[Rarity() - 1];
}

}  // namespace tidecrown
