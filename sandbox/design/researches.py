"""The six research trees, each drawn as its grid of three columns.

A research needs the nearest one above it in its column, or else the tree's root, and an academy
that grows with its row. A level's modifier value is a total: it replaces that of the level before.
"""
from typing import NamedTuple

import modifiers
import units
from curves import geometric, linear, price, tidy, up_to
from icons import icon

BASE_COST = (120, 120, 120, 80)


class Research(NamedTuple):
    code: str
    icon: str
    levels: int
    texts: str  # the stem of its text keys
    modifier: str = ""
    step: float = 0
    unlocks: str = ""  # the text key of what it unlocks
    weight: float = 1  # scales cost and time


def bonus(code, modifier, step=0.02, levels=10, weight=1):
    return Research(code, modifiers.icon_of(modifier), levels, code, modifier, step, weight=weight)


def feature(code, name, levels=1):
    return Research(code, icon("Features", name), levels, code, unlocks=f"{code}_UNLOCK")


def unit(name, tier):
    return Research(units.LINES[name].research.format(tier), units.icon_of(name, tier), 1, f"RSCH_{name}",
                    unlocks=f"UNIT_{units.code_of(name, tier)}", weight=tier)


def tier_row(names, tier):
    return [unit(name, tier) for name in names]


def root(research):
    return [None, research, None]


def trees():
    soldiers, guardians = ("HOPLITE", "ARCHER", "RIDER"), ("MINOTAUR", "HARPY", "CENTAUR")
    return {
        "treeEconomics": [
            root(bonus("RSCHCONSTRUCTION", "FREE_SPEEDUP", step=30)),
            [bonus("RSCHMARBLEPRODUCTION", "MARBLE_PRODUCTION", 0.05),
             bonus("RSCHWINEPRODUCTION", "WINE_PRODUCTION", 0.05),
             bonus("RSCHIRONPRODUCTION", "IRON_PRODUCTION", 0.05)],
            [bonus("RSCH_CONSTRUCTIONSPEED", "BUILD_TIME"), bonus("RSCH_SILVERPRODUCTION", "SILVER_PRODUCTION", 0.05),
             bonus("RSCH_GATHERINGSPEED", "GATHER_SPEED", 0.05)],
            [None, bonus("RSCH_UPKEEPREDUCTION", "TROOP_UPKEEP"),
             bonus("RSCH_GOLDGATHERINGSPEED", "GOLD_GATHER_SPEED", 0.05)],
        ],
        "treeCombat": [
            root(feature("RSCH_SCOUTING", "scouting", levels=10)),
            tier_row(soldiers, 2),
            [bonus("RSCH_TROOPATTACK", "TROOP_ATK"), unit("CATAPULT", 2), bonus("RSCH_TROOPHP", "TROOP_HP")],
            tier_row(soldiers, 3),
            [bonus("RSCH_MELEEATTACK", "MELEE_ATK", 0.03), bonus("RSCH_RANGEATTACK", "RANGED_ATK", 0.03),
             bonus("RSCH_WINGEDATTACK", "CAVALRY_ATK", 0.03)],
            [None, unit("CATAPULT", 3), None],
            tier_row(soldiers, 4),
            [None, unit("CATAPULT", 4), None],
        ],
        "treeDefense": [
            root(bonus("RSCH_CITY_DEFENSE_ARMOR", "GLO_ARMOR_ADDPERC_2")),
            tier_row(guardians, 2),
            [bonus("RSCH_TRAP_ATTACK", "GUARDIAN_ATK", 0.03),
             bonus("RSCH_TRAP_TRAINING_SPEED", "GUARDIAN_TRAIN_TIME"),
             bonus("RSCH_TRAP_HP", "GUARDIAN_HP", 0.03)],
            tier_row(guardians, 3),
            [bonus("RSCH_CITY_DEFENSE_ATTACK", "GLO_ATK_ADDPERC_3"), bonus("RSCH_HOSPITAL_HEALING_SPEED", "HEAL_TIME"),
             bonus("RSCH_CITY_DEFENSE_HP", "GLO_HP_ADDPERC_2")],
            tier_row(guardians, 4),
        ],
        "treeNavigation": [
            root(bonus("RSCH_SAILINGSPEED", "SAIL_TIME", 0.01)),
            [bonus("RSCHTROOPLOAD", "TROOP_LOAD", 0.05), bonus("RSCH_INCREASEFLEETCAPACITY", "FLEET_SIZE", 0.03),
             bonus("RSCH_ATTACKFLEETSAILINGSPEED", "ATTACK_SAIL_TIME", 0.01)],
            [bonus("RSCH_GATHERINGSAILINGSPEED", "GATHER_SAIL_TIME", 0.01),
             bonus("RSCH_UNLOCK_ADDITIONALFLEET", "FLEET_SLOTS", step=1, levels=1, weight=10),
             bonus("RSCH_INCREASEWARFLEETCAPACITY", "RALLY_SIZE", 0.03)],
        ],
        "treeCrafting": [
            root(feature("RSCH_UNLOCK_WARBOARDMASTRING", "war_board")),
            [bonus("RSCH_CRAFTINGSPEED", "CRAFT_TIME"), bonus("RSCH_CONSTRUCTIONCOSTREDUCTION", "BUILD_COST", 0.01),
             bonus("RSCH_TRAININGSPEED", "TRAIN_TIME")],
            [None, bonus("RSCH_RESEARCHCOSTREDUCTION", "RESEARCH_COST", 0.01),
             bonus("RSCH_TRAININGCOSTREDUCTION", "TRAIN_COST", 0.01)],
        ],
        "treeHero": [
            root(bonus("RSCH_HEROICSAILINGSPEED", "RAID_SAIL_TIME", 0.01)),
            [bonus("RSCH_TROOPATTACK2", "HERO_LOC_ATK", 0.03),
             bonus("RSCH_LOOTTILEGATHERINGSPEED", "SHRINE_GATHER_SPEED", 0.05),
             bonus("RSCH_TROOPHEALTH2", "HERO_LOC_HP", 0.03)],
        ],
    }


def requirements(grid, row, column):
    needed = {"BLDACADEMY": max(1, 2 * row - 3)}
    if row > 1:
        above = [cells[column - 1] for cells in grid[:row - 1] if cells[column - 1]]
        needed[(above[-1] if above else grid[0][1]).code] = 1
    return needed


def level_row(research, row, level, needed):
    scale = research.weight * 1.8 ** (row - 1)
    return {
        "is_available": True,
        "description": f"{research.texts}_DESC",
        "long_description": f"{research.texts}_LONG",
        "research_time": geometric(10 * scale, 1.7)(level),
        "resource_requirements": price(BASE_COST, scale * 1.5 ** (level - 1)),
        "power": tidy(25 * scale * level),
        "hero_xp": 10 * row * level,
        "extradata": needed,
        "modifiers": {research.modifier: linear(research.step, research.step)(level)} if research.modifier else {},
        "unlocks_dict": {research.unlocks: research.icon} if research.unlocks else {},
    }


def table():
    rows = {}
    for tree, grid in trees().items():
        for row, cells in enumerate(grid, start=1):
            for column, research in enumerate(cells, start=1):
                if research:
                    needed = requirements(grid, row, column)
                    rows[research.code] = {
                        "code": research.code,
                        "name": f"{research.texts}_NAME",
                        "category": tree,
                        "icon_key": research.icon,
                        "matrix_position": {"MatrixRow": row, "MatrixColumn": column},
                        "level": {level: level_row(research, row, level, needed) for level in up_to(research.levels)},
                    }
    return rows
