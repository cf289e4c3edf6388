"""Materials, hero equipment and the rarity lottery."""
import math

from curves import MINUTE, RARITIES, SILVER
from icons import icon

MATERIALS = ("BRONZE", "LEATHER", "LINEN", "CYPRESS", "PEARL", "OBSIDIAN")
MATERIALS_PER_RECIPE = 4

# set: (hero level, silver, seconds, minimum rarity of the materials, bonus per rarity, {slot: (piece, modifier)})
SETS = {
    "HOPLITE": (1, 300, 20, 1, 0.01, {
        "Helmet": ("BRONZE_HELMET", "TROOP_ARMOR"),
        "Armor": ("LINEN_CUIRASS", "TROOP_HP"),
        "Feet": ("LEATHER_SANDALS", "SAIL_TIME"),
        "Weapon": ("ASH_SPEAR", "TROOP_ATK"),
        "Accessory": ("OLIVE_WREATH", "BUILD_TIME"),
    }),
    "TIDE": (3, 2500, 10 * MINUTE, 2, 0.02, {
        "Helmet": ("CORAL_CROWN", "RESEARCH_TIME"),
        "Armor": ("SCALE_ARMOR", "TROOP_ARMOR"),
        "Feet": ("WINGED_GREAVES", "GATHER_SPEED"),
        "Weapon": ("STORM_TRIDENT", "TROOP_ATK"),
        "Accessory": ("PEARL_AMULET", "TROOP_LOAD"),
    }),
}


def material_id(name, rarity):
    """The code under which rewards name a material at one rarity."""
    return f"MAT_{name}_{rarity}"


def gear_id(piece, rarity):
    return f"GEAR_{piece}_{rarity}"


def materials():
    return {f"MAT_{name}": {
        "code": f"MAT_{name}",
        "type": "MATERIAL",
        "lirra_key": f"MAT_{name}",
        "icon": name.lower(),
        "levels": [{"type": material_id(name, rarity), "rarity": str(rarity)} for rarity in RARITIES],
    } for name in MATERIALS}


def equipment():
    rows = {}
    for name, (hero_level, silver, seconds, minimum, bonus, pieces) in SETS.items():
        for index, (slot, (piece, modifier)) in enumerate(pieces.items()):
            recipe = (MATERIALS[(index + step) % len(MATERIALS)] for step in range(MATERIALS_PER_RECIPE))
            rows[f"GEAR_{piece}"] = {
                "code": f"GEAR_{piece}",
                "type": "GEAR",
                "set": name,
                "slot": slot,
                "hero_level": hero_level,
                "cost": {SILVER: silver},
                "construction_time": seconds,
                "materials": {f"MAT_{material}": minimum for material in recipe},
                "lirra_key": f"GEAR_{piece}",
                "set_lirra_key": f"GEAR_SET_{name}",
                "icon": piece.lower(),
                "slot_icon_key": icon("Forge", f"slot_{slot.lower()}"),
                "levels": [{"type": gear_id(piece, rarity), "rarity": str(rarity),
                            "modifiers": {modifier: round(bonus * rarity, 4)}} for rarity in RARITIES],
            }
    return rows


def lottery_weights():
    return {rarity: {"code": rarity, "weight": rarity} for rarity in RARITIES}


def shares(distance):
    """One material's part of 100%, spread from its own rarity to the centre and growing on the way.

    Nothing lies beyond the centre, where the walk could leave the scale, so the chances always add up.
    """
    steps = math.ceil(distance) + 1
    unit = 100 / MATERIALS_PER_RECIPE / sum(range(1, steps + 1))
    return {step: unit * (step + 1) if step < steps else 0 for step in range(len(RARITIES))}


def lottery_distances():
    distances = (half_steps / 2 for half_steps in range(2 * len(RARITIES) - 1))
    return {str(distance): {"code": distance, "distances": shares(distance)} for distance in distances}
