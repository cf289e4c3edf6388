"""The packs that are sold for money. Each is one pack, one bundle and the trade between them."""
from curves import GOLD
from icons import icon

# name: (price, advertised bonus gold, badge, contents)
PACKS = {
    "SETTLER": ("$0.99", 0, "", {GOLD: 300, "ITM_MARBLE_10K": 1, "ITM_WINE_10K": 1, "ITM_SPEEDUP_15M": 3}),
    "BUILDER": ("$4.99", 300, "badge_popular",
                {GOLD: 1800, "ITM_MARBLE_10K": 5, "ITM_IRON_10K": 5, "ITM_SPEEDUP_1H": 5}),
    "ADMIRAL": ("$9.99", 1000, "",
                {GOLD: 4000, "ITM_SHIELD_1D": 2, "ITM_BOOST_ATK_1D": 2, "ITM_SAIL_50": 5, "ITM_TP_ADVANCED": 1}),
    "OLYMPUS": ("$19.99", 3000, "badge_best_value",
                {GOLD: 9000, "ITM_CHEST_HEROES": 10, "ITM_CHEST_MATERIALS": 10, "ITM_SPEEDUP_8H": 3}),
}


def pack(name, price, bonus, badge):
    code, stem = f"PACK_{name}", name.lower()
    return {
        "code": code,
        "export_json": {"pack_name": f"tidecrown.pack.{stem}", "pack_type": "consumable", "gold_bonus": str(bonus)},
        "custom_export_json": {
            "name_key": f"{code}_NAME",
            "short_key": f"{code}_NAME",
            "desc_key": f"{code}_DESC",
            "priceClient": price,
            "thumbnail_key": icon("Store", f"{stem}_pack"),
            "CenterTexture_key": icon("Store", f"{stem}_pack"),
            "background_key": icon("Store", f"{stem}_backdrop"),
            "PriceTexture_key": icon("Store", "price_ribbon"),
            "ProfitTexture_key": icon("Store", "bonus_ribbon"),
            "BadgeTexture_key": badge and icon("Store", badge),
        },
    }


def table():
    sections = {"item": {}, "pack": {}, "bundle": {}, "trade": {}}
    for name, (price, bonus, badge, contents) in PACKS.items():
        sold, bundle, trade = f"PACK_{name}", f"BUNDLE_{name}", f"TRADE_{name}"
        sections["item"].update({code: {"code": code} for code in contents})
        sections["pack"][sold] = pack(name, price, bonus, badge)
        sections["bundle"][bundle] = {"code": bundle, "export_json": {"items": contents},
                                      "custom_export_json": {"name_key": f"{sold}_NAME", "descr_key": f"{sold}_DESC"}}
        sections["trade"][trade] = {"code": trade, "export_json": {"for_pack_id": sold, "getting_bundle_id": bundle}}
    return sections
