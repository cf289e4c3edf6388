/*
 * Holds the modifier file as plain text rows, before any of its enumerations are interpreted. The
 * columns common to all rows sit in `RawModifier`, and each group adds its own columns in a
 * derived row type. `RawModifiers` gathers the groups, each a map from a text key to rows of one
 * type.
 */
#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"

namespace tidecrown {

/// A row of the modifier file. Its enumerations are still text: a name, a number or a list of names.
struct RawModifier {
    std::string code;
    std::string boost_type;
    std::string mod_target;
    std::string property;
    std::string effect_operation;
    std::string lirra_key;
    std::string icon_folder;
    std::string icon_name;
    std::string tab;

    // The slash is put in whatever the parts hold: folder "boosts" and name "attack" give
    // "boosts/attack".
    [[nodiscard]] std::string SpritePath() const { return icon_folder + "/" + icon_name; }
};
JSON_FIELDS(RawModifier, code, boost_type, mod_target, property, effect_operation, lirra_key, icon_folder, icon_name,
            tab);

struct RawUnitModifier : RawModifier {
    std::string troops_player_effect;
    std::string troops_fleet_type;
    std::string troops_troop_type;
    std::string troops_troop_class;
    std::string troops_tier;
    std::string troops_state;
    std::string troops_location;
    std::string troops_action;
};
// Names `RawModifier` as the base and lists just the added fields. A new column needs both a
// member and an entry in such a list.
JSON_DERIVED_FIELDS(RawUnitModifier, RawModifier, troops_player_effect, troops_fleet_type, troops_troop_type,
                    troops_troop_class, troops_tier, troops_state, troops_location, troops_action);

struct RawBuildingModifier : RawModifier {
    std::string build_player_effect;
    std::string build_resource_effect;
    std::string target_building;
};
JSON_DERIVED_FIELDS(RawBuildingModifier, RawModifier, build_player_effect, build_resource_effect, target_building);

struct RawMiscModifier : RawModifier {
    std::string misc_player_effect;
    std::string misc_hero_type;
};
JSON_DERIVED_FIELDS(RawMiscModifier, RawModifier, misc_player_effect, misc_hero_type);

struct RawResearcModifier : RawModifier {
    std::string research_player_effect;
    std::string research_research_effect;
};
JSON_DERIVED_FIELDS(RawResearcModifier, RawModifier, research_player_effect, research_research_effect);

struct RawCraftingModifier : RawModifier {
    std::string craft_player_effect;
    std::string craft_gear_type;
};
JSON_DERIVED_FIELDS(RawCraftingModifier, RawModifier, craft_player_effect, craft_gear_type);

struct RawGatheringModifier : RawModifier {
    std::string gather_player_effect;
    std::string gather_tile_type;
    std::string gather_resource_effect;
};
JSON_DERIVED_FIELDS(RawGatheringModifier, RawModifier, gather_player_effect, gather_tile_type, gather_resource_effect);

/// The file must have all six groups, though a group may be empty.
struct RawModifiers {
    // The optional keeps two cases apart: no value means that the file lacks the group, an empty
    // map that the group is there without rows.
    template <class Row>
    using Group = std::optional<base::OrderedMap<std::string, Row>>;

    Group<RawUnitModifier> TROOPS;
    Group<RawBuildingModifier> BUILDINGS;
    Group<RawMiscModifier> MISC;
    Group<RawResearcModifier> RESEARCH;
    Group<RawCraftingModifier> CRAFTING;
    Group<RawGatheringModifier> GATHERING;
};
JSON_FIELDS(RawModifiers, TROOPS, BUILDINGS, MISC, RESEARCH, CRAFTING, GATHERING);

}  // namespace tidecrown
