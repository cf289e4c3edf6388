"""The templates of the buildings, and the table that says which one shows which level."""

import math
from itertools import product

import parts
from City import layout
from City.catalog import DEFAULT_CODE, KINDS, LEVELS_OF_A_TIER
from City.iso import between, spread
from City.outskirts import WALL_SECTION
from nodes import MARKINGS, ON_THE_GROUND, SLOW_STEP, TO_CAMERA
from nodes import animated, collider, held, in_picture, keys, machine, over_picture, part, sizes
from nodes import sprite, upright, world

ANY_LEVEL = 999
BUSY = "Built/Look/Busy"

# The cargo ship's booleans, and the node that each one shows.
CARGO = {
    "HasRegularChest": "Chest",
    "RegularCraneIsActive": "Porter",
    "RegularChestIsReadyToCollect": "Ready",
    "HasAllianceChest": "AllianceChest",
    "AllianceCraneIsActive": "AlliancePorter",
    "AllianceChestIsReadyToCollect": "AllianceReady",
}


def masonry(path, **fields):
    """A picture that takes part in the building's highlight and dissolve."""
    return {**upright(path, **fields), "CustomRenderer": {}}


def locked_look(kind):
    padlock = {"position": in_picture(0, -3), "scale": [0.8, 0.8], **sprite("Details/padlock")}
    return {
        "active": False,
        **masonry(kind.path(0), material="City/Materials/Locked"),
        "children": {"Padlock": padlock},
    }


def building(library, kind, tier):
    marks = kind.sketch(tier).marks
    moving = parts.of_marks([mark for mark in marks if not mark.busy_only])
    moving["Busy"] = {"active": False, "children": parts.of_marks([mark for mark in marks if mark.busy_only])}
    states = {name: {"tracks": {f"{BUSY}:active": held(busy)}} for name, busy in {"Idle": False, **kind.states}.items()}
    if "Intro" in states:
        states["Intro"] |= {"length": 0.3, "next": "Loop"}
    node = {
        "BuildingVisual": {"indicatorOffset": 1},
        **collider(*kind.volume),
        **library.machine(kind.name, machine(states)),
        "children": {"Built": {"children": {"Look": {**masonry(kind.path(tier)), "children": moving}}}},
    }
    if kind.starts_locked:
        node["children"]["Locked"] = locked_look(kind)
        node["BuildingVisual"] |= {"lockedLook": "Locked", "builtLook": "Built"}
    return node


def _built(node):
    return node["children"]["Built"]


def add_ramparts(_library, node, tier):
    """The wall's slot is its sea gate; the rest of it runs round the town from there."""
    pieces = [("tower", place) for place in layout.WALL_TOWERS] + [("gate", layout.LAND_GATE)]
    for start, end in layout.WALL_RUNS:
        length = math.dist(start, end)
        inset = WALL_SECTION / 2 / length
        shares = spread(inset, 1 - inset, math.ceil(length / WALL_SECTION))
        pieces += [("right" if start[0] == end[0] else "left", between(start, end, share)) for share in shares]
    for index, (name, (x, y)) in enumerate(pieces):
        piece = {"position": world(x - layout.WALL, y - layout.GATE), **masonry(f"Walls/{name}_{tier + 1}")}
        piece["SpriteRenderer"]["depthBias"] = 3 if name == "tower" else 0
        _built(node)["children"][f"{name}{index}"] = piece


def set_afloat(library, node):
    _built(node).update(
        library.loop(
            "Afloat", {"position": keys(3.6, *(world(0, 0, z) for z in (0, 0.45, 0)), ease="InOut")}, step=SLOW_STEP
        )
    )


def cargo_machine():
    """A state for every combination of the booleans, since the six are independent."""

    def name_of(flags):
        return "+".join(shown for shown, flag in zip(CARGO.values(), flags) if flag) or "Idle"

    states = {}
    for flags in product((False, True), repeat=len(CARGO)):
        changes = {
            "!" * flag + parameter: name_of((*flags[:index], not flag, *flags[index + 1 :]))
            for index, (parameter, flag) in enumerate(zip(CARGO, flags))
        }
        tracks = {f"Cargo/{shown}:active": held(flag) for shown, flag in zip(CARGO.values(), flags)}
        states[name_of(flags)] = {"tracks": tracks, "when": changes}
    arrivals = {"JustReceivedRegularChest": "Chest", "JustReceivedAllianceChest": "AllianceChest"}
    for trigger, chest in arrivals.items():
        tracks = {f"Cargo/{chest}:active": held(True), f"Cargo/{chest}:scale": sizes(0.4, 0.1, 1, ease="Back")}
        states[trigger] = {"tracks": tracks, "next": chest}
    return {"states": states, "on": {trigger: trigger for trigger in arrivals}}


def add_cargo(library, node, _tier):
    set_afloat(library, node)
    node.update(library.machine("cargo_ship", cargo_machine()))
    cargo = {}
    for prefix, picture, y in (("", "cargo_chest", 12), ("Alliance", "alliance_chest", 3)):
        chest, quay = sprite(f"Scenery/{picture}"), over_picture(-11, y / 2 + 4, -layout.SEA_LEVEL, y / 100)
        cargo[f"{prefix}Chest"] = {"position": over_picture(0.5, y / 2 + 1, 3.4, 0.2 + y / 100), **chest}
        cargo[f"{prefix}Porter"] = part("porter", over_picture(-15, y + 3, -layout.SEA_LEVEL, 0.2))
        cargo[f"{prefix}Ready"] = {
            "position": quay,
            **chest,
            "children": {"Shine": part("sparkles", in_picture(0, -2, 1.3), 0.7)},
        }
    node["children"]["Cargo"] = {
        "rotation": TO_CAMERA,
        "children": {name: {**shown, "active": False} for name, shown in cargo.items()},
    }


