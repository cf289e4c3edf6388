#pragma once

#include "model/designdata/design_data.h"

namespace tidecrown {

class SpriteConfig;

/// One kind and level of gathering spot.
class ResourceTileData final : public base::Object {
public:
    [[nodiscard]] std::string SpritePath() const { return folder_name + "/" + icon_name; }
    [[nodiscard]] const SpriteConfig* GetIcon() const;

    std::string code;
    int level = 0;
    float gathering_speed = 0;
    float load_value = 0;
    std::string lirra_key;
    std::string icon_name;
    std::string folder_name;
};
JSON_FIELDS(ResourceTileData, code, level, gathering_speed, load_value, lirra_key, icon_name, folder_name);

struct GatheringJSONData {
    std::vector<base::Ref<ResourceTileData>> tiles_info;
};
JSON_FIELDS(GatheringJSONData, tiles_info);

/// The gathering spots. A missing row gives null or 0.
class GatheringData final : public DesignData<GatheringJSONData> {
public:
    static constexpr const char* SERVER_PATH = "import_gathering.json";

    void Reset() override { resourceTileData.clear(); }

    [[nodiscard]] base::Ref<ResourceTileData> GetResourceData(std::string_view code, int level) const;
    [[nodiscard]] float GetGatherSpeed(std::string_view code, int level) const;
    [[nodiscard]] float GetGatherLoadValue(std::string_view code, int level) const;

    std::vector<base::Ref<ResourceTileData>> resourceTileData;

private:
    void ParseData(Source source) override { resourceTileData = std::move(source.tiles_info); }
};

/// One kind and level of raider. Its code is also a hero's, who lends it a name and a portrait.
class NPCInfo final : public base::Object {
public:
    std::string id;
    std::string code;
    int level = 0;
    std::string chest_id;
    std::string rally_member_chest_id;
    int solo_cost = 0;  // energy, like the next two
    int rally_leader_cost = 0;
    int rally_member_cost = 0;
    base::OrderedMap<std::string, int> troops_json;
    std::vector<std::string> equipment_json;
    std::string NPC_Icon_ID;
};
JSON_FIELDS(NPCInfo, id, code, level, chest_id, rally_member_chest_id, solo_cost, rally_leader_cost, rally_member_cost,
            troops_json, equipment_json, NPC_Icon_ID);

struct NPCJSONData {
    std::vector<base::Ref<NPCInfo>> npc_info;
};
JSON_FIELDS(NPCJSONData, npc_info);

/// The raiders. A missing row gives null.
class NPCDesignData final : public DesignData<NPCJSONData> {
public:
    static constexpr const char* SERVER_PATH = "import_npcs.json";

    void Reset() override { npcData.clear(); }

    [[nodiscard]] base::Ref<NPCInfo> GetNPCData(std::string_view code, int level) const;
    [[nodiscard]] base::Ref<NPCInfo> GetNPCData(std::string_view id) const;
    [[nodiscard]] const base::OrderedMap<std::string, int>* GetNPCArmy(std::string_view code, int level) const;

    std::vector<base::Ref<NPCInfo>> npcData;

private:
    void ParseData(Source source) override { npcData = std::move(source.npc_info); }
};

/// A hero's shrine on a gathering spot.
class LairData final : public base::Object {
public:
    std::string id;
    std::string type;  // the hero
    int loot_bag_level = 0;
    std::string chest_id;
};
JSON_FIELDS(LairData, id, type, loot_bag_level, chest_id);

/// The lairs by id. An unknown id gives null.
class LairDesignData final : public DesignData<RowMap<LairData>> {
public:
    static constexpr const char* SERVER_PATH = "import_lairs.json";

    void Reset() override { lairs.clear(); }

    [[nodiscard]] base::Ref<LairData> GetLair(std::string_view id) const { return lairs.ValueOr(id); }

    RowMap<LairData> lairs;

private:
    void ParseData(Source source) override { lairs = std::move(source); }
};

}  // namespace tidecrown
