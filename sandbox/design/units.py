"""Troops and guardians (the traps). Each line has four tiers; research unlocks all but the first."""
import json
from typing import NamedTuple

from curves import price, tidy, up_to
from icons import icon

TIER_STRENGTH = 1.6
TIER_COST = 1.8

MELEE, RANGED, CAVALRY, SIEGE = (f"REGULAR_{name}" for name in ("MELEE", "RANGED", "CAVALRY", "SIEGE"))
GUARDIANS = [f"TRAP_{name}" for name in ("MELEE", "RANGED", "CAVALRY", "SIEGE")]


class Line(NamedTuple):
    kind: str
    unit_class: str
    combat: tuple  # attack, defence and health of tier 1
    load: int
    seconds_per_tile: int
    cost: tuple
    strong: list
    weak: list
    research: str  # the code of the research of a tier; empty for a line with one tier


LINES = {
    "HOPLITE": Line("REGULAR", "MELEE", (10, 12, 22), 20, 5, (0, 12, 10, 0), [CAVALRY], [RANGED],
                    "RSCH_UNLOCK_MELEETIER{}"),
    "ARCHER": Line("REGULAR", "RANGED", (13, 8, 18), 15, 5, (8, 4, 10, 0), [MELEE], [CAVALRY],
                   "RSCH_UNLOCK_RANGETIER{}"),
    "RIDER": Line("REGULAR", "CAVALRY", (12, 10, 20), 12, 3, (0, 8, 16, 2), [RANGED], [MELEE],
                  "RSCH_UNLOCK_WINGEDCAVALRYTIER{}"),
    "CATAPULT": Line("REGULAR", "SIEGE", (9, 6, 24), 40, 7, (14, 10, 4, 2), GUARDIANS, [MELEE, RANGED, CAVALRY],
                     "RSCH_UNLOCK_PRIESTESSTIER{}"),
    "SHIELDBEARER": Line("REGULAR", "ARMOR", (1, 20, 36), 10, 6, (4, 14, 8, 0), [], [], ""),
    "MINOTAUR": Line("TRAP", "MELEE", (14, 14, 26), 0, 0, (12, 10, 0, 2), [CAVALRY], [SIEGE],
                     "RSCH_UNLOCK_MELEETRAP_T{}"),
    "HARPY": Line("TRAP", "RANGED", (17, 10, 22), 0, 0, (14, 8, 0, 2), [MELEE], [SIEGE], "RSCH_UNLOCK_RANGETRAP_T{}"),
    "CENTAUR": Line("TRAP", "CAVALRY", (16, 12, 24), 0, 0, (10, 12, 0, 2), [RANGED], [SIEGE],
                    "RSCH_UNLOCK_CAVALRYTRAP_T{}"),
}


def code_of(name, tier):
    return f"{name}_T{tier}"


def icon_of(name, tier):
    return icon("Units", code_of(name, tier).lower())


def row(name, line, tier):
    code = code_of(name, tier)
    attack, defense, health = (tidy(value * TIER_STRENGTH ** (tier - 1)) for value in line.combat)
    cost_scale = TIER_COST ** (tier - 1)
    return {
        "code": code,
        "name": f"UNIT_{code}",
        "is_available": True,
        "rsw": line.kind,
        "type": line.unit_class,
        "tier": tier,
        "attack": attack,
        "defense": defense,
        "health": health,
        "power": 2 ** tier,
        "training_event_points": 2 ** tier,
        "upkeep": tier if line.kind == "REGULAR" else 0,
        "load": line.load * (tier + 3) // 4,
        "speed_per_tile": line.seconds_per_tile,
        "speed": 60 // line.seconds_per_tile if line.seconds_per_tile else 0,
        "train_time": 2 * tier,
        "heal_time": tier,
        "resource_requirements": price(line.cost, cost_scale),
        "heal_resource_requirements": price(line.cost, cost_scale / 2),
        "dependencies": json.dumps({line.research.format(tier): 1}) if tier > 1 else "-1",
        "advantages": {"STRONG_AGAINST": line.strong, "WEAK_AGAINST": line.weak},
        "icon_key": icon_of(name, tier),
        "popup_icon_key": icon_of(name, tier),
    }


def table():
    rows = [row(name, line, tier) for name, line in LINES.items() for tier in up_to(4 if line.research else 1)]
    return {entry["code"]: entry for entry in rows}
