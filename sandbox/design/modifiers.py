"""The modifiers. A value is a positive fraction or amount; the operation says whether it adds or takes away.

The boost statistics list them under five tabs: ECONOMY, CITY, TROOPS, FLEETS and CRAFTING.
"""
from curves import GOLD, IRON, MARBLE, SILVER, WINE
from icons import icon

MORE, LESS, PLUS = "OP_ADD_PERCENT", "OP_SUB_PERCENT", "OP_ADD_VALUE"

# What a row of each group reaches unless it says otherwise.
EVERYONE = {
    "TROOPS": {
        "troops_player_effect": "EFFECT_PLAYER", "troops_fleet_type": "TYPE_ALL", "troops_troop_type": "ALL",
        "troops_troop_class": "ALL", "troops_tier": "ALL", "troops_state": "STATE_ALL", "troops_location": "LOC_ALL",
        "troops_action": "ACT_ALL",
    },
    "BUILDINGS": {
        "build_player_effect": "EFFECT_PLAYER", "build_resource_effect": "RSS_NA", "target_building": "ALL_BLD",
    },
    "RESEARCH": {"research_player_effect": "EFFECT_PLAYER", "research_research_effect": "TREE_ALL"},
    "CRAFTING": {"craft_player_effect": "EFFECT_PLAYER", "craft_gear_type": "GEAR_ALL"},
    "GATHERING": {
        "gather_player_effect": "EFFECT_PLAYER", "gather_tile_type": "TILE_RSS", "gather_resource_effect": "RSS_ALL",
    },
    "MISC": {"misc_player_effect": "EFFECT_PLAYER", "misc_hero_type": "HERO_NA"},
}


def production(building, resource):
    return {"target_building": building, "build_resource_effect": resource}


TROOPS = {"troops_troop_type": "REGULAR"}
GUARDIANS = {"troops_troop_type": "TRAP"}
AT_HOME = {"troops_location": "LOC_HOME", "troops_action": "ACT_DEFEND"}
WITH_HERO = {**TROOPS, "mod_target": "LOC"}
TOWN_HALL = {"target_building": "BLDTOWNHALL"}

