/*
 * Converts the rewards of a cargo quest, as the server sends them, into Loots.
 */
#include "model/network/messages/cargo_rewards.h"

#include "base/log.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/materials_data.h"

namespace tidecrown {

Loots TimedQuestsRewards::ToLoots() const {
    Loots loots{.Resources = resources};
    for (const auto& [hero, count] : shard_rewards) {
        loots.Shards[hero] = count;
    }
    // An empty code counts as no material, so it gives no warning.
    if (material_rewards && !material_rewards->code.empty()) {
        const auto& [code, rarity, amount] = *material_rewards;
        const base::Ref<MaterialItem> material = Design().materialsData->materials.ValueOr(code);
        // The rarity is used directly as an index: with five levels, 0 to 4 pass and 5 is skipped.
        if (material && rarity >= 0 && rarity < std::ssize(material->levels)) {
            loots.RegularMaterials[material->levels[rarity]->Id()] = amount;
        } else {
            base::Log::Warning("[TimedQuests] Skipped the unknown material {} of rarity {}", code, rarity);
        }
    }
    return loots;
}

}  // namespace tidecrown
