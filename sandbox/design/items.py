"""The consumable items. They are listed in the shop in this order."""
import json

import modifiers
from curves import DAY, GOLD, HOUR, IRON, LOYALTY, MARBLE, MINUTE, SILVER, WINE, tidy

RESOURCE_PACKS = {
    "MARBLE": (MARBLE, "marble_pack"),
    "IRON": (IRON, "iron_pack"),
    "WINE": (WINE, "wine_pack"),
    "SILVER": (SILVER, "silver_pack"),
}
SPEED_UPS = {"1M": MINUTE, "5M": 5 * MINUTE, "15M": 15 * MINUTE, "1H": HOUR, "8H": 8 * HOUR, "1D": DAY}

# category: (value, tab). A category is also the boost's modifier, and a stat that gives it a title and an icon.
BOOSTS = {
    "BOOST_ATK": (0.2, "War"),
    "BOOST_ARMOR": (0.2, "War"),
    "BOOST_GATHERING": (0.5, "Special"),
    "BOOST_RSS1": (0.25, "Special"),
    "BOOST_RSS2": (0.25, "Special"),
    "BOOST_RSS3": (0.25, "Special"),
    "BOOST_RSS4": (0.25, "Special"),
}
SHIELD, ANTI_SCOUT = "BOOST_SHIELD", "BOOST_ANTISCOUT"
PROTECTION_ICONS = {SHIELD: "peace_shield", ANTI_SCOUT: "sea_mist"}
ICON_FOLDER = "Items"


def item(code, kind, tab, texts, image, cost, parameters=None, **overrides):
    """`texts` is the stem of the text keys, `cost` the price in gold."""
    return {
        "code": code,
        "name": f"{texts}_NAME",
        "description": f"{texts}_DESC",
        "action": "use",
        "type": kind,
        "tab": tab,
        "is_available": True,
        "available_in_shop": True,
        "use_from_shop": kind not in ("SpeedUp", "SailSpeedUp", "Teleport"),
        "use_multiple": kind in ("SpeedUp", "RssPack", "Chest"),
        "cost": {GOLD: cost},
        "parameters": json.dumps(parameters or {}),
        "image_folder": ICON_FOLDER,
        "image_name": image,
        **overrides,
    }


def resource_packs():
    for name, (resource, image) in RESOURCE_PACKS.items():
        for thousands in (1, 10, 100):
            cost = tidy((20 if resource == SILVER else 10) * thousands ** 0.85)
            yield item(f"ITM_{name}_{thousands}K", "RssPack", "Resources", "ITM_RESOURCE_PACK", image, cost,
                       {"resource": resource, "amount": thousands * 1000})


def speed_ups():
    for name, seconds in SPEED_UPS.items():
        yield item(f"ITM_SPEEDUP_{name}", "SpeedUp", "Speed_Ups", "ITM_SPEEDUP", "hourglass",
                   tidy(3 * (seconds / MINUTE) ** 0.8), {"seconds": seconds})
    for percent in (25, 50):
        yield item(f"ITM_SAIL_{percent}", "SailSpeedUp", "Speed_Ups", "ITM_SAIL", "fair_wind", 2 * percent,
                   {"percentage": percent / 100})


def timed_effects():
    for name, duration, cost in (("8H", 8 * HOUR, 150), ("1D", DAY, 350)):
        yield item(f"ITM_SHIELD_{name}", "Shield", "War", "ITM_SHIELD", PROTECTION_ICONS[SHIELD], cost,
                   {"duration": duration, "boostuicategory": SHIELD})
        yield item(f"ITM_ANTISCOUT_{name}", "AntiScout", "War", "ITM_ANTISCOUT", PROTECTION_ICONS[ANTI_SCOUT],
                   cost // 2, {"duration": duration, "boostuicategory": ANTI_SCOUT})
        for category, (value, tab) in BOOSTS.items():
            yield item(f"ITM_{category}_{name}", "Boost", tab, "ITM_BOOST", modifiers.icon_of(category), cost * 4 // 5,
                       {"duration": duration, "modifier": category, "mod_value": value, "boostuicategory": category},
                       image_folder=modifiers.ICON_FOLDER)


def specials():
    yield item("ITM_TP_ADVANCED", "Teleport", "Special", "ITM_TP_ADVANCED", "sea_chart", 500)
    yield item("ITM_TP_RAND", "Teleport", "Special", "ITM_TP_RAND", "whirlwind", 150, use_from_shop=True)
    for name, image, cost in (("SUPPLIES", "wooden_chest", 60), ("MATERIALS", "bronze_chest", 120),
                              ("HEROES", "golden_chest", 300)):
        yield item(f"ITM_CHEST_{name}", "Chest", "Treasures", f"ITM_CHEST_{name}", image, cost,
                   {"chest_name": f"CHEST_{name}"})


def withdrawn():
    """No longer sold or given; whoever still owns one can use it."""
    gone = {"is_available": False, "available_in_shop": False}
    yield item("ITM_FESTIVAL_WINE", "RssPack", "Resources", "ITM_FESTIVAL_WINE", "wine_pack", 40,
               {"resource": WINE, "amount": 5000}, **gone)
    yield item("ITM_SPEEDUP_3M", "SpeedUp", "Speed_Ups", "ITM_SPEEDUP", "hourglass", 7, {"seconds": 3 * MINUTE}, **gone)


# An item shows one price only, so the alliance store sells twins of these.
FOR_LOYALTY = ("ITM_MARBLE_10K", "ITM_IRON_10K", "ITM_WINE_10K", "ITM_SPEEDUP_15M", "ITM_SPEEDUP_1H", "ITM_SHIELD_8H",
               "ITM_BOOST_GATHERING_8H", "ITM_CHEST_MATERIALS")
LOYALTY_PER_GOLD = 10


def table():
    groups = (resource_packs(), speed_ups(), timed_effects(), specials(), withdrawn())
    rows = {row["code"]: row for group in groups for row in group}
    for code in FOR_LOYALTY:
        twin = f"{code}_ALLIANCE"
        rows[twin] = {**rows[code], "code": twin, "cost": {LOYALTY: rows[code]["cost"][GOLD] * LOYALTY_PER_GOLD}}
    return {code: {**row, "display_order": order} for order, (code, row) in enumerate(rows.items(), start=1)}
