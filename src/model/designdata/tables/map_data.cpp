/*
 * Answers lookups in the gathering and raider tables, which are plain lists searched by code and
 * level or by id. The number getters and the army getter build on the row lookups and turn a
 * missing row into 0 or null.
 */
#include "model/designdata/tables/map_data.h"

#include "model/designdata/tables/row_queries.h"
#include "model/registry/sprites.h"

namespace tidecrown {

const SpriteConfig* ResourceTileData::GetIcon() const {
    return Sprites::GetSpriteConfig(folder_name, icon_name);
}

base::Ref<ResourceTileData> GatheringData::GetResourceData(std::string_view code, int level) const {
    return FirstRow(resourceTileData,
                    [&](const ResourceTileData& row) { return row.level == level && row.code == code; });
}

float GatheringData::GetGatherSpeed(std::string_view code, int level) const {
    const base::Ref<ResourceTileData> row = GetResourceData(code, level);
    // A result of 0 can mean a missing row or a stored 0; call `GetResourceData` to tell them
    // apart.
    return row ? row->gathering_speed : 0;
}

float GatheringData::GetGatherLoadValue(std::string_view code, int level) const {
    const base::Ref<ResourceTileData> row = GetResourceData(code, level);
    return row ? row->load_value : 0;
}

base::Ref<NPCInfo> NPCDesignData::GetNPCData(std::string_view code, int level) const {
    return FirstRow(npcData, [&](const NPCInfo& row) { return row.level == level && row.code == code; });
}

base::Ref<NPCInfo> NPCDesignData::GetNPCData(std::string_view id) const {
    return FirstRow(npcData, [&](const NPCInfo& row) { return row.id == id; });
}

const base::OrderedMap<std::string, int>* NPCDesignData::GetNPCArmy(std::string_view code, int level) const {
    const base::Ref<NPCInfo> row = GetNPCData(code, level);
    // Points into the row itself, so the pointer must not outlive the row, which `Reset` or a new
    // parse may release.
    return row ? &row->troops_json : nullptr;
}

}  // namespace tidecrown
