"""The template "City/City", from the layout."""

import math

import parts
from City import layout
from City.iso import sketch_of, spread, unproject
from City.scenery import SCENERY
from nodes import ISLAND, MARKINGS, SEA, SKY, TO_CAMERA, animated, collider, keys, upright, world

VISIBLE = "CityContainer/Port"
SEA_SIDE = 2400  # beyond the farthest that the view can be dragged
DUEL_GAP = 4.5  # from the middle of a battle slot to either fighter, on the screen


def slots():
    places = [("PRESET", place) for place in layout.PRESET_SLOTS]
    places += [("URBAN", place) for place in layout.URBAN_SLOTS] + [("RURAL", place) for place in layout.RURAL_SLOTS]
    nodes = {}
    for index, (kind, place) in enumerate(places):
        node = {"position": world(*place), "Slot": {"slotIndex": index, "buildingType": kind}, **collider(20, 20, 1)}
        if kind != "PRESET":
            node["children"] = {"Plot": upright(f"Scenery/{kind.lower()}_plot", order=MARKINGS)}
        nodes[f"Slot{index}"] = node
    return nodes


def battle_slots():
    sides = {
        "Player": {"position": world(*unproject(-DUEL_GAP, 0))},
        "Raider": {"position": world(*unproject(DUEL_GAP, 0))},
    }
    return {
        f"Battle{index}": {
            "position": world(*place),
            "BattleSlot": {"slot_id": index, "player": "Player", "npc": "Raider"},
            **collider(15, 15, 4),
            "children": sides,
        }
        for index, place in enumerate(layout.BATTLE_SLOTS)
    }


def scenery():
    marks = {name: sketch_of(draw).marks for name, draw in SCENERY.items()}
    things = [(name, place, 1) for name, *place in layout.SCENERY]
    things += [(name, (x, y), round(size, 2)) for name, x, y, size in layout.groves()]
    return [
        {
            "name": name,
            "position": world(*place),
            "scale": [size, size],
            **upright(f"Scenery/{name}"),
            "children": parts.of_marks(marks[name]),
        }
        for name, place, size in things
    ]


def routes():
    def route(points):
        joins = [
            {
                "path": f"/{VISIBLE}/Routes/Route{number}",
                "startingPoint": f"/{VISIBLE}/Routes/Route{number}/{other.index(points[-1])}",
            }
            for number, other in enumerate(layout.ROUTES)
            if points[-1] in other[:-1]
        ]
        children = {str(index): {"position": world(*point)} for index, point in enumerate(points)}
        return {"CharacterPath": {"points": list(children), "nextPaths": joins}, "children": children}

    children = {f"Route{number}": route(points) for number, points in enumerate(layout.ROUTES)}
    return {"CharactersPathController": {"startPaths": list(children)}, "children": children}


def traffic(library):
    """Boats that pass the island, and gulls over the harbour."""
    children, tracks, period = {}, {}, 240
    for index, (start, end) in enumerate(layout.SEA_LANES):
        children[f"Boat{index}"] = upright("Scenery/sailing_boat", flipX=start[1] == end[1])
        way = [world(*point, layout.SEA_LEVEL) for point in (start, end)]
        tracks[f"Boat{index}:position"] = parts.restarted(way, period, 0.38)
    library.loop("Flapping", {"scale": keys(0.7, [1, 1], [1, -0.5], [1, 1], ease="InOut")})
    for index, (x, y, radius, laps) in enumerate(layout.GULLS):
        children[f"Gull{index}"] = {**upright("Details/gull", order=SKY), **animated("Flapping", 1 + index * 0.09)}
        turns = spread(index, index + math.tau * laps, 20 * abs(laps) + 1)
        tracks[f"Gull{index}:position"] = keys(
            period, *(world(x + radius * math.cos(t), y + radius * math.sin(t), 22) for t in turns)
        )
    return {**library.loop("Traffic", tracks), "children": children}


def add(library):
    plots, battles = slots(), battle_slots()
    port = {
        "Camera": {"template": "City/CityCamera", "position": world(*layout.VIEW_MIDDLE)},
        "Sea": {
            "scale": [SEA_SIDE, 1, SEA_SIDE],
            "MeshRenderer": {"mesh": "Ground", "material": "City/Materials/Sea", "order": SEA},
        },
        "Island": {"rotation": TO_CAMERA, "SpriteRenderer": {"sprite": "CityGround/Island", "order": ISLAND}},
        "Scenery": {"children": scenery()},
        "Slots": {"children": plots},
        "Battles": {"children": battles},
        "Routes": routes(),
        "Traffic": traffic(library),
    }
    controller = {
        "visualData": "@City/CityVisualData",
        "slotIndicatorPrefab": "@City/LevelBadge",
        "destroyIconPrefab": "@City/DemolitionIcon",
        "slots": [f"{VISIBLE}/Slots/{name}" for name in plots],
        "npcSlots": [f"{VISIBLE}/Battles/{name}" for name in battles],
    }
    container = {"children": {"Port": {"children": port}}}
    library.template("City/City", {"CityController": controller, "children": {"CityContainer": container}})
