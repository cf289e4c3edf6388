/*
 * Converts quest rewards and timed gift chests into `Loots`, and looks up the text that names a
 * cargo type in a request.
 */
#include "model/network/messages/quest_messages.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/cargo_quests_data.h"

namespace tidecrown {

Loots ClaimQuestRewardData::ToLoots() const {
    Loots loots{.Resources = Resources};
    for (const auto& [code, count] : ShopItems) {
        loots.ShopItems[code] = count;
    }
    return loots;
}

// Reads the design tables, so these must be loaded first.
TimedQuestsChanceRequestData::TimedQuestsChanceRequestData(CargoType cargoType)
    : quest_type(Design().timedQuestsData->cargoTypeDictionary.at(cargoType)) {}

int TimedGiftEndpointData::GetChestCount() const {
    return (rewards.chest_1 ? 1 : 0) + (rewards.chest_2 ? 1 : 0);
}

Loots TimedGiftEndpointData::GetRewards() const {
    // A missing chest counts as empty loot, so one chest or none needs no case of its own.
    Loots loots = rewards.chest_1.value_or(Loots{});
    loots.AddLoots(rewards.chest_2.value_or(Loots{}));
    return loots;
}

}  // namespace tidecrown
