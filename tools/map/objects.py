"""The templates of what stands, sails and flashes on the sea map."""

from effects import flash, hidden
from Map import ships, sites
from nodes import ON_THE_GROUND, TO_CAMERA, held, in_picture, keys, machine, part

TILE_MIDDLE = [-12.5, 0, 12.5]  # from the tile's visual pivot
OCEAN_SIDE = 12913

# Drawing orders. The islands have -40 and the routes those just above; whatever stands up has 0.
SEA, MARKINGS, REEFS, SHIELDS, CLOUDS, PLATES, BADGES, TEXTS, MARKERS = -50, -10, -5, 5, 10, 20, 21, 22, 30


def picture(path, material="Livery", **fields):
    dressed = {"material": f"Map/Materials/{material}"} if material else {}
    return {"SpriteRenderer": {"sprite": f"Map/{path}", **dressed, **fields}}


def quad(material, mesh="Quad", **fields):
    return {"MeshRenderer": {"mesh": mesh, "material": f"Map/Materials/{material}", **fields}}


def tappable(node):
    """A picture whose own box takes taps for the tile of its element."""
    return {**node, "BoxCollider": {}}


def facing(children, position=TILE_MIDDLE):
    return {"position": position, "rotation": TO_CAMERA, "children": children}


def on_tile(behaviour, fields, children, position=TILE_MIDDLE):
    """A root whose child "View" faces the camera."""
    return {behaviour: fields, "children": {"View": facing(children, position)}}


def screen_sized(share, children, position=(0, 0, 0)):
    return {"position": position, "ScreenSized": {"share": share}, "children": children}


def screen_badge(share, children, position=(0, 0, 0)):
    """One that gives way to the ports' names, and the ships' names to it."""
    return {**screen_sized(share, children, position), "MapBadge": {}}


def text(size=1):
    font = "Fonts/NotoSans-SemiCondensedBold"
    return {"WorldText": {"font": font, "size": size, "shadowColor": "#06182cd0", "order": TEXTS}}


def badge(color):
    """The children of a level's badge, about two units high."""

    def layer(name, **fields):
        return {"SpriteRenderer": {"sprite": f"City/Details/badge_{name}", "size": [2, 2], "order": BADGES, **fields}}

    return {"Face": layer("face", color=color), "Rim": layer("rim", depthBias=0.01), "Level": text(1.05)}


def marker(behaviour, material, share, position=TILE_MIDDLE):
    """The quad is the picture, lifted by its material's "_OffsetY"."""
    sized = screen_sized(share, {"Pin": {"MarkerLift": {}, **quad(material, order=MARKERS)}})
    return on_tile(behaviour, {"meshRenderer": "View/Size/Pin"}, {"Size": sized}, position)


def add_ports(library):
    port = {"Port": tappable(picture("Ports/port_0")), "Shield": {"position": in_picture(0, 0, 1), **picture("Details/shield", "Shield", order=SHIELDS)}}
    fields = {"villageRenderer": "View/Port", "shieldFX": "View/Shield"}
    library.template("Map/Village/Port", on_tile("VillageMapObject", fields, port))

    label = {
        "Plate": {"MeshRenderer": {"mesh": "Quad", "color": "#0d2440c8", "order": PLATES}},
        "Name": text(),
        "Badge": {"children": {name: {**node, "position": [-0.72, 0, 0]} for name, node in badge("#2f6fc0").items()}},
    }
    fields = {"villageName": "Name", "background": "Plate", "baseLevel": "Badge/Level"}
    sized = {"Size": screen_sized(0.036, label, in_picture(0, 13))}
    paths = {name: f"View/Size/{path}" for name, path in fields.items()}
    library.template("Map/Village/Label", on_tile("KingdomVillageHUD", paths, sized))
    library.template("Map/Village/Bookmark", marker("KingdomVillageBookmark", "PortMarker", 0.085))

    flame = {"Size": screen_sized(0.014, {"Fire": part("fire", (2.4, 0, 0))})}
    library.template("Map/Village/DefeatMarker", on_tile("VisualObject", {}, flame))
    library.template("Map/Village/Victory", on_tile("VisualObject", {}, {"Stars": part("sparkles", in_picture(0, -10, 2), 2)}))
    ruin = {f"Fire{u}": part("fire", in_picture(u, v, 2), 1.7) for u, v in ((-7, -3), (1, -10), (7, -2))}
    ruin["Smoke"] = part("gloom", in_picture(0, -12, 2), 1.6)
    library.template("Map/Village/Defeat", on_tile("VisualObject", {}, ruin))


