/*
 * Holds one rally in the form in which it travels as JSON, with member names that double as the
 * keys. Through ITroopsResponseData, code that knows nothing of rallies can reach the player's
 * troops in it. The armies of the participants come as plain records by user id, while armyGroup
 * is an object of the client's own beside them.
 */
#pragma once

#include <optional>
#include <string>

#include "base/log.h"
#include "economy/troops/troop_records.h"
#include "kingdom/rallies/army_group.h"
#include "network/messages/response_capabilities.h"
#include "network/messages/timer_data.h"
#include "network/messages/world_items.h"

namespace tidecrown {

/// A joint attack of an alliance, as the server describes it.
class RallyData final : public base::Object, public ITroopsResponseData {
public:
    [[nodiscard]] bool Active() const {
        NotBuiltYet("RallyData::Active");
        return false;
    }
    // Offers only the player's own troops; those of the other participants are in armies.
    [[nodiscard]] const TroopsResponse* Troops() const override { return IfCarried(troops); }
    [[nodiscard]] bool IsRallyLeader() const {
        NotBuiltYet("RallyData::IsRallyLeader");
        return false;
    }
    [[nodiscard]] bool WasCanceledInWaiting() const {
        NotBuiltYet("RallyData::WasCanceledInWaiting");
        return false;
    }
    [[nodiscard]] int GetUserContribusionArmy(const std::string& /*userId*/) const {
        NotBuiltYet("RallyData::GetUserContribusionArmy");
        return 0;
    }

    std::string rally_id;
    std::string owner_user_id;
    int dest_kingdom_id = 0;
    // Read together with dest_kingdom_id, since a tile index says nothing about which kingdom it
    // is in.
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
    // Empty when the message carries no timer, so test it before use.
    std::optional<TimerData> task;

    // Not among the JSON fields, so parsing does not fill it. It is made with the record and
    // starts as an empty group, not as null.
    base::Ref<ArmyGroup> armyGroup = base::Make<ArmyGroup>();
};
// A member has to be listed here to take part in the JSON, under exactly the name it has above.
JSON_FIELDS(RallyData, rally_id, owner_user_id, dest_kingdom_id, dest_tile_id, has_hero, timer_id,
            attacking_alliance_id, defending_alliance_id, attack_alliance_icon, defence_alliance_icon,
            max_rally_capacity, troops, armies, attack_participants, attack_troops, wio_type, tile_info, task);

}  // namespace tidecrown
