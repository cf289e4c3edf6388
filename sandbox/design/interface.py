"""The tables that only the screens read: stats, HUD shortcuts, banners and push-notification options."""
import items
import modifiers
from icons import icon

# Building attributes and research trees, each with the modifier whose icon it shares.
ATTRIBUTES = {
    "POWERINCREASE": "HERO_LOC_ATK", "ALLIANCEHELP": "HERO_LOC_HP", "MARCHSLOTS": "FLEET_SLOTS",
    "MARCHCAPACITY": "FLEET_SIZE", "PROP_NPC_FLEET_CAPACITY": "RAID_SAIL_TIME", "TROOPCAPACITY": "MELEE_ATK",
    "TRAINCAPACITY": "TRAIN_TIME", "TRAPCAPACITY": "GUARDIAN_ATK", "HOSPITALCAPACITY": "HEAL_TIME",
    "RESOURCEPROTECTION": "TROOP_ARMOR", "RESOURCECAPACITY": "TROOP_LOAD", "MARKETTAX": "SILVER_PRODUCTION",
    "PRODUCTIONPERHOUR": "GATHER_SPEED", "CAPACITY": "TROOP_LOAD", "WAR_CAPACITY": "RALLY_SIZE",
    "PROP_NPC_RALLY_CAPACITY": "RALLY_SIZE", "PROP_REINFORCEMENT_CAPACITY": "GLO_ARMOR_ADDPERC_2",
    "PROP_CARGO_SLOTS": "TROOP_LOAD", "PROP_CARGO_LEVEL": "SAIL_TIME",
}
# The city-wide figures of the buildings' panels. Their id is their text key.
FIGURES = {
    **{f"RSS{number}_{figure}": like
       for number, resource in enumerate(("MARBLE", "IRON", "WINE", "SILVER"), start=1)
       for figure, like in (("TOTAL_STOCK_CURRENT", f"{resource}_PRODUCTION"), ("TOTAL_STOCK_MAX", "TROOP_LOAD"),
                            ("HOURLY_INCOME_CURRENT", "GATHER_SPEED"))},
    "TOTAL_TROOPS_CURRENT": "MELEE_ATK", "TOTAL_TROOPS_CITY": "GLO_ARMOR_ADDPERC_2", "TOTAL_TROOPS_OUT": "FLEET_SIZE",
    "TOTAL_TROOPS_MAX": "TRAIN_TIME", "TOTAL_INJURED_CURRENT": "HERO_LOC_HP", "TOTAL_INJURED_MAX": "HEAL_TIME",
    "CURRENT_PROTECTED_RSS": "TROOP_ARMOR", "MYTHICAL_TROOPS_CURRENT": "GUARDIAN_ATK",
}
TREES = {
    "treeEconomics": "SILVER_PRODUCTION", "treeCombat": "TROOP_ATK", "treeDefense": "GLO_ARMOR_ADDPERC_2",
    "treeNavigation": "FLEET_SLOTS", "treeCrafting": "BUILD_TIME", "treeHero": "HERO_LOC_ATK",
}

# id: (icon, default slot). "Top1" is the button that centres the map and "Right8" warns of incoming fleets.
# The boosts have a button of the bottom bar, so their shortcut waits for the player to place it.
SHORTCUTS = {
    "BOOST_MENU": ("boosts", ""), "SHOP": ("backpack", "Right2"), "GIFTSHIP": ("gift", "Right3"),
    "HEAL": ("healing", "Right4"), "CARGO": ("cargo", "Right5"), "FLEET": ("fleet", "Right6"),
    "RALLY": ("rally", "Right7"), "ET_FLAME": ("flame", "Right9"), "VORTEX": ("vortex", "Top2"),
}