def add_marches(library):
    line = {"MarchLineObject": {"meshRenderer": "Strip", "width": 30}, "children": {"Strip": quad("Route")}}
    library.template("Map/March/Line", line)
    name = {"Size": screen_sized(0.03, {"Name": text()}, in_picture(0, 9))}
    library.template("Map/March/Label", on_tile("KingdomMarchHUD", {"villageName": "View/Size/Name"}, name, [0, 0, 0]))
    flag = {"Size": screen_badge(0.032, {"Flag": picture("Details/flag", None, size=[0, 2.4], order=BADGES)}, in_picture(0, 9))}
    library.template("Map/Encampment/Flag", on_tile("KingdomEncampHUD", {"uiFlag": "View/Size/Flag"}, flag, [0, 0, 0]))
    library.template("Map/March/Bookmark", marker("KingdomBookmark", "FleetMarker", 0.07, [0, 0, 0]))
    library.template("Map/Bookmark", marker("BookmarkVisualObject", "SeaMarker", 0.08))
    for kind, ship in ships.SHIPS.items():
        headings = [f"Map/Ships/{kind}_{heading}" for heading in range(ships.HEADINGS)]
        node = {
            "ShipObject": {"meshRenderer": "Picture", "headings": headings},
            "BoxCollider": {"center": [0, 6, 0], "size": [ship.beam * 2, 12, ship.length]},
            "children": {"Picture": picture(f"Ships/{kind}_0", "Ship", faceCamera=True)},
        }
        library.template(f"Map/Ships/{kind}", node)


def duel(library):
    def outcome(loser):
        fall = keys(1.2, [1.2] * 3, [0.01] * 3, ease="In")
        return {"tracks": {f"{loser}:scale": fall} | flash("View/Flash", "#ffe9a8", 0, 1, 2, 5), "events": [[4, "OnAnimationEnded"]]}

    fight = {"tracks": {"Raider:scale": held([1.2] * 3), "Hero:scale": keys(0.4, [0.01] * 3, [1.2] * 3, ease="Back")}}
    states = {"Fight": fight, "_NPC_WIN_": outcome("Hero"), "_NPC_LOSS_": outcome("Raider")}
    children = {
        "Raider": {"position": [-15, 2, 18]},
        "Hero": {"position": [-7, 2, 9]},
        "View": facing({"Flash": {"position": in_picture(0, -8, 6), **hidden("glow")}}),
    }
    return {"NPCMapAnimation": {}, **library.machine("Duel", machine(states, "Fight")), "children": children}


def add_raiders(library):
    lock = {"position": in_picture(9, 3, 4), "scale": [5, 5], **quad("Lock", order=PLATES - 1)}
    fields = {"objectDummy": "Anchor", "meshRenderer": "View/Lock"}
    raider = on_tile("NPCMapObject", fields, {"Reef": tappable(picture("Details/reef", None, order=REEFS)), "Lock": lock})
    raider["children"]["Anchor"] = {"position": [-11.5, 1.6, 13.5], "scale": [1.3] * 3}
    library.template("Map/NPC/Raider", raider)

    padlock = {"SpriteRenderer": {"sprite": "City/Details/padlock", "size": [0, 1.5], "order": BADGES}}
    label = badge("#c23b32") | {"Lock": {"position": [-1.3, 0, 0], **padlock}}
    fields = {"lockIcon": "View/Size/Lock", "baseLevel": "View/Size/Level"}
    library.template("Map/NPC/Label", on_tile("KingdomNPCHUD", fields, {"Size": screen_badge(0.032, label, in_picture(0, 8))}))
    library.template("Map/NPC/Duel", duel(library))


def add_spots(library):
    names = {"objectRenderer": "Spot", "flagRenderer": "Flag", "MonumentRenderer": "Monument", "fx": "Sparkles"}
    fields = {name: f"View/{path}" for name, path in (names | {"baseLevel": "Badge/Level"}).items()}
    for resource in sites.SPOTS:
        children = {
            "Spot": tappable(picture(f"Spots/{resource}", "Spot")),
            "Flag": {"position": in_picture(7, -1, 0.2), **picture("Details/flag", "Spot")},
            "Monument": {"position": in_picture(-1, 2, 0.4), "SpriteRenderer": {}},
            "Sparkles": part("sparkles", in_picture(0, -8, 0.6), 1.4),
            "Badge": screen_badge(0.032, badge("#4f9440"), in_picture(0, 9)),
        }
        library.template(f"Map/Spots/{resource}", on_tile("GatherMapObject", fields, children))
    library.template("Map/Spots/Bookmark", marker("KingdomBookmark", "SpotMarker", 0.07))


def teleport(library):
    tracks = flash("View/Beam", "#d6f6ff", 0, 1.1, 6, 1) | flash("Ring", "#ffffff", 0.1, 1.1, 1, 7)
    tracks["View/Beam:scale"] = keys(1.1, [5, 6], [1, 8], ease="Out")
    landing = {"tracks": tracks, "events": [[1.3, "OnTeleportAnimationFinished"]]}
    children = {
        "View": facing({"Beam": {"position": in_picture(0, -20), **hidden("glow", order=CLOUDS)}}, [0, 0, 0]),
        "Ring": {"rotation": ON_THE_GROUND, **hidden("ring", order=MARKINGS)},
    }
    return {"TeleportFX": {}, **library.machine("Teleport", {"states": {"Landing": landing}}), "children": children}


def add(library):
    for subject in (add_ports, add_marches, add_raiders, add_spots):
        subject(library)
    library.template("Map/teleportFX", teleport(library))
    frame = {"Frame": picture("Details/selection", None, order=MARKINGS)}
    library.template("Map/TileSelection", {"active": False, **on_tile("TileHighlight", {}, frame)})
    water = {"scale": [OCEAN_SIDE, 1, OCEAN_SIDE], **quad("Ocean", "Ground", order=SEA)}
    library.template("Map/Ocean", {"KingdomVisualRenderer": {"meshRenderer": "."}, **water})
