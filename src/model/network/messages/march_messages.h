#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/rally_record.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/messages/update_responses.h"

namespace tidecrown {

class TileData;

// Marches and rallies

/// An attack, a reinforcement, a gathering trip or an encampment; the path tells which.
struct MarchRequestData {
    [[nodiscard]] int GetTroopsCount() const { return CountTroops(troops); }

    int dest_tile_id = 0;
    TroopTable troops;
    bool with_hero = false;
    int dest_kingdom_id = 0;
};
JSON_FIELDS(MarchRequestData, dest_tile_id, troops, with_hero, dest_kingdom_id);

struct SendMarchResponseData : TaskResponseData, ITroopsResponseData {
    const TroopsResponse* Troops() const override { return IfCarried(troops); }

    std::optional<TroopsResponse> troops;
    float current_energy = 0;
};
JSON_DERIVED_FIELDS(SendMarchResponseData, TaskResponseData, troops, current_energy);

struct CreateRallyRequestData {
    int dest_kingdom_id = 0;
    int dest_tile_id = 0;
    TroopTable troops;
    bool with_hero = false;
    double waiting_time = 0;  // seconds until the rally sails
};
JSON_FIELDS(CreateRallyRequestData, dest_kingdom_id, dest_tile_id, troops, with_hero, waiting_time);

struct JoinRallyRequestData {
    std::string rally_id;
    TroopTable troops;
};
JSON_FIELDS(JoinRallyRequestData, rally_id, troops);

/// Cancels a rally. Also the body of the pushed event `RALLY_CANCEL`.
struct RallyIdData {
    std::string rally_id;
};
JSON_FIELDS(RallyIdData, rally_id);

struct GetAllRalliesResponseData {
    std::vector<RallyRecord> incoming_rallies;
    std::vector<RallyRecord> outgoing_rallies;
};
JSON_FIELDS(GetAllRalliesResponseData, incoming_rallies, outgoing_rallies);

struct ScoutRequestData {
    int dest_tile_id = 0;
    int dest_kingdom_id = 0;
};
JSON_FIELDS(ScoutRequestData, dest_tile_id, dest_kingdom_id);

struct ScoutReponseData {
    double march_time = 0;
};
JSON_FIELDS(ScoutReponseData, march_time);

// Recalls and reinforcements

/// Recalls an encamped or a gathering fleet.
struct RecallRequestData {
    int tile_id = 0;
};
JSON_FIELDS(RecallRequestData, tile_id);

struct ReinfoceRecallRequest {
    int tile_id = 0;
};
JSON_FIELDS(ReinfoceRecallRequest, tile_id);

/// The march that comes home.
struct RecallResponseData {
    std::string task_id;
    std::string user_id;
    std::string name;
    RecallExtradata kwargs;
};
JSON_FIELDS(RecallResponseData, task_id, user_id, name, kwargs);

struct ReinfoceRecallResponse : TaskResponseData {};
JSON_DERIVED_FIELDS(ReinfoceRecallResponse, TaskResponseData);

struct RecallTroopsRequestData {
    /// The same for every tile.
    [[nodiscard]] std::string GetDataJSON() const { return R"({"has_hero":"0","troops":[]})"; }

    base::Ref<TileData> tileData;
};

struct ReinforceCapacityRequest {
    int dest_kingdom_id = 0;
    std::vector<int> dest_tile_ids;
};
JSON_FIELDS(ReinforceCapacityRequest, dest_kingdom_id, dest_tile_ids);

/// How many troops an ally's village can host, and how many it does.
struct ReinforceCapacityResponseData {
    [[nodiscard]] bool IsValidCapacity() const { return max_capacity >= 0 && occupied_capacity >= 0; }

    int max_capacity = 0;
    int occupied_capacity = 0;
};
JSON_FIELDS(ReinforceCapacityResponseData, max_capacity, occupied_capacity);

struct ReinforceCapacityResponse {
    base::OrderedMap<std::string, ReinforceCapacityResponseData> reinforce_capacities;  // by tile index
};
JSON_FIELDS(ReinforceCapacityResponse, reinforce_capacities);

/// Sends those players' reinforcements home.
struct ReinforceDismissRequest {
    std::vector<std::string> reinforcing_user_ids;
};
JSON_FIELDS(ReinforceDismissRequest, reinforcing_user_ids);

struct GetAllianceReinforceRequestData {
    std::string clan_id;
};
JSON_FIELDS(GetAllianceReinforceRequestData, clan_id);

// Shipments and enemy marches

struct SendResourcesRequestData {
    std::string dst_user_id;
    base::OrderedMap<std::string, std::int64_t> resources;
};
JSON_FIELDS(SendResourcesRequestData, dst_user_id, resources);

/// With the player's stocks after the cargo has been loaded.
struct SendResourcesResponseData : TimerResponseData {};
JSON_DERIVED_FIELDS(SendResourcesResponseData, TimerResponseData);

struct UserSendResourcesLimitsResponseData {
    std::string _id;
    int maptile_id = 0;
    int kingdom_id = 0;
    std::string username;
};
JSON_FIELDS(UserSendResourcesLimitsResponseData, _id, maptile_id, kingdom_id, username);

struct SendResourcesLimitsResponseData {
    base::OrderedMap<std::string, UserSendResourcesLimitsResponseData> limits;
};
JSON_FIELDS(SendResourcesLimitsResponseData, limits);

struct GetEnemyMarchTroopsRequestData {
    std::string task_id;
};
JSON_FIELDS(GetEnemyMarchTroopsRequestData, task_id);

/// One army of an incoming march.
struct EnemyMarch {
    TroopsResponse troops;
    bool with_hero = false;
};
JSON_FIELDS(EnemyMarch, troops, with_hero);

struct GetEnemyMarchTroopsResponseData {
    base::OrderedMap<std::string, EnemyMarch> armies;
    int scouting_level = 0;  // how much of them the player may see
};
JSON_FIELDS(GetEnemyMarchTroopsResponseData, armies, scouting_level);

}  // namespace tidecrown
