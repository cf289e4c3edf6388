#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "model/network/messages/timer_data.h"
#include "model/network/messages/world_items.h"

namespace tidecrown {

// The bodies of the pushed events that no endpoint shares.

struct NameEventData {
    std::string village_id;  // the id of the village's owner
    std::string new_name;
};
JSON_FIELDS(NameEventData, village_id, new_name);

struct TeleportNotificationData {
    std::string user_id;
    int index = 0;  // the new tile
    VillageItem village_data;
    std::vector<std::string> incoming_marches;  // the timers of the marches that headed for the old tile
};
JSON_FIELDS(TeleportNotificationData, user_id, index, village_data, incoming_marches);

struct TownHallLevelNotificationData {
    std::string user_id;
    int level = 0;
};
JSON_FIELDS(TownHallLevelNotificationData, user_id, level);

struct VillageStateChangeNotificationData {
    std::string user_id;
    std::string state;  // a `BattleState` name in any case
};
JSON_FIELDS(VillageStateChangeNotificationData, user_id, state);

struct SpeedUpNotificationData {
    std::string task_id;
    double new_eta = 0;
};
JSON_FIELDS(SpeedUpNotificationData, task_id, new_eta);

/// The timer of the way home, which replaces that of the cancelled march.
struct CancelMarchNotificationData : TimerData {
    std::string march_id;
};
JSON_DERIVED_FIELDS(CancelMarchNotificationData, TimerData, march_id);

/// A fleet has left a gathering spot.
struct GatherReleaseData {
    int tile_id = 0;
    bool removed_from_map = false;
};
JSON_FIELDS(GatherReleaseData, tile_id, removed_from_map);

struct EncampmentData {
    std::string user_id;
    int maptile_id = 0;
    std::string _id;
    std::string army_id;
    bool is_hero_present = false;
};
JSON_FIELDS(EncampmentData, user_id, maptile_id, _id, army_id, is_hero_present);

struct RemoveEncampmentNotificationData {
    std::string subject;
    int tile_id = 0;
    std::string user_id;
};
JSON_FIELDS(RemoveEncampmentNotificationData, subject, tile_id, user_id);

struct DeletedUserData {
    std::string user_id;
    int maptile_id = 0;
};
JSON_FIELDS(DeletedUserData, user_id, maptile_id);

struct JoinAllianceNotificationData {
    std::string user_id;
    std::string alliance_tag;
    std::string alliance_id;
    std::string user_name;
    bool from_application = false;
};
JSON_FIELDS(JoinAllianceNotificationData, user_id, alliance_tag, alliance_id, user_name, from_application);

/// A member left an alliance or was removed from it.
struct KickOutPlayerData {
    std::string clan_id;
    std::string member_id;
    std::string user_name;
    std::string kicked_by;      // empty when the member chose to leave
    std::string alliance_name;  // filled in by the client, for the banner
};
JSON_FIELDS(KickOutPlayerData, clan_id, member_id, user_name, kicked_by, alliance_name);

}  // namespace tidecrown
