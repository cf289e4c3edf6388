"""The heroes' puppets, and the wrapper in which one appears and vanishes on a battle slot."""

from Character.puppet import parts
from effects import flash, hidden
from nodes import MARKINGS, ON_THE_GROUND, SLOW_STEP, TO_CAMERA, held, in_picture, keys, looping, machine, part, tilts
from UI.hero_figures import FIGURES

VARIANTS = ("LOD0", "LOD1", "LOD2", "LOD3")
BODY = "Figure/Body"
LEFT, RIGHT = 1, -1  # a hero is drawn with the weapon on the left
SHADE, LIGHT = "#7a35c0", "#ffd95a"


def pose(facing, position=None, lean=None, breath=None, weapon=None, shield=None, step=None):
    """Every state sets every joint, so that none keeps what an earlier state left."""
    rest = held([0, 0, 0])
    tracks = {
        f"{BODY}:position": position or rest,
        f"{BODY}:rotation": lean or rest,
        f"{BODY}:scale": breath or held([1, 1]),
        f"{BODY}/Weapon:rotation": weapon or rest,
        f"{BODY}/Shield:rotation": shield or rest,
    }
    return looping(tracks | ({"Figure:scale": held([facing, 1])} if facing else {}), step)


def attack(facing, *beats):
    """`beats` say how far into the lunge the hero is: -1 wound up, 1 striking."""
    return pose(
        facing,
        position=keys(1.2, *([-2.2 * beat, 0, 0] for beat in beats), ease="InOut"),
        lean=tilts(1.2, *(9 * beat for beat in beats)),
        weapon=tilts(1.2, *(15 + 55 * beat for beat in beats)),
        shield=tilts(1.2, *(-20 * beat for beat in beats)),
    )


def puppet_states():
    breathing = pose(
        LEFT,
        breath=keys(2.4, [1, 1], [1.01, 1.03], [1, 1], ease="InOut"),
        weapon=tilts(2.4, 0, 5, 0),
        step=SLOW_STEP,
    )
    jump = keys(0.6, [0, 0, 0], [0, 1.8, 0], [0, 0, 0], ease="InOut")
    return {
        "idle": breathing,
        "npcAttack": attack(LEFT, 0, -0.3, 0, -0.5, 1, 0.3, 0),
        "playerAttack": attack(RIGHT, 0, -0.5, 1, 0.3, 0, -0.3, 0),
        "playerWin": pose(None, position=jump, weapon=tilts(0.6, 10, 30, 10)),
    }


def puppet(name, hero, animator):
    body, *limbs = (
        {"position": [*piece.joint, -0.02], "SpriteRenderer": {"sprite": f"Character/{name}_{piece.name}"}}
        for piece in parts(hero)
    )
    body["children"] = dict(zip(("Weapon", "Shield"), limbs))
    return {**animator, "children": {"Figure": {"rotation": TO_CAMERA, "children": {"Body": body}}}}


def screen_figure(name):
    """The figure that the hero screens stand in their frame; they put its "PortraitDummy", the chest, on their mark."""
    return {
        "RectTransform": {"sizeDelta": [280, 400]},
        "Image": {"sprite": f"UI/Sprites/Heroes/{name}_artwork", "preserveAspect": True},
        "children": {"PortraitDummy": {"RectTransform": {"anchoredPosition": [0, 40], "sizeDelta": 0}}},
    }


def wrapper_state(color, size, aura=("90", "90"), length=0.8, event=None, then=None):
    tracks = {
        "Anchor:scale": keys(
            length, *([max(value, 0.01)] * 3 for value in size), ease="Back" if size[0] == 0 else "In"
        ),
        "View/Aura:position": held(in_picture(0, -6, 0.5 if color == SHADE else -0.5)),  # a shade is veiled by it
        "View/Aura:SpriteRenderer.color": keys(length, *(color + alpha for alpha in aura)),
        "Ring:SpriteRenderer.color": keys(length, *(color + ("ff" if value else "00") for value in size)),
        "View/Gloom:active": [[0, color == SHADE], [length, color == SHADE and size[-1] > 0]],
    }
    changes = size[0] != size[-1]
    tracks |= (
        flash("View/Flash", color, 0, length, 1, 3)
        if changes
        else {"View/Flash:SpriteRenderer.color": held("#ffffff00")}
    )
    return {"tracks": tracks} | ({"events": [[length, event]]} if event else {}) | ({"next": then} if then else {})


def summoning(library):
    states = {
        "Idle": wrapper_state(LIGHT, (0, 0), ("00", "00")),
        "npcSummonDark": wrapper_state(SHADE, (0, 1), ("00", "90"), then="npcLoop"),
        "npcLoop": wrapper_state(SHADE, (1, 1)),
        "npcDeathDark": wrapper_state(SHADE, (1, 0), ("90", "00"), event="OnNPCDeath"),
        "playerSummon": wrapper_state(LIGHT, (0, 1), ("00", "90"), event="OnPlayerSummoned"),
        "playerLoop": wrapper_state(LIGHT, (1, 1)),
        "playerWin": wrapper_state(LIGHT, (1, 1, 1, 0), ("90", "ff", "ff", "00"), 1.6, "OnPlayerWin"),
        "playerDeath": wrapper_state(LIGHT, (1, 0), ("90", "00"), event="OnPlayerDeath"),
    }
    view = {
        "Aura": {
            "position": in_picture(0, -6, -0.5),
            "scale": [1.4, 1.8],
            **hidden("glow"),
        },  # the first picture takes the taps
        "Gloom": part("gloom", in_picture(0, 0, -0.3), active=False),
        "Flash": {"position": in_picture(0, -6, 1), **hidden("glow")},
    }
    children = {
        "View": {"rotation": TO_CAMERA, "children": view},
        "Ring": {"rotation": ON_THE_GROUND, "scale": [1.15, 1.15], **hidden("ring", order=MARKINGS + 1)},
        "Anchor": {},
    }
    node = {
        "NPCCityObject": {"objectDummy": "Anchor"},
        **library.machine("Summoning", machine(states)),
        "children": children,
    }
    library.template("Character/CharacterSummonFX", node)


def add(library):
    animator = library.machine("Hero", machine(puppet_states(), first=None))
    for name, figure in FIGURES.items():
        code = name.title()  # the heroes' and captains' codes in the design data
        for variant in VARIANTS:
            library.template(f"Character/CHR_{code}_{variant}", puppet(name, figure, animator))
        library.template(f"Character/CHR_{code}_UI", screen_figure(name))
    summoning(library)
