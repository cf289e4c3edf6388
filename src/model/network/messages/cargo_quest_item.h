#pragma once

#include <string>

#include "base/json.h"
#include "model/designdata/types/item_types.h"
#include "model/designdata/types/quest_types.h"
#include "model/network/messages/cargo_rewards.h"

namespace tidecrown {

/// A cargo quest as the server lists it.
struct CargoQuestItem {
    int ship_level = 0;
    int rarity = 0;
    TimedQuestsRewards rewards;
    double time = 0;  // seconds
    std::string status;

    [[nodiscard]] Rarity GetRarity() const { return static_cast<Rarity>(rarity); }
};
JSON_FIELDS(CargoQuestItem, ship_level, rarity, rewards, time, status);

/// A cargo quest as the player sees it.
class CargoQuestInstanceItem final : public base::Object {
public:
    /// Ships being unloaded come first, then those to collect, then those that wait.
    [[nodiscard]] int SortPriority() const { return IsOffloading() ? 1 : IsOffloaded() ? 2 : 3; }
    [[nodiscard]] bool IsOffloading() const { return cargoState == CargoState::OFFLOADING; }
    [[nodiscard]] bool IsOffloaded() const { return cargoState == CargoState::COLLECT; }

    CargoQuestItem questItem;
    CargoType cargoType{};
    CargoState cargoState{};
    int index = 0;  // its key in the server's list
    bool IsClaimed = false;
};

}  // namespace tidecrown
