/*
 * Defines records that timers carry as JSON text in `kwargs`. `TimerData::GetExtraData` decodes
 * that text into the record type its caller names and keeps the result, so the caller has to pick
 * the type that suits the timer. Gathering and reinforcing marches extend `MarchBaseData`, and
 * research extends `ResearchInfo`, so code written for the base record accepts the longer ones
 * too.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/march_types.h"
#include "model/network/messages/research_info.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

/// The extra data of march, rally and scout timers.
struct MarchBaseData {
    int source_kingdom_id = 0;
    int source_tile_id = 0;
    int dest_kingdom_id = 0;
    int dest_tile_id = 0;
    std::string user_id;
    std::string rally_id;
    TroopTable troops;
    std::string army_id;
    // Has three states: true, false, or empty when nothing was said about a hero, so test for a
    // value before reading it.
    std::optional<bool> is_hero_present;
    std::string hero_type;
    bool offensive = false;
    // The empty braces set the enum to its zero value; without them it would be indeterminate in a
    // default-initialised record.
    MarchIntent initial_intent{};
};
JSON_FIELDS(MarchBaseData, source_kingdom_id, source_tile_id, dest_kingdom_id, dest_tile_id, user_id, rally_id, troops,
            army_id, is_hero_present, hero_type, offensive, initial_intent);

/// A gathering march that has arrived.
struct GatherTimerResponseData : MarchBaseData {
    int army_capacity = 0;
};
JSON_DERIVED_FIELDS(GatherTimerResponseData, MarchBaseData, army_capacity);

struct ReinforceTimerExtraData : MarchBaseData {
    std::string reinforced_user_id;
};
JSON_DERIVED_FIELDS(ReinforceTimerExtraData, MarchBaseData, reinforced_user_id);

struct CraftingExtraData {
    std::string item_instance_id;
    std::string hero_item_id;
    int level = 0;
};
JSON_FIELDS(CraftingExtraData, item_instance_id, hero_item_id, level);

/// A cargo quest that is being offloaded.
struct OffloadExtraData {
    std::string user_id;
    std::string index;
    std::string quest_type;
};
JSON_FIELDS(OffloadExtraData, user_id, index, quest_type);

// The inherited `level` is the one before the job, so a timer that holds level 3 is working
// towards `NextLevel()`, which is 4.
struct ResearchTimerData : ResearchInfo {
    base::OrderedMap<std::string, double> modifier_differences;
};
JSON_DERIVED_FIELDS(ResearchTimerData, ResearchInfo, modifier_differences);

/// A boost that an item started.
struct TimerItemExtraData {
    std::string user_id;
    std::string category;
    std::string item_id;
};
JSON_FIELDS(TimerItemExtraData, user_id, category, item_id);

/// The route of a recalled march.
struct RecallExtradata {
    int source_tile_id = 0;
    int dest_tile_id = 0;
    int source_kingdom_id = 0;
    int dest_kingdom_id = 0;
};
JSON_FIELDS(RecallExtradata, source_tile_id, dest_tile_id, source_kingdom_id, dest_kingdom_id);

struct ChanceExtraData {
    std::string user_id;
    int code = 0;
};
JSON_FIELDS(ChanceExtraData, user_id, code);

struct MultiplayerTask {
    std::string _id;
    std::string user_id;
    std::string celery_id;
    std::string name;
    // Whole numbers here, whereas `TimerData` keeps `eta` and `created_at` as doubles.
    std::int64_t eta = 0;
    std::int64_t created_at = 0;
};
JSON_FIELDS(MultiplayerTask, _id, user_id, celery_id, name, eta, created_at);

}  // namespace tidecrown