# code: (group, stat, operation, tab, icon, whom it reaches)
MODIFIERS = {
    "MARBLE_PRODUCTION": ("BUILDINGS", "PRODUCTIONPERHOUR", MORE, "ECONOMY", "marble_blocks",
                          production("BLDLOGGINGCAMP", MARBLE)),
    "IRON_PRODUCTION": ("BUILDINGS", "PRODUCTIONPERHOUR", MORE, "ECONOMY", "iron_ingots", production("BLDMINE", IRON)),
    "WINE_PRODUCTION": ("BUILDINGS", "PRODUCTIONPERHOUR", MORE, "ECONOMY", "grapes", production("BLDFARM", WINE)),
    "SILVER_PRODUCTION": ("BUILDINGS", "PRODUCTIONPERHOUR", MORE, "ECONOMY", "silver_coins",
                          production("BLDVILLA", SILVER)),
    "GATHER_SPEED": ("GATHERING", "_gathering_speed", MORE, "ECONOMY", "sickle", {}),
    "GOLD_GATHER_SPEED": ("GATHERING", "_gathering_speed", MORE, "ECONOMY", "gold_nuggets",
                          {"gather_tile_type": "TILE_HC", "gather_resource_effect": GOLD}),
    "SHRINE_GATHER_SPEED": ("GATHERING", "_gathering_speed", MORE, "ECONOMY", "shrine",
                            {"gather_tile_type": "TILE_LAIR", "gather_resource_effect": "RSS_NA"}),
    "TROOP_UPKEEP": ("TROOPS", "_upkeep", LESS, "ECONOMY", "rations", TROOPS),
    "BUILD_TIME": ("BUILDINGS", "_build_time", LESS, "CITY", "hammer", {}),
    "BUILD_COST": ("BUILDINGS", "_resource_requirements", LESS, "CITY", "trowel", {}),
    "RESEARCH_TIME": ("RESEARCH", "_research_time", LESS, "CITY", "scroll", {}),
    "RESEARCH_COST": ("RESEARCH", "_resources_requirements", LESS, "CITY", "quill", {}),
    "FREE_SPEEDUP": ("MISC", "INSTA_SPEEDUP_TIME", PLUS, "CITY", "sundial", {}),
    "GLO_ATK_ADDPERC_3": ("TROOPS", "_attack", MORE, "CITY", "watchtower", AT_HOME),
    "GLO_ARMOR_ADDPERC_2": ("TROOPS", "_defense", MORE, "CITY", "battlements", AT_HOME),
    "GLO_HP_ADDPERC_2": ("TROOPS", "_health", MORE, "CITY", "hearth", AT_HOME),
    "TROOP_ATK": ("TROOPS", "_attack", MORE, "TROOPS", "crossed_swords", TROOPS),
    "TROOP_ARMOR": ("TROOPS", "_defense", MORE, "TROOPS", "round_shield", TROOPS),
    "TROOP_HP": ("TROOPS", "_health", MORE, "TROOPS", "heart", TROOPS),
    "MELEE_ATK": ("TROOPS", "_attack", MORE, "TROOPS", "spears", {**TROOPS, "troops_troop_class": "MELEE"}),
    "RANGED_ATK": ("TROOPS", "_attack", MORE, "TROOPS", "arrows", {**TROOPS, "troops_troop_class": "RANGED"}),
    "CAVALRY_ATK": ("TROOPS", "_attack", MORE, "TROOPS", "horseshoe", {**TROOPS, "troops_troop_class": "CAVALRY"}),
    "HERO_LOC_ATK": ("TROOPS", "_attack", MORE, "TROOPS", "laurel_crown", WITH_HERO),
    "HERO_LOC_HP": ("TROOPS", "_health", MORE, "TROOPS", "war_banner", WITH_HERO),
    "GUARDIAN_ATK": ("TROOPS", "_attack", MORE, "TROOPS", "claws", GUARDIANS),
    "GUARDIAN_HP": ("TROOPS", "_health", MORE, "TROOPS", "scales", GUARDIANS),
    "GUARDIAN_TRAIN_TIME": ("TROOPS", "_training_time", LESS, "TROOPS", "summoning_horn", GUARDIANS),
    "TRAIN_TIME": ("TROOPS", "_training_time", LESS, "TROOPS", "training_dummy", TROOPS),
    "TRAIN_COST": ("TROOPS", "_train_troop_resources", LESS, "TROOPS", "weapon_rack", TROOPS),
    "HEAL_TIME": ("TROOPS", "_heal_time", LESS, "TROOPS", "healing_staff", {}),
    "TROOP_LOAD": ("TROOPS", "_load", MORE, "FLEETS", "cargo_crate", TROOPS),
    "SAIL_TIME": ("TROOPS", "_speed_per_tile", LESS, "FLEETS", "sail", {}),
    "ATTACK_SAIL_TIME": ("TROOPS", "_speed_per_tile", LESS, "FLEETS", "trireme", {"troops_action": "ACT_ASSAULT"}),
    "GATHER_SAIL_TIME": ("TROOPS", "_speed_per_tile", LESS, "FLEETS", "compass", {"troops_location": "LOC_RSS,LOC_HC"}),
    "RAID_SAIL_TIME": ("TROOPS", "_speed_per_tile", LESS, "FLEETS", "spyglass", {"troops_location": "LOC_NPC"}),
    "FLEET_SIZE": ("BUILDINGS", "MARCHCAPACITY", MORE, "FLEETS", "oars", TOWN_HALL),
    "FLEET_SLOTS": ("BUILDINGS", "MARCHSLOTS", PLUS, "FLEETS", "ship_wheel", TOWN_HALL),
    "RALLY_SIZE": ("BUILDINGS", "WAR_CAPACITY", MORE, "FLEETS", "rally_flag", {"target_building": "BLDHALLOFWAR"}),
    "CRAFT_TIME": ("CRAFTING", "_construction_time", LESS, "CRAFTING", "bellows", {}),
    "CRAFT_COST": ("CRAFTING", "_cost", LESS, "CRAFTING", "tongs", {}),
}

# A running boost replaces its modifier's value and clears it at the end, so each has a twin of its own.
TWINS = {
    "BOOST_ATK": "TROOP_ATK", "BOOST_ARMOR": "TROOP_ARMOR", "BOOST_GATHERING": "GATHER_SPEED",
    "BOOST_RSS1": "MARBLE_PRODUCTION", "BOOST_RSS2": "IRON_PRODUCTION", "BOOST_RSS3": "WINE_PRODUCTION",
    "BOOST_RSS4": "SILVER_PRODUCTION", "FLAME_BUILD_TIME": "BUILD_TIME",
}
MODIFIERS.update({twin: MODIFIERS[original] for twin, original in TWINS.items()})

ICON_FOLDER = "Boosts"


def icon_of(code):
    return icon(ICON_FOLDER, MODIFIERS[code][4])


def table():
    groups = {group: {} for group in EVERYONE}
    for code, (group, stat, operation, tab, _, reach) in MODIFIERS.items():
        groups[group][code] = {
            "code": code,
            "boost_type": group,
            "mod_target": "GLO",
            "property": stat,
            "effect_operation": operation,
            "tab": tab,
            "lirra_key": f"MODIFIER_{code}",
            "icon_folder": ICON_FOLDER,
            "icon_name": icon_of(code),
            **EVERYONE[group],
            **reach,
        }
    return groups


def cap_formulas():
    """All sources of a reduction together stay well below 100%, so no stat needs a cap."""
    return {}
