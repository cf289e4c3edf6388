/*
 * Describes the bodies of the developer tools' requests and answers: grants of currency, energy,
 * buildings, shards and materials, faster global events, and new map objects. They are plain data
 * read and written through their JSON lines, except for GlobalEventsSpeedupRequestData, which
 * writes itself.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/crafting_messages.h"
#include "model/network/messages/player_records.h"

namespace tidecrown {

// What the developer tools grant, outside the rules of play.

struct AddHCRequestData {
    // The body names no recipient, unlike DebugGiveHCRequestData, which carries a user id.
    int hard_currency = 0;
};
JSON_FIELDS(AddHCRequestData, hard_currency);

struct DebugGiveHCRequestData {
    std::string user_id;
    int hc_amount = 0;
};
JSON_FIELDS(DebugGiveHCRequestData, user_id, hc_amount);

struct DebugGiveACRequestData {
    std::string user_id;
    int ac_amount = 0;
};
JSON_FIELDS(DebugGiveACRequestData, user_id, ac_amount);

struct DebugAddEnergyRequestData {
    int amount = 0;
};
JSON_FIELDS(DebugAddEnergyRequestData, amount);

struct DebugAddEnergyResponseData {
    Energy energy;
};
JSON_FIELDS(DebugAddEnergyResponseData, energy);

struct DebugBuildRequestData {
    std::string user_id;
    std::string building_code;
    int building_level = 0;
};
JSON_FIELDS(DebugBuildRequestData, user_id, building_code, building_level);

struct DebugAddShardsRequestData {
    base::OrderedMap<std::string, int> shards;
    std::string user_id;
};
JSON_FIELDS(DebugAddShardsRequestData, shards, user_id);

struct DebugAddShardsResponseData {
    base::OrderedMap<std::string, int> remaining_shards;
};
JSON_FIELDS(DebugAddShardsResponseData, remaining_shards);

struct DebugAddMaterialsRequestData {
    // Holds counts and not levels, despite the name: 5 pieces of a material at rarity 2 are stored
    // under its code as "2" with the value 5.
    MaterialCounts material_levels;
};
JSON_FIELDS(DebugAddMaterialsRequestData, material_levels);

struct DebugAddMaterialsResponseData {
    MaterialCounts materials;  // the whole stock after the grant
};
JSON_FIELDS(DebugAddMaterialsResponseData, materials);

// WriteJson() stands in for a JSON line, so a new field has to be written there by hand. With no
// events and an eta of 60 the body is {"eta":60}, while a list that is set but empty still writes
// its key.
struct GlobalEventsSpeedupRequestData {
    /// Leaves `events` out when there is none, where any other record would write null.
    void WriteJson(base::json::Writer& writer) const;

    std::optional<std::vector<std::string>> events;
    int eta = 0;
};

struct GlobalEventsSpeedupResponseItem {
    std::string event_launch_id;
    std::int64_t finish_time = 0;
};
JSON_FIELDS(GlobalEventsSpeedupResponseItem, event_launch_id, finish_time);

struct GlobalEventsSpeedupResponseData {
    std::vector<GlobalEventsSpeedupResponseItem> modified_events;
};
JSON_FIELDS(GlobalEventsSpeedupResponseData, modified_events);

/// Puts map objects with these resources on these tiles.
struct PopulateKingdomRequestData {
    int kingdom_id = 0;
    int wio_number = 0;
    std::vector<int> locations;
    base::OrderedMap<std::string, double> resources;
};
JSON_FIELDS(PopulateKingdomRequestData, kingdom_id, wio_number, locations, resources);

struct PopulateKingdomResponseData {
    std::vector<int> locations;
};
JSON_FIELDS(PopulateKingdomResponseData, locations);

}  // namespace tidecrown