def add_gifts(library, node, _tier):
    set_afloat(library, node)
    node["GiftShipVisual"] = {}


def add_patients(library, node, _tier):
    """The healer waits on anyone who is inside; the signs of healing rise only while it goes on."""
    states = {
        name: {
            "tracks": {
                f"{BUSY}:active": held(name in ("TroopsInside", "TroopsAreHealing")),
                f"{BUSY}/healing1:active": held(name == "TroopsAreHealing"),
            }
        }
        for name in ("Idle", "TroopsAreHealing", "TroopsInside", "HospitalEmpty")
    }
    node.update(library.machine("hospital", machine(states)))


def add_sign(_library, node, _tier):
    node["GameEventBuildingVisual"] = {"AnimationPrefab": "@City/EventSign"}


def add_flame(library, node, _tier):
    """The fire answers the flame's strength; the embers beside it count the streak of refuels."""
    look = _built(node)["children"]["Look"]["children"]
    look["fire"] = look.pop("fire0")

    def burning(*size):
        return {"tracks": {"Built/Look/fire:active": held(True), "Built/Look/fire:scale": sizes(0.6, *size, ease="Back")}}

    out = {"tracks": {"Built/Look/fire:active": held(False)}}
    states = {
        "Idle": {},
        "Fire Off": out,
        "Fire Small": burning(1, 1),
        "Fire Large": burning(1, 2),
        "Fire Large Instant": burning(2, 2),
    }
    node.update(library.machine("lighthouse", machine(states)))
    node["FlameVisual"] = node.pop("BuildingVisual") | {"streakAnimator": "Streak"}

    def embers(*size, then=None):
        tracks = {"Embers:active": held(max(size) > 0.01), "Embers:scale": sizes(0.5, *size, ease="Out")}
        return {"tracks": tracks, **({"next": then} if then else {})}

    streak = {"Idle": embers(0.01, 0.01)}
    for count in range(1, 8):
        shown = 0.4 + 0.15 * count
        streak[f"Fire {count}_intro"] = embers(0.01, shown, then=f"Fire {count}_loop")
        streak[f"Fire {count}_loop"] = embers(shown, shown)
        streak[f"Fire {count}_outro"] = embers(shown, 0.01)
    node["children"]["Streak"] = {
        "position": world(0, 0, 24),
        **library.machine("FlameStreak", machine(streak)),
        "children": {"Embers": {"active": False, "children": {"Shine": part("sparkles", (0, 0, 0), 1.2)}}},
    }


def add_eddies(library, node, _tier):
    def state(water, chest, then=None):
        tracks = {"Water:scale": sizes(0.5, *water, ease="Out"), "Chest:active": held(max(chest) > 0)}
        tracks["Chest:scale"] = sizes(0.5, *(max(size, 0.01) for size in chest), ease="Out")
        return {"tracks": tracks, **({"next": then} if then else {})}

    states = {
        "Idle": state((1, 1), (0, 0)),
        "vortexIntro": state((0.01, 1), (0, 0), "vortexLoop"),
        "vortexLoop": state((1, 1), (0, 0)),
        "vortexOutro": state((1, 0.01), (0, 0)),
        "chestShowIntro": state((1, 1), (0, 1), "chestShowLoop"),
        "chestShowLoop": state((1, 1), (1, 1)),
        "chestClaim": {"tracks": {"Chest:scale": sizes(0.4, 1, 1.3, 0.01)}},
    }
    wheel = sprite("Details/eddy", order=MARKINGS)
    water = {"rotation": ON_THE_GROUND, **animated("Turning", 3), "children": {"Wheel": wheel}}
    chest = {
        "active": False,
        **upright("Scenery/cargo_chest"),
        "children": {"Shine": part("sparkles", in_picture(0, -2), 0.6)},
    }
    node["TimedGiftVisual"] = node.pop("BuildingVisual") | {"firstVortex": "firstVortex", "secondVortex": "secondVortex"}
    for name, place in (("firstVortex", (-3, 9)), ("secondVortex", (9, -2))):
        # Taller than the whirlpool's own, so that a tap on a chest reaches its spot.
        eddy = {"position": world(*place), **collider(8, 8, 5), **library.machine("Vortex", machine(states))}
        node["children"][name] = {**eddy, "children": {"Water": water, "Chest": chest}}


EXTRAS = {
    "BLDHOSPITAL": add_patients,
    "BLDWALL": add_ramparts,
    "BLDBLACKMARKETSHIP": add_cargo,
    "BLDGIFTSHIP": add_gifts,
    "BLDEVENTSBUILDING": add_sign,
    "BLDLIGHTHOUSE": add_flame,
    "BLDHOURLYGIFT": add_eddies,
}


def level_ranges(kind):
    limits = [LEVELS_OF_A_TIER * tier for tier in range(1, kind.tiers)] + [ANY_LEVEL]
    return [{"maxLevel": limit, "prefabPath": kind.path(tier)} for tier, limit in enumerate(limits)]


def add(library):
    for kind in KINDS:
        for tier in range(kind.tiers):
            node = building(library, kind, tier)
            if kind.code in EXTRAS:
                EXTRAS[kind.code](library, node, tier)
            library.template(kind.path(tier), node)
    ranges = {kind.code: level_ranges(kind) for kind in KINDS}
    ranges["BLDDEFAULT"] = ranges[DEFAULT_CODE]
    table = [{"serverName": code, "preafabData": levels} for code, levels in ranges.items()]
    library.template("City/CityVisualData", {"CityVisualData": {"buildingsVisualData": table}})
