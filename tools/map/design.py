"""The sea map's scene, and the design assets that say what shows at which zoom."""

import terrain
from Map import islands, ships, sites
from nodes import TO_CAMERA
from objects import CLOUDS

NAME, VISUAL, BOOKMARK, NOCULLING, ICON = 1, 2, 4, 8, 16
NEAREST, DEFAULT_ZOOM, FARTHEST = 60, 170, 3000
# Map/Ocean reads the end of the fourth layer: beyond it the sea draws the land itself.
ZOOM_LAYERS = [(NAME, 0, 360), (VISUAL, 0, 640), (BOOKMARK, 640, 8000), (ICON, 640, 2200), (NOCULLING, 2200, 8000)]
DETAIL_LAYERS = [(1, 0, 220), (2, 220, 360), (4, 360, 500), (8, 500, 8000)]
USER_COLORS = [("#ffd23f", "#f09a1a", "#6b3d05"), ("#6fe07a", "#2a9e52", "#0d4524"), ("#ff6f5c", "#c92f2f", "#5a1016")]
NEUTRAL_COLORS = ("#e4e0d4", "#a8a498", "#45433e")


def reference(path):
    return {"path": f"Map/{path}"}


def textures(*names):
    return [reference(f"Textures/{name}") for name in names]


KINDS_OF_DATA = {
    ("villageVisualData", "VillageVisualData"): {
        "visualZoomMask": VISUAL,
        "hudZoomMask": NAME,
        "bookmarkZoomMask": BOOKMARK | ICON,
        "bookmarkFireZoomMask": ICON,
        "hudPrefab": reference("Village/Label"),
        "bookmarkPrefab": reference("Village/Bookmark"),
        "bookmarkFirePrefab": reference("Village/DefeatMarker"),
        "VillagePrefab": reference("Village/Port"),
        "VillageSprites": [reference(f"Ports/port_{tier}") for tier in range(sites.PORT_TIERS)],
        "bookmarkSprites": textures("port", "target", "leader"),
        "battleFxPrefabs": [{}, reference("Village/Victory"), reference("Village/Defeat")],
    },
    ("bookmarkVisualData", "BookmarkVisualData"): {
        "MarchBookmarkZoomMask": VISUAL | BOOKMARK,
        "BookmarkPrefab": reference("Bookmark"),
        "BookmarkTextures": textures("port", "target", "leader", "source", "destination", "ship"),
    },
    ("shipVisualData", "ShipVisualData"): {"BoatVisual": [reference(f"Ships/{kind}") for kind in ships.SHIPS]},
    ("marchVisualData", "MarchVisualData"): {
        "marchLineZoomMask": VISUAL | BOOKMARK,
        "marchLinePref": reference("March/Line"),
        "marchHudZoomMask": NAME,
        "marchHUDPref": reference("March/Label"),
        "marchBookmarkZoomMask": BOOKMARK,
        "marchBookmarkPref": reference("March/Bookmark"),
        "marchObjectZoomMask": VISUAL,
        "marchTexure": "Map/Textures/march",
        "rallyTexure": "Map/Textures/rally",
    },
    ("gatheringVisualData", "GatherVisualData"): {
        "visualZoomMask": VISUAL,
        "bookmarkZoomMask": BOOKMARK,
        "gatheringBookmarkPrefab": reference("Spots/Bookmark"),
        "gatheringPrefab": {resource: reference(f"Spots/{resource}") for resource in sites.SPOTS},
        "MonumentTexture": {hero: reference(f"Monuments/{hero}") for hero in sites.MONUMENT_COLORS},
    },
    ("encampmentVisualData", "EncampmentVisualData"): {"objectZoomMask": VISUAL, "hudZoomMask": NAME, "hudPrefab": reference("Encampment/Flag")},
    ("npcVisualData", "NPCVisualData"): {
        "npcZoomMask": VISUAL,
        "npcPrefab": reference("NPC/Raider"),
        "npcBattleAnimation": reference("NPC/Duel"),
        "npcHUDZoomMask": NAME,
        "npcHUDPrefab": reference("NPC/Label"),
        "npcLockSprites": {state: reference(f"Textures/{state}") for state in ("Locked", "Unlocked")},
    },
}


