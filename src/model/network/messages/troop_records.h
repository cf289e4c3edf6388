#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"

namespace tidecrown {

/// Unit code to count. Counts are never clamped, and an entry stays when it reaches zero.
using TroopTable = base::OrderedMap<std::string, int>;

[[nodiscard]] int CountTroops(const TroopTable& troops);

/// The living troops of one army. Units that the design data lacks count for nothing.
struct MarchingTroopsInfo {
    TroopTable alive;

    [[nodiscard]] int GetPower() const;
    /// Per hour.
    [[nodiscard]] int GetUpkeep() const;
};
JSON_FIELDS(MarchingTroopsInfo, alive);

/// An army that is away from the city.
struct MarchingTroops {
    MarchingTroopsInfo troops;
    bool with_hero = false;
    std::string id;
};
JSON_FIELDS(MarchingTroops, troops, with_hero, id);

/// A player's whole army, as the server knows it.
struct TroopsResponse {
    TroopTable alive;  // those that are not on the map
    TroopTable injured;
    base::OrderedMap<std::string, MarchingTroops> marching;  // by army id
};
JSON_FIELDS(TroopsResponse, alive, injured, marching);

/// The extra data of a training or healing timer.
struct TroopData {
    std::optional<TroopTable> troop_data;
    TroopTable troops_to_heal;
    int added_upkeep = 0;
};
JSON_FIELDS(TroopData, troop_data, troops_to_heal, added_upkeep);

}  // namespace tidecrown
