"""The buildings and the city's slots.

Slots 0 to 14 belong to the preset buildings below, 15 to 22 are urban and 23 to 34 rural.
A level's attributes and modifiers are totals: they replace those of the level before.
"""
from dataclasses import dataclass, field

from curves import IRON, MARBLE, RESOURCES, SILVER, WINE, at_level, geometric, linear, price, stepped, tidy, up_to

MAX_LEVEL = 15
LEVELS_PER_LOOK = 5
COST_GROWTH = 1.5
TIME_GROWTH = 1.8


@dataclass
class Building:
    code: str
    icon: str
    cost: tuple = ()  # of level 1; a building without a cost has one level only
    seconds: int = 0
    attributes: dict = field(default_factory=dict)
    modifiers: dict = field(default_factory=dict)
    figures: tuple = ()
    produces: str = ""
    town_hall: int = 0  # the town hall level that lets it be built; 0 for a preset that stands from the start


def producer(code, icon, resource, cost, per_hour):
    stock = f"RSS{RESOURCES.index(resource) + 1}"
    return Building(
        code, icon, cost, 5, town_hall=1, produces=resource,
        attributes={"PRODUCTIONPERHOUR": geometric(per_hour, 1.3), "CAPACITY": geometric(per_hour * 25, 1.35)},
        figures=(f"{stock}_TOTAL_STOCK_CURRENT", f"{stock}_TOTAL_STOCK_MAX", f"{stock}_HOURLY_INCOME_CURRENT"))


# In the order of their slots.
PRESETS = [
    Building("BLDTOWNHALL", "town_hall", (400, 250, 250, 100), 10, {
        "MARCHSLOTS": stepped(2, 4),
        "MARCHCAPACITY": geometric(500, 1.35),
        "PROP_NPC_FLEET_CAPACITY": geometric(500, 1.3),
        "TROOPCAPACITY": geometric(2000, 1.35),
        "ALLIANCEHELP": linear(3, 1),
    }, figures=("TOTAL_TROOPS_CURRENT", "TOTAL_TROOPS_CITY", "TOTAL_TROOPS_OUT")),
    Building("BLDWALL", "city_wall", (350, 150, 0, 0), 8, {"TRAPCAPACITY": geometric(200, 1.35)},
             {"GLO_ARMOR_ADDPERC_2": linear(0.01, 0.01)}, ("MYTHICAL_TROOPS_CURRENT",)),
    Building("BLDACADEMY", "academy", (300, 100, 150, 100), 10, modifiers={"RESEARCH_TIME": linear(0.01, 0.01)},
             town_hall=1),
    Building("BLDFORGE", "forge", (250, 300, 0, 100), 10, modifiers={"CRAFT_TIME": linear(0.01, 0.01)}, town_hall=1),
    Building("BLDSTOREHOUSE", "vault", (250, 150, 0, 50), 6, {"RESOURCEPROTECTION": geometric(5000, 1.4)},
             figures=("CURRENT_PROTECTED_RSS",)),
    Building("BLDMARKETPLACE", "trading_post", (250, 100, 200, 100), 10,
             {"RESOURCECAPACITY": geometric(5000, 1.4), "MARKETTAX": linear(0.25, -0.01)}, town_hall=2),
    Building("BLDGYMNOS", "hall_of_heroes"),
    Building("BLDEMBASSY", "embassy", (300, 100, 150, 100), 10, {"PROP_REINFORCEMENT_CAPACITY": geometric(1000, 1.35)},
             town_hall=2),
    Building("BLDHALLOFWAR", "hall_of_war", (350, 350, 100, 150), 12,
             {"WAR_CAPACITY": geometric(2000, 1.35), "PROP_NPC_RALLY_CAPACITY": geometric(2000, 1.3)}, town_hall=3),
    Building("BLDLIGHTHOUSE", "lighthouse"),
    Building("BLDBLACKMARKETSHIP", "cargo_ship", (200, 150, 200, 100), 8,
             {"PROP_CARGO_SLOTS": stepped(3, 5), "PROP_CARGO_LEVEL": linear(1, 1)}),
    Building("BLDGIFTSHIP", "gift_ship"),
    Building("BLDITEMSHOP", "item_shop"),
    Building("BLDEVENTSBUILDING", "theatre"),
    Building("BLDHOURLYGIFT", "whirlpool"),
]

URBAN = [
    Building("BLDBARRACKS", "barracks", (150, 150, 50, 0), 6, {"TRAINCAPACITY": geometric(100, 1.25)},
             figures=("TOTAL_TROOPS_MAX", "TOTAL_TROOPS_CITY"), town_hall=1),
    Building("BLDHOSPITAL", "hospital", (150, 50, 150, 0), 6, {"HOSPITALCAPACITY": geometric(500, 1.3)},
             figures=("TOTAL_INJURED_CURRENT", "TOTAL_INJURED_MAX"), town_hall=1),
    producer("BLDVILLA", "villa", SILVER, (150, 50, 100, 0), 600),
]

RURAL = [
    producer("BLDLOGGINGCAMP", "quarry", MARBLE, (0, 80, 60, 0), 1200),
    producer("BLDMINE", "mine", IRON, (100, 0, 60, 0), 1000),
    producer("BLDFARM", "farm", WINE, (100, 50, 0, 0), 1200),
]


def dependencies(building, level):
    if building.code == "BLDTOWNHALL":
        needed = {"BLDWALL": level - 1, "BLDSTOREHOUSE": level - 2}
        return {code: at_least for code, at_least in needed.items() if at_least > 1}
    return {"BLDTOWNHALL": max(level, building.town_hall)}


def level_row(building, level):
    return {
        "code": f"{building.code}_{level}",
        "level": level,
        "is_available": True,
        "resource_requirements": price(building.cost, COST_GROWTH ** (level - 1)),
        "build_time": geometric(building.seconds, TIME_GROWTH)(level),
        "dependencies": dependencies(building, level),
        "extradata": at_level(building.attributes, level),
        "modifiers": at_level(building.modifiers, level),
        "power": tidy(sum(building.cost) / 20 * level ** 1.5),
        "hero_xp": 10 * level,
        "graphic_level": stepped(1, LEVELS_PER_LOOK)(level),
        "display_info": building.figures,
    }


def row(building, kind, slot=-1):
    preset = kind == "PRESET"
    return {
        "code": building.code,
        "type": kind,
        "slot": str(slot),
        "is_available": True,
        "is_start_building": preset and not building.town_hall,
        "unique": preset,
        "destroyable": not preset,
        "upgradeable": bool(building.cost),
        "produces": building.produces,
        "name": f"{building.code}_NAME",
        "description": f"{building.code}_DESC",
        "info": f"{building.code}_DESC",
        "long_description": f"{building.code}_LONG",
        "more_info": f"{building.code}_LONG",
        "icon_folder": "Buildings",
        "icon_name": building.icon,
        "levels": [level_row(building, level) for level in up_to(MAX_LEVEL if building.cost else 1)],
    }


def icon_of(code):
    return next(building.icon for building in PRESETS + URBAN + RURAL if building.code == code)


def table():
    rows = [row(building, "PRESET", slot) for slot, building in enumerate(PRESETS)]
    rows += [row(building, "URBAN") for building in URBAN]
    rows += [row(building, "RURAL") for building in RURAL]
    return {entry["code"]: entry for entry in rows}