def visual_data():
    def layers(rows):
        return [dict(zip(("zoomType", "MIN_ZOOM", "MAX_ZOOM"), row)) for row in rows]

    def island(name):
        return {"indexesFileName": name, "IslandSprite": f"Map/Islands/{name}", "FoamSprite": f"Map/Islands/{name}_foam"}

    return {field: f"@Map/Data/{behaviour}" for field, behaviour in KINDS_OF_DATA} | {
        "zoomDataHighEnd": {"layerZoom": layers(ZOOM_LAYERS), "layersLOD": layers(DETAIL_LAYERS)},
        "zoomDataLowEnd": {"layerZoom": layers(ZOOM_LAYERS), "layersLOD": layers([(2, 0, 220), (8, 220, 8000)])},
        "KingdomWaterPrefab": "@Map/Ocean",
        "foamBaseMaterial": "Map/Materials/Foam",
        "islandsData": [island(kind.name) for kind in islands.KINDS],
    }


def camera():
    settings = {
        "mainCamera": "Main",
        "minCameraZoom": NEAREST,
        "maxCameraZoom": FARTHEST,
        "defaultCameraZoom": DEFAULT_ZOOM,
        "smoothnessZoom": 14,
        "smoothnessZoomRuberBanding": 6,
        "mouseSpeedZoomRatio": 0.2,
        "_moveRubberBandCurve": [[0, 0.5], [0.4, 0.12], [1, 0]],
        "_zoomRubberBandCurve": [[0, 0.25], [1, 0.25]],
    }
    # So far back that the sea at the screen's lower edge is ahead of it at every zoom.
    lens = {"size": DEFAULT_ZOOM, "far": 14000, "background": "#1a87c2", "main": True}
    return {"KingdomCamera": settings, "children": {"Main": {"position": [3674.235, 3000, 3674.235], "rotation": TO_CAMERA, "Camera": lens}}}


def scene():
    def color_set(colors):
        return dict(zip(("MainColor", "SecondaryColor", "Shadow"), colors))

    sky = {"instancesCount": 600, "size": 6400, "minQuadSize": 0.8, "maxQuadSize": 2.2}
    clouds = {
        "CloudRenderer": {"material": "Map/Materials/Clouds", "order": CLOUDS},
        "CloudMeshGenerator": sky | {"sprites": [f"Map/Clouds/cloud_{index}" for index in range(3)]},
    }
    ocean = {"OceanMaterial": "Map/Materials/Ocean", "OceanLevelColor": "#27b4d0", "OceanMidColor": "#1b96c8", "OceanFloorColor": "#1678b8", "PlanarWorldUV_Scale": [0.004, 0.004]}
    container = {"active": False, "WorldViewGlobals": ocean, "children": {"Camera": camera(), "Clouds": clouds}}
    design = {
        "kingdomCamera": "KingdomContainer/Camera",
        "colors": [color_set(colors) for colors in USER_COLORS],
        "neutralColor": color_set(NEUTRAL_COLORS),
    }
    return {"KingdomDesign": design, "children": {"KingdomContainer": container}}


def add(library):
    for (_, behaviour), fields in KINDS_OF_DATA.items():
        library.template(f"Map/Data/{behaviour}", {behaviour: fields})
    library.template("Map/Data/KingdomVisualData", {"KingdomVisualData": visual_data()})
    grid = {"rows": terrain.SIZE, "columns": terrain.SIZE, "cellSize": islands.TILE, "islandsCount": terrain.ISLANDS}
    library.template("Map/MapDesign", {"MapDesign": {"kingdomVisualData": "@Map/Data/KingdomVisualData", **grid}})
    library.template("Map/Kingdom", scene())