# icon: the banners that show it
BANNERS = {
    "battle": "BATTLEREPORTCHECKBOX BATTLEREPORTHEROIC TROOPREPORT",
    "rally": "BATTLEREPORTRALLYTENDED BATTLEREPORTHEROICRALLYENDED STARTEDRALLYSENDTROOPS STARTEDRALLYAGAINSTALLY "
             "LEADERRALLYCANCELLED HEROICRALLYCANCELLED",
    "scouting": "SCOUTREPORT SCOUTREPORTFAILURE ENEMYSCOUTSUCCESSFUL ENEMYFAILSCOUT SCOUTRETURNING",
    "fleet": "ANCHORAGEREPORT RSSTILEFAILURE SUCCESSFULGATHERING RETURNFROMMISSION REINFORCINGARRIVED "
             "REINFORCINGFAILURE ANCHORAGEFAILURE FAILUREREACHINGTILE REINFORCEMENTSRECALLEDBYOWNER",
    "mail": "MAILRECEIVED MAILSENT",
    "backpack": "ITEMACTIVATED NONTIMEDITEMACTIVATED PURCHASEDWITHHC PURCHASEDANDACTIVATEDITEM "
                "PURCHASEDANDACTIVATEDNONTIMEDITEM",
    "training": "TRAININGCOMPLETED NOTENOUGHRSSTRAINHEAL",
    "healing": "HEALINGCOMPLETED NOTENOUGHRSSTRAINHEAL_2",
    "construction": "BUILDINGCOMPLETED BUILDINGCANCELLED",
    "research": "RESEARCHCOMPLETED",
    "crafting": "CRAFTINGCOMPLETED",
    "hero": "HEROLEVELUP RETURNINGHEROALONE",
    "cargo": "CARGOOFFLOADED CARGOREFRESHED CARGOREWARDSCOLLECTED TRADEFLEETLEAVESSENDER TRADEFLEETARRIVESSENDER "
             "TRADEFLEETLEAVESRECEIVER TRADEFLEETARRIVESRECEIVER",
    "alliance": "ALLIANCECREATED ALLIANCEJOINED NEWMEMBERJOINED ALLIANCEDISBANDED QUITALLIANCE EXCLUDED ALLYKICKED "
                "PROMOTED HELPSENT HELPRECEIVED HELPALLSENT HELPALLRECEIVED INVITATIONSENT ALLIANCEMEMBERLEFT",
    "events": "EVENTBEGUN EVENTENDINGSOON EVENTPRIZE EVENTLEADERBOARDPRIZE",
    "reward": "ACHIEVEMENTCOMPLETE REWARDCOLLECTED GIFTCLAIMED",
    "flame": "FLAMEREWARDCOLLECTED ETERNALFLAMEWEAK ETERNALFLAMESOONDEAD",
    "vortex": "TIMEDGIFTREWARDCOLLECTED TIMEDGIFTINWAITING",
}

PUSH_OPTIONS = {
    "CITY": ("CONSTRUCTION", "RESEARCH", "TRAINING", "GIFTS"),
    "WAR": ("ATTACKS", "SCOUTS", "FLEETS"),
    "SOCIAL": ("RALLIES", "MAIL", "EVENTS"),
}


def stat(code, category, text, picture, percentage=False):
    return {"id": code, "category": category, "subcategory": "", "visible_to": "ALL", "lirra_key": text,
            "icon_key": picture, "format": "PERCENT" if percentage else "NUMBER"}


def stats():
    # Item and quest texts localise a boost category or a tree by its id, so that is also its text key.
    rows = [stat(code, "BUILDING", f"STAT_{code}", modifiers.icon_of(like), code == "MARKETTAX")
            for code, like in ATTRIBUTES.items()]
    rows += [stat(code, "BUILDING", code, modifiers.icon_of(like)) for code, like in FIGURES.items()]
    rows += [stat(code, "RESEARCH", code, modifiers.icon_of(like)) for code, like in TREES.items()]
    rows += [stat(code, "BOOST", code, modifiers.icon_of(code), True) for code in items.BOOSTS]
    rows += [stat(code, "BOOST", code, icon(items.ICON_FOLDER, name)) for code, name in items.PROTECTION_ICONS.items()]
    return {row["id"]: row for row in rows}


def shortcuts():
    return {code: {
        "LirraKey": f"SHORTCUT_{code}",
        "IconKey": icon("Features", picture),
        "DefaultDisplayed": bool(slot),
        "DefaultPosition": slot,
        "AllowedOnRightSide": True,
        "AllowedOnTopSide": True,
        "AwailableFromStart": True,
        "ResearchRequired": "",
    } for code, (picture, slot) in SHORTCUTS.items()}


def banners():
    return {code: {"icon_key": icon("Features", picture), "title": f"BANNER_{code}", "content": f"BANNER_{code}_TEXT"}
            for picture, codes in BANNERS.items() for code in codes.split()}


def push_notifications():
    return {f"PN_{option}": {"id": f"PN_{option}", "custom_export": {"panel_sub_category": option}}
            for options in PUSH_OPTIONS.values() for option in options}


def push_options():
    return {
        "panel_category_data": {category: f"PUSH_CATEGORY_{category}" for category in PUSH_OPTIONS},
        "panel_subcategory_data": {option: {"loc_key": f"PUSH_{option}", "category_id": category}
                                   for category, options in PUSH_OPTIONS.items() for option in options},
    }
