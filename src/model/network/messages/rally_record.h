#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/raw_tile.h"
#include "model/network/messages/response_capabilities.h"
#include "model/network/messages/timer_data.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

/// A joint attack of an alliance, as the server describes it. The sea map's `RallyData` is made from it.
struct RallyRecord : ITroopsResponseData {
    [[nodiscard]] const TroopsResponse* Troops() const override { return IfCarried(troops); }

    std::string rally_id;
    std::string owner_user_id;
    int dest_kingdom_id = 0;
    int dest_tile_id = 0;
    bool has_hero = false;
    std::string timer_id;
    std::string attacking_alliance_id;
    std::string defending_alliance_id;
    std::string attack_alliance_icon;
    std::string defence_alliance_icon;
    int max_rally_capacity = 0;
    std::optional<TroopsResponse> troops;                  // the player's, after creating or joining the rally
    base::OrderedMap<std::string, TroopsResponse> armies;  // by user id
    base::OrderedMap<std::string, std::string> attack_participants;
    TroopTable attack_troops;
    int wio_type = 0;  // the target's `MapElementType`
    RawTile tile_info;
    std::optional<TimerData> task;
};
JSON_FIELDS(RallyRecord, rally_id, owner_user_id, dest_kingdom_id, dest_tile_id, has_hero, timer_id,
            attacking_alliance_id, defending_alliance_id, attack_alliance_icon, defence_alliance_icon,
            max_rally_capacity, troops, armies, attack_participants, attack_troops, wio_type, tile_info, task);

}  // namespace tidecrown
