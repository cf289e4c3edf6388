#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/designdata/types/loots.h"

namespace tidecrown {

struct TimedQuestsMaterialReward {
    std::string code;
    int rarity = 0;  // counts from 0, unlike an item's
    int amount = 0;
};
JSON_FIELDS(TimedQuestsMaterialReward, code, rarity, amount);

/// What a cargo quest gives.
struct TimedQuestsRewards {
    /// A material that the design data lacks is left out, with a warning.
    [[nodiscard]] Loots ToLoots() const;

    base::OrderedMap<std::string, int> shard_rewards;  // by hero code
    base::OrderedMap<std::string, double> resources;
    std::optional<TimedQuestsMaterialReward> material_rewards;
};
JSON_FIELDS(TimedQuestsRewards, shard_rewards, resources, material_rewards);

}  // namespace tidecrown
