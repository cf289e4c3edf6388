"""What plays over a slot while something is built or pulled down."""

import math

from nodes import MARKINGS, ON_THE_GROUND, TO_CAMERA, delayed, held, in_picture, keys, machine, part, sizes, sprite

IN_FRONT = 9  # of the building on the same slot
CLOUD_PUFFS = 9


def flash(node, color, start, length, *growth):
    """Tracks that show a picture for a moment."""
    fade = [[0, color + "00"], [start, color + "00"], [start + 0.08, color], [start + length, color + "00", "In"]]
    return {f"{node}:SpriteRenderer.color": fade, f"{node}:scale": delayed(start, sizes(length, *growth, ease="Out"))}


def hidden(picture, **fields):
    return sprite(f"Details/{picture}", color="#ffffff00", **fields)


def cloud(picture):
    return {"children": {str(index): hidden(picture) for index in range(CLOUD_PUFFS)}}


def burst(node, color, start, length, size):
    """Tracks that throw the pictures of a `cloud` outwards."""
    tracks = {}
    for index in range(CLOUD_PUFFS):
        turn, near = math.tau * index / CLOUD_PUFFS, 3 + index * 0.01
        way = (
            in_picture(reach * math.cos(turn), reach * 0.6 * math.sin(turn) - 4, near) for reach in (3, 11 + index % 3)
        )
        tracks[f"{node}/{index}:position"] = delayed(start, keys(length, *way, ease="Out"))
        tracks |= flash(f"{node}/{index}", color, start, length, *size)
    return tracks


def stage(children):
    """A plane before the building, and a ring on the ground."""
    front = {"position": in_picture(0, 0, IN_FRONT), "children": children}
    ring = {"rotation": ON_THE_GROUND, **hidden("ring", order=MARKINGS + 1)}
    return {"Ring": ring, "View": {"rotation": TO_CAMERA, "children": {"Front": front}}}


def construction(library, name, color):
    site, finale = "View/Front/Site", "View/Front/Finale"
    fade = "BuildingAnimationController.buildingFade"

    def working(growth):
        return {
            "tracks": {
                f"{site}:active": held(True),
                f"{site}:scale": growth,
                f"{finale}:active": held(False),
                fade: held(1),
            }
        }

    def ending(site_shown):
        tracks = {
            f"{site}:active": [[0, site_shown], [0.5, False]],
            f"{finale}:active": held(True),
            fade: keys(1.1, 1, 0, 1),
        }
        tracks |= burst(f"{finale}/Dust", "#fff6e2", 0.15, 0.9, (1, 2.2)) | burst(
            f"{finale}/Stars", color, 0.55, 0.8, (1.6, 0.6)
        )
        tracks |= flash(f"{finale}/Glow", color, 0.3, 0.9, 2, 4.5) | flash("Ring", color, 0.5, 0.8, 2, 5.5)
        return {"tracks": tracks, "events": [[0.55, "OnAnimationHalfEnd"], [1.4, "OnAnimationEnd"]]}

    states = {
        "Idle": {
            "tracks": {
                f"{site}:active": held(False),
                f"{finale}:active": held(False),
                "Ring:SpriteRenderer.color": held("#ffffff00"),
            }
        },
        "StartConstruction": {**working(keys(0.35, [1, 0.2], [1, 1], ease="Back")), "next": "ContinueConstruction"},
        "ContinueConstruction": working(held([1, 1])),
        "EndConstruction": ending(True),
        "InstantConstruction": ending(False),
    }
    crew = {
        "Mason": part("worker", in_picture(-8, -0.6)),
        "Carpenter": part("worker", in_picture(4, -2)),
        "Dust": part("dust"),
    }
    glow = {"position": in_picture(0, -5, 2), **hidden("glow")}
    children = {
        "Site": {"active": False, **sprite("Scenery/scaffold"), "children": crew},
        "Finale": {"active": False, "children": {"Glow": glow, "Dust": cloud("puff"), "Stars": cloud("star")}},
    }
    node = {"BuildingAnimationController": {}, **library.machine(name, machine(states)), "children": stage(children)}
    library.template(f"Buildings/Animations/{name}", node)


def demolition(library):
    flicker = keys(0.5, "#ffffff00", "#ffffff", "#ffffff40", "#ffffff", "#ffffff", "#ffffff00")
    tracks = {"View/Front/Bolt:SpriteRenderer.color": flicker} | flash("View/Front/Glow", "#d6f1ff", 0.1, 0.6, 2, 5)
    tracks |= burst("View/Front/Dust", "#d9cbb4", 0.2, 1.2, (1.6, 2.6)) | flash("Ring", "#d6f1ff", 0.25, 0.7, 1, 6)
    strike = {"tracks": tracks, "events": [[0.35, "OnAnimationLightnignPeak"], [1.45, "OnAnimationEnd"]]}
    children = {
        "Bolt": hidden("bolt"),
        "Glow": {"position": in_picture(0, -4), **hidden("glow")},
        "Dust": cloud("puff"),
    }
    node = {"DestroyBuildingAnimationController": {}, "DestroyBuildingAnimationEvents": {}, "children": stage(children)}
    library.template(
        "Buildings/buildingsFX/destroyBuildingFX", node | library.machine("Demolition", {"states": {"Strike": strike}})
    )


def add(library):
    construction(library, "Building_Upgrade_FX", "#ffd95a")
    construction(library, "Building_Upgrade_FX_Blue", "#8fe0ff")
    demolition(library)
