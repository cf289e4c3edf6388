"""The mentor's quests, the cargo ship's loads and the eternal flame's streak."""
import buildings
import modifiers
import units
from crafting import MATERIALS, material_id
from curves import IRON, MARBLE, MINUTE, RARITIES, SILVER, WINE, linear, price, tidy, up_to
from icons import icon

REWARD = (300, 300, 300, 150)
STREAK_DAYS = 7

# The quest screen has a heading for only some types.
SHOWN_AS = {"DEFEAT_NPC": "MISC", "GATHER": "MISC", "QUESTS_COLLECT_CHESTS": "MISC"}


def quest(code, kind, texts, picture, target=1, **settings):
    """`texts` is the key of the title. The client knows the miscellaneous quests by that key."""
    return {
        "id": code,
        "still_available": True,
        "name": texts,
        "short_description": f"{texts}_SHORT",
        "long_description": f"{texts}_LONG",
        "icon_key": picture,
        "displayed_category": SHOWN_AS.get(kind, kind),
        "setting": {"Type": kind, "ProgressDestination": str(target),
                    **{key.replace("_", " "): str(value) for key, value in settings.items()}},
    }


def build(code):
    return quest(f"BUILD_{code}", "BUILD", "QUEST_BUILD", icon("Buildings", buildings.icon_of(code)),
                 Building_Name=code, Level=1)


def upgrade(code, level):
    return quest(f"UPGRADE_{code}_{level}", "UPGRADE", "QUEST_UPGRADE", icon("Buildings", buildings.icon_of(code)),
                 Building_Name=code, Level=level)


def research(code):
    return quest(f"RESEARCH_{code}", "RESEARCH", "QUEST_RESEARCH", modifiers.icon_of("RESEARCH_TIME"),
                 Research_Name=code, Level=1)


def train(line, tier, count):
    code = units.code_of(line, tier)
    return quest(f"TRAIN_{code}_{count}", "TRAIN", "QUEST_TRAIN", units.icon_of(line, tier), count, Unit_Name=code)


def income(resource, modifier, per_hour):
    return quest(f"INCOME_{resource}_{per_hour}", "INCOME", "QUEST_INCOME", modifiers.icon_of(modifier), per_hour,
                 Resource_Name=resource)


def defeat(level):
    return quest(f"DEFEAT_NPC_{level}", "DEFEAT_NPC", "QUEST_DEFEAT", modifiers.icon_of("TROOP_ATK"), LEVEL=level)


def gather(resource, amount):
    return quest(f"GATHER_{resource}_{amount}", "GATHER", "QUEST_GATHER", modifiers.icon_of("GATHER_SPEED"), amount,
                 Resource=resource)


def misc(name, picture):
    return quest(name, "MISC", name, icon("Features", picture))


def storyline():
    """In the order in which the mentor recommends them."""
    yield from map(build, ("BLDFARM", "BLDLOGGINGCAMP", "BLDMINE", "BLDBARRACKS"))
    yield misc("QUESTS_COLLECT_REWARDS", "reward")
    yield train("HOPLITE", 1, 20)
    yield upgrade("BLDTOWNHALL", 2)
    yield from map(build, ("BLDVILLA", "BLDACADEMY", "BLDHOSPITAL"))
    yield research("RSCHCONSTRUCTION")
    yield quest("COLLECT_CHESTS_1", "QUESTS_COLLECT_CHESTS", "QUESTS_COLLECT_CHESTS", icon("Items", "wooden_chest"))
    yield misc("QUESTS_GO_MAP", "world_map")
    yield defeat(1)
    yield gather(MARBLE, 500)
    yield misc("QUESTS_GO_CHAT", "chat")
    yield misc("QUESTS_JOIN_ALLIANCE", "alliance")
    yield misc("QUESTS_GO_CARGO", "cargo")
    yield misc("QUESTS_GO_EVENTS", "events")
    yield research("RSCH_SCOUTING")
    yield from map(build, ("BLDFORGE", "BLDMARKETPLACE", "BLDEMBASSY"))
    yield from (upgrade("BLDFARM", 2), upgrade("BLDWALL", 2), upgrade("BLDTOWNHALL", 3), build("BLDHALLOFWAR"))
    yield from (income(WINE, "WINE_PRODUCTION", 4000), income(MARBLE, "MARBLE_PRODUCTION", 4000))
    yield from (train("ARCHER", 1, 100), train("RIDER", 1, 100), defeat(3), gather(IRON, 5000))
    yield from (upgrade("BLDTOWNHALL", 5), income(SILVER, "SILVER_PRODUCTION", 3000), train("HOPLITE", 2, 200))
    yield from (upgrade("BLDACADEMY", 5), defeat(5), upgrade("BLDTOWNHALL", 8), defeat(8), upgrade("BLDTOWNHALL", 10))


def mentor_quests():
    rows = {}
    for priority, row in enumerate(storyline(), start=1):
        scale = 1.08 ** (priority - 1)
        rows[row["id"]] = {**row, "display_priority": priority, "rewards": {
            "Resources": price(REWARD, scale),
            "ShopItems": {"ITM_SPEEDUP_5M": 1} if priority % 3 == 0 else {},
            # The game's power counts buildings, research, troops and the leader, and nothing that a quest gives.
            "Stats": {"XP": 0, "Power": 0},
        }}
    return rows


def cargo_load(rarity):
    return {"code": f"CARGO_{RARITIES[rarity]}", "index": rarity - 1, "rarity": rarity,
            "rarity_string": RARITIES[rarity], "time": MINUTE * rarity ** 2 // 2}


def cargo_quests():
    """By the level of the cargo ship, one load per rarity."""
    return {ship: {"levels": [{
        **cargo_load(rarity),
        "resources": price(REWARD, rarity * 1.25 ** (ship - 1)),
        "shard_chest_key": f"CHEST_CARGO_SHARDS_{rarity}",
        "material_chest_key": f"CHEST_CARGO_MATERIALS_{rarity}",
    } for rarity in RARITIES]} for ship in up_to(buildings.MAX_LEVEL)}


def cargo_durations():
    return {"default": {"levels": [cargo_load(rarity) for rarity in RARITIES]}}


def flame_streaks():
    return {day: {
        "streak": day,
        "modifier": {"FLAME_BUILD_TIME": linear(0.01, 0.01)(day)},
        "chest": "",
        "rewards": {
            "Resources": price(REWARD, 2 * day),
            "ShopItems": {"ITM_SILVER_1K": day} if day % 2 == 0 else {},
            "RegularMaterials": {material_id(name, 2): 1 for name in MATERIALS[:2]} if day == STREAK_DAYS else {},
        },
    } for day in up_to(STREAK_DAYS)}
