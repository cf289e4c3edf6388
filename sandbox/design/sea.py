"""What the map offers besides cities: gathering spots, raiders and shrines."""
import units
from crafting import gear_id
from curves import GOLD, IRON, MARBLE, SILVER, WINE, geometric, linear, up_to
from heroes import HEROES, RAIDERS

SPOT_LEVELS = 6
RAIDER_LEVELS = 10
SHRINE_LEVELS = 3

# resource: (name, units gathered per second at level 1, load that one unit takes)
SPOTS = {
    MARBLE: ("marble", 10, 1),
    IRON: ("iron", 8, 1),
    WINE: ("wine", 10, 1),
    SILVER: ("silver", 4, 2),
    GOLD: ("gold", 0.1, 100),
}

# Raiders are the heroes' shades. hero: (main line, second line, the gear that it carries)
SHADES = {
    "Hector": ("HOPLITE", "ARCHER", "BRONZE_HELMET"),
    "Artemis": ("ARCHER", "RIDER", "LEATHER_SANDALS"),
    "Perseus": ("RIDER", "HOPLITE", "ASH_SPEAR"),
    "Poseidon": ("HOPLITE", "CATAPULT", "STORM_TRIDENT"),
}


def raider_chest(hero, level):
    return f"CHEST_RAIDER_{hero}_{level}"


def shrine_chest(hero, level):
    return f"CHEST_SHRINE_{hero}_{level}"


def gathering():
    return {"tiles_info": [{
        "code": resource,
        "level": level,
        "gathering_speed": linear(speed, speed / 4)(level),
        "load_value": load,
        "lirra_key": f"SPOT_{name.upper()}",
        "folder_name": "Spots",
        "icon_name": f"{name}_spot",
    } for resource, (name, speed, load) in SPOTS.items() for level in up_to(SPOT_LEVELS)]}


def captain_of(hero):
    return next(raider for raider, shade in RAIDERS.items() if shade == hero)


def raider(hero, level):
    """A raider of level 0 is the hero's own shade; the higher ones sail under the captain of that shade."""
    main, second, gear = SHADES[hero]
    tier = 1 + max(level - 1, 0) // 3
    size = geometric(20, 1.7)(level) if level else 4
    energy = 5 + level if level else 0
    code = captain_of(hero) if level else hero
    return {
        "id": f"NPC_{code}_{level}",
        "code": code,
        "level": level,
        "chest_id": raider_chest(hero, level),
        "rally_member_chest_id": raider_chest(hero, level),
        "solo_cost": energy,
        "rally_leader_cost": energy,
        "rally_member_cost": 0,
        "troops_json": {units.code_of(main, tier): size, units.code_of(second, tier): size // 2},
        "equipment_json": [gear_id(gear, tier)] if level else [],
        "NPC_Icon_ID": "",
    }


def raiders():
    """Level 0 is the tutorial's: it costs no energy, and a handful of troops beats it."""
    return {"npc_info": [raider(hero, level) for hero in HEROES for level in range(RAIDER_LEVELS + 1)]}


def lairs():
    """A beaten raider leaves a shrine of its hero, known by the raider's code."""
    rows = [{"id": f"LAIR_{captain_of(hero)}_{level}", "type": hero, "loot_bag_level": level,
             "chest_id": shrine_chest(hero, level)} for hero in HEROES for level in up_to(SHRINE_LEVELS)]
    return {row["id"]: row for row in rows}
