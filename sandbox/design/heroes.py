"""The heroes and their kins. A hero's shard has the hero's own id.

A skill level's modifier value is a total: it replaces that of the level before.
"""
import modifiers
from curves import linear, tidy, up_to
from icons import icon

MAX_LEVEL = 10
SKILL_LEVELS = 5
SKILL_POINTS_PER_LEVEL = 3
PRESET_LEVELS = (1, 3, 6)

# id: (kin, team skill, two rows of three skills). A skill is named by its modifier.
HEROES = {
    "Hector": ("MORTAL", "TROOP_ARMOR", ("MELEE_ATK", "BUILD_TIME", "GLO_ARMOR_ADDPERC_2"),
               ("TROOP_ATK", "TRAIN_TIME", "TROOP_HP")),
    "Artemis": ("OLYMPIAN", "GATHER_SPEED", ("RANGED_ATK", "WINE_PRODUCTION", "TROOP_LOAD"),
                ("RAID_SAIL_TIME", "HEAL_TIME", "SHRINE_GATHER_SPEED")),
    "Perseus": ("DEMIGOD", "TROOP_ATK", ("CAVALRY_ATK", "RESEARCH_TIME", "IRON_PRODUCTION"),
                ("HERO_LOC_ATK", "CRAFT_COST", "CRAFT_TIME")),
    "Poseidon": ("OLYMPIAN", "SAIL_TIME", ("FLEET_SIZE", "MARBLE_PRODUCTION", "GUARDIAN_ATK"),
                 ("RALLY_SIZE", "SILVER_PRODUCTION", "GUARDIAN_HP")),
}

# The raiders' captains: each is the shade of a hero, whose shards its chests hold, with a name and a figure of its own.
# A captain has no shard, so that no player ever unlocks or leads one.
RAIDERS = {"Skiron": "Hector", "Sinis": "Artemis", "Kerkyon": "Perseus", "Periphetes": "Poseidon"}

# The leader's kin, and how it scales the team skills of supporters of other kins.
KINS = {
    "MORTAL": {"DEMIGOD": 2},
    "DEMIGOD": {"OLYMPIAN": 2},
    "OLYMPIAN": {"OLYMPIAN": 2, "MORTAL": 0.5},
}


def portrait_of(hero):
    return icon("Heroes", f"{hero.lower()}_portrait")


def looks(figure):
    """The keys of a row that name the portrait and the full figure."""
    portrait = portrait_of(figure)
    artwork = icon("Heroes", f"{figure.lower()}_artwork")
    return {
        "portrait_icon_key": portrait, "portrait_icon_folder": "Heroes", "icon_name": portrait,
        "mentor_icon_key": portrait, "mentor_icon_folder": "Heroes", "mentor_icon_name": portrait,
        "artwork_key": artwork, "artwork_folder": "Heroes", "artwork_name": artwork,
    }


def skill_id(hero, modifier):
    return f"{hero}_{modifier}"


def skill(hero, modifier, row, column, needed, team=False):
    return {
        "code": skill_id(hero, modifier),
        "hero_id": hero,
        "team_skill": team,
        "name_loc_key": f"SKILL_{modifier}",
        "description": f"SKILL_{modifier}_DESC",
        "long_description": f"SKILL_{modifier}_DESC",
        "icon_key": modifiers.icon_of(modifier),
        "icon_folder": modifiers.ICON_FOLDER,
        "icon_name": modifiers.icon_of(modifier),
        "matrix_position": {"MatrixRow": row, "MatrixColumn": column},
        # A team skill costs nothing and always stands at the hero's level.
        "levels": {level: {
            "is_available": 1,
            "cost_json": {f"{hero}_SKILL_POINT": 0 if team else 1},
            "extradata": {hero: level} if team else needed,
            "modifiers": {modifier: linear(0.01, 0.01)(level) if team else linear(0.02, 0.02)(level)},
            "unlocks": [],
        } for level in up_to(MAX_LEVEL if team else SKILL_LEVELS)},
    }


def skills(hero, team_skill, first_row, second_row):
    tree = [skill(hero, team_skill, 1, 2, {}, team=True)]
    for column, (first, second) in enumerate(zip(first_row, second_row), start=1):
        tree.append(skill(hero, first, 2, column, {hero: 1}))
        tree.append(skill(hero, second, 3, column, {hero: 3, skill_id(hero, first): 2}))
    return {entry["code"]: entry for entry in tree}


def level_row(hero, level):
    return {
        "power": 100 * level,
        "requirements": {hero: tidy(10 * level ** 1.6)},
        "rewards": {f"{hero}_SKILL_POINT": SKILL_POINTS_PER_LEVEL},
        "unlocks": [f"PRESET_{hero}_{number}" for number, at in enumerate(PRESET_LEVELS, start=1) if at == level],
    }


def row(hero, kin, *skill_tree):
    stem = f"HERO_{hero.upper()}"
    shard = icon("Heroes", f"{hero.lower()}_shard")
    return {
        "hero_id": hero,
        "kin": kin,
        "name_loc_key": f"{stem}_NAME",
        "description_loc_key": f"{stem}_DESC",
        **looks(hero),
        "shard": {"shard_id": hero, "hero_id": hero, "name_loc_key": f"{stem}_SHARD",
                  "icon_key": shard, "icon_folder": "Heroes", "icon_name": shard},
        "skills": skills(hero, *skill_tree),
        "levels": {level: level_row(hero, level) for level in up_to(MAX_LEVEL)},
    }


def raider_row(raider, hero):
    stem = f"HERO_{raider.upper()}"
    return {
        "hero_id": raider,
        "kin": HEROES[hero][0],
        "name_loc_key": f"{stem}_NAME",
        "description_loc_key": f"{stem}_DESC",
        **looks(raider),
        "skills": {},
        "levels": {},
    }


def table():
    """The heroes that players lead come first: a new player's hero is the first row."""
    playable = {hero: row(hero, *description) for hero, description in HEROES.items()}
    return playable | {raider: raider_row(raider, hero) for raider, hero in RAIDERS.items()}


def kins():
    return {kin: {
        "dode": kin,
        "name_loc_key": f"KIN_{kin}",
        "icon_key": icon("Heroes", f"kin_{kin.lower()}"),
        "icon_folder": "Heroes",
        "icon_name": f"kin_{kin.lower()}",
        "support_kin_json": factors,
    } for kin, factors in KINS.items()}
