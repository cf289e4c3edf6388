#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/update_responses.h"

namespace tidecrown {

struct HeroEquipmentLayout {
    base::OrderedMap<std::string, base::OrderedMap<std::string, std::string>>
        layout;  // item instance id by slot type and slot index
};
JSON_FIELDS(HeroEquipmentLayout, layout);

struct HeroPresetResponseData {
    base::OrderedMap<std::string, int> skill_tree;  // level by skill id
    HeroEquipmentLayout equipment;
    base::OrderedMap<std::string, std::string> support_heroes;  // hero code by slot
};
JSON_FIELDS(HeroPresetResponseData, skill_tree, equipment, support_heroes);

/// Whether a hero is at home or away, and on which march.
struct HeroStatus {
    std::optional<std::string> status;  // there, even if empty, while the hero is away
    std::string march_id;
    std::string march_type;
};
JSON_FIELDS(HeroStatus, status, march_id, march_type);

struct HeroResponseData {
    base::OrderedMap<std::string, HeroPresetResponseData> presets;
    base::OrderedMap<std::string, int> team_skills;  // level by skill id
    std::string type;                                // the hero code
    int level = 0;
    int skill_points = 0;  // earned in all
    bool is_active = false;
    std::string active_preset;
    HeroStatus status;
};
JSON_FIELDS(HeroResponseData, presets, team_skills, type, level, skill_points, is_active, active_preset, status);

/// Both maps are by hero code.
struct HeroesResponseData {
    base::OrderedMap<std::string, HeroResponseData> heroes;
    base::OrderedMap<std::string, int> shards;
};
JSON_FIELDS(HeroesResponseData, heroes, shards);

struct HeroInfoRequestData {
    std::string hero_id;
};
JSON_FIELDS(HeroInfoRequestData, hero_id);

struct HeroEquipRequestData {
    std::string hero_id;
    std::string item_instance_id;
    std::string slot_type;
    int slot_cell_index = 0;
    std::string preset_id;
};
JSON_FIELDS(HeroEquipRequestData, hero_id, item_instance_id, slot_type, slot_cell_index, preset_id);

struct HeroEquipResponseData : ModifiersResponseData {};
JSON_DERIVED_FIELDS(HeroEquipResponseData, ModifiersResponseData);

struct HeroUnequipRequestData {
    std::string hero_id;
    std::string slot_type;
    int slot_cell_index = 0;
    std::string preset_id;
};
JSON_FIELDS(HeroUnequipRequestData, hero_id, slot_type, slot_cell_index, preset_id);

struct HeroUnequipResponseData : ModifiersResponseData {};
JSON_DERIVED_FIELDS(HeroUnequipResponseData, ModifiersResponseData);

struct HeroSetLeaderRequestData {
    std::string hero_id;
    std::string preset_id;
};
JSON_FIELDS(HeroSetLeaderRequestData, hero_id, preset_id);

struct HeroSetLeaderResponseData : ModifiersResponseData {};
JSON_DERIVED_FIELDS(HeroSetLeaderResponseData, ModifiersResponseData);

/// Adds, removes or switches the support hero of a slot.
struct HeroSupportRequestData {
    std::string hero_id;
    std::string preset_id;
    std::optional<std::string> support_hero_id;      // only when adding
    std::optional<std::string> new_support_hero_id;  // only when switching
    int slot_cell_index = 0;
};
JSON_FIELDS(HeroSupportRequestData, hero_id, preset_id, support_hero_id, new_support_hero_id, slot_cell_index);

struct HeroSupportResponseData : ModifiersResponseData {};
JSON_DERIVED_FIELDS(HeroSupportResponseData, ModifiersResponseData);

struct UpgradeHeroSkillRequestData {
    std::string hero_id;
    std::string preset_id;
    std::string skill_id;
    int level = 0;  // the level to reach
};
JSON_FIELDS(UpgradeHeroSkillRequestData, hero_id, preset_id, skill_id, level);

struct UpgradeHeroSkillResponseData : ModifiersResponseData {};
JSON_DERIVED_FIELDS(UpgradeHeroSkillResponseData, ModifiersResponseData);

struct ResetHeroSkillsRequestData {
    std::string hero_id;
    std::string preset_id;
};
JSON_FIELDS(ResetHeroSkillsRequestData, hero_id, preset_id);

struct ResetHeroSkillsResponseData : ModifiersResponseData {};
JSON_DERIVED_FIELDS(ResetHeroSkillsResponseData, ModifiersResponseData);

}  // namespace tidecrown
