"""The small things that face the camera: townsfolk, flames, flags, effects and signs. Lengths are world units."""

import math
from typing import NamedTuple

from City import pieces as p
from City.iso import SHADOW, blurred, darker, lighter, path_of, spread, sprite
from kit.palette import INK, NAVY
from picture import placed, shaded, tag

FRAMES = 4  # of everything that is animated picture by picture
FINE = 12  # texture pixels to a unit
SKIN, HAIR = "#e8b083", "#4a3024"
FLAG_COLORS = {"red": p.RED, "blue": p.BLUE, "gold": p.GOLD}


def fill(course, color, **attributes):
    return tag("path", d=course, fill=color, **attributes)


def stroke(course, color, width, **attributes):
    rounded = {"stroke_linecap": "round", "stroke_linejoin": "round"}
    return fill(course, "none", stroke=color, stroke_width=width, **rounded, **attributes)


def dot(u, v, radius, color, **attributes):
    return tag("circle", cx=u, cy=v, r=radius, fill=color, **attributes)


def centred(body, radius, detail=FINE):
    return sprite(body, -radius, -radius, 2 * radius, 2 * radius, detail)


class Townsman(NamedTuple):
    cloth: str
    hem: float  # how far above the ground the garment ends
    head: str
    carried: str = ""  # in the hand, which is the origin
    load: str = ""


TOWNSFOLK = {
    "hoplite": Townsman(
        p.RED,
        1.2,
        fill("M-.55-3.5a.55 .62 0 1 1 1.1-.3H0v.5z", p.GOLD) + stroke("M-.75-3.9q.1-1 1.1-.75", p.RED, 0.34),
        stroke("M0 1.6v-4.4", p.WOOD, 0.14) + fill("M0-3.4l.2 .7h-.4z", p.MARBLE),
        dot(-0.25, -2.2, 0.8, p.BRONZE, stroke=p.GOLD, stroke_width=0.18),
    ),
    "woman": Townsman(
        p.TEAL, 0.3, dot(-0.5, -3.9, 0.3, HAIR), load=fill("M-.25-4.2q-.6-.7 0-1v-.3h.5v.3q.6 .3 0 1z", p.TILE)
    ),
    "elder": Townsman(
        p.MARBLE,
        0.3,
        fill("M-.5-3.7a.5 .55 0 0 1 1-.2H0l.5 .5-.2 .6z", "#e4e4e8"),
        stroke("M0 1.8v-3", p.WOOD, 0.14),
        stroke("M-.35-3l.8 1.4", p.PURPLE, 0.36),
    ),
    "porter": Townsman(
        p.BLUE, 1.2, "", load=fill("M-1.5-3.7h1.1v1.4h-1.1z", p.PLANK, stroke=p.WOOD, stroke_width=0.14)
    ),
    "worker": Townsman(
        "#e9a23b",
        1.2,
        fill("M-.8-3.9L0-4.6l.8 .7z", p.THATCH),
        stroke("M0 .2v-1.4", p.WOOD, 0.16) + stroke("M-.4-1.2h.8", p.IRON, 0.4),
    ),
}


def townsman(who, stride, arm):
    """Facing right. `stride` runs from -1 to 1; `arm` is in degrees forwards."""
    legs = "".join(
        stroke(f"M0-1.5L{side * stride * 0.55:.2f}-.1h.2", darker(SKIN, 0.2 - side * 0.1), 0.32) for side in (-1, 1)
    )
    robe = fill(f"M-.45-3.1h.9L.7-{who.hem}H-.7z", who.cloth, stroke=darker(who.cloth, 0.4), stroke_width=0.09)
    head = dot(-0.08, -3.75, 0.52, HAIR) + dot(0.1, -3.6, 0.42, SKIN) + who.head
    hand = tag("g", who.carried, transform="translate(.7 .9)") + stroke("M0 0l.2 .7 .5 .2", SKIN, 0.28)
    body = robe + head + tag("g", hand, transform=f"translate(.15 -2.85) rotate({-arm})") + who.load
    shadow = tag("ellipse", cx=0.35, rx=1, ry=0.36, fill=SHADOW, opacity=0.28)
    figure = shadow + legs + placed(body, 0, abs(stride) * 0.1)
    return sprite(placed(figure, scale=0.82), -1.5, -5.5, 4.5, 6, FINE)


def flame(phase):
    def tongue(width, height, color):
        lean, lick = 0.5 * math.sin(phase), height * (1 + 0.12 * math.cos(phase * 2))
        return fill(
            f"M0 0C{-width} 0 {-width} {-lick / 2} {lean * width} {-lick}C0 {-lick * 0.6} {width * 1.5} {-lick * 0.2} 0 0z",
            color,
        )

    glow = shaded("circle", ("#ffd45ca0", "#ffd45c00"), "radialGradient", cy=-1.4, r=2.5)
    return sprite(
        glow + tongue(1.7, 3.8, "#f4642a") + tongue(1.2, 2.8, "#ffb22e") + tongue(0.7, 1.6, "#fff3b0"),
        -2.5,
        -4.5,
        5,
        6,
        16,
    )


def flag(color, phase):
    def edge(top, slope):
        return [(u, top + u * slope + 0.11 * u * math.sin(u * 2.2 - phase)) for u in spread(0, 3.4, 9)]

    cloth = fill(path_of(edge(0, 0.12) + edge(1.9, -0.12)[::-1]), color, stroke=darker(color), stroke_width=0.1)
    return sprite(cloth + stroke(path_of(edge(0.95, 0), False), lighter(color, 0.8), 0.3), -0.5, -0.5, 4.5, 3, FINE)


def mill_sails():
    blade = stroke("M0 0v-5.6", p.WOOD, 0.2) + fill("M0-5.4L2.4-4 0-1.4z", p.MARBLE, stroke="#b9b4b0", stroke_width=0.1)
    return centred(
        "".join(tag("g", blade, transform=f"rotate({turn})") for turn in range(0, 360, 45)) + dot(0, 0, 0.45, p.WOOD), 6
    )


def eddy():
    pit = shaded("circle", ("#0a3f78", "#1273acc0", "#7fe3e000"), "radialGradient", r=8)
    spiral = [(t * math.cos(t * 0.6), t * math.sin(t * 0.6)) for t in spread(0.8, 7.2, 20)]
    spiral += [
        (t * math.cos(t * 0.6 + 0.4 * math.sin(t / 2.3)), t * math.sin(t * 0.6 + 0.4 * math.sin(t / 2.3)))
        for t in spread(7.2, 0.8, 20)
    ]
    arms = (fill(path_of(spiral), "#eaffff", opacity=0.8, transform=f"rotate({turn})") for turn in range(0, 360, 90))
    return centred(pit + "".join(arms), 8, 7)


def padlock():
    plate = dot(0, 0, 3, NAVY.mid, stroke=p.MARBLE, stroke_width=0.35)
    lock = stroke("M-.85-.3v-.6a.85 .85 0 0 1 1.7 0v.6", p.MARBLE, 0.42)
    lock += tag("rect", x=-1.4, y=-0.4, width=2.8, height=2.1, rx=0.35, fill=p.GOLD) + stroke("M0 .35v.6", INK, 0.42)
    return centred(plate + lock, 3.5, 14)


def demolition_sign():
    plate = shaded("circle", ("#f08068", "#b82f26"), r=4, stroke=p.MARBLE, stroke_width=0.45)
    hammer = stroke("M0-.8v3.3", p.OCHRE, 0.75) + tag(
        "rect", x=-1.8, y=-2.4, width=3.6, height=1.8, rx=0.3, fill="#fff"
    )
    return centred(plate + tag("g", hammer, transform="rotate(40)"), 4.5)


ARROW = "M-1.1-3.4h2.2v2.4h1.9L0 2.8-3-1h1.9z"


def highlight_arrow():
    """Points down at what the mentor's guidance is about."""
    return centred(shaded("path", ("#ffe9a8", p.GOLD), d=ARROW, stroke=INK, stroke_width=0.3), 3.6, 12)


SHIELD = "M0-2.6L2.4-1.9V.5Q2.4 2 0 2.9Q-2.4 2-2.4 .5V-1.9z"
BOLT = "M8-67L-2-47 1-45-5-25-1-23-2 0 3-27-1-29 5-48 1-50z"
STAR = "M0-2Q.2-.2 2 0Q.2 .2 0 2Q-.2 .2-2 0Q-.2-.2 0-2z"
CLOUD = ((-1.2, 0.4, 1.4), (1.2, 0.5, 1.3), (0, -0.6, 1.7))


def stills():
    puff = "".join(dot(u, v, r, "#dcdde4") for u, v, r in CLOUD) + "".join(
        dot(u - 0.2, v - 0.25, r * 0.8, "#fff") for u, v, r in CLOUD
    )
    sign = tag("rect", x=-14, y=-4.4, width=28, height=8.8, rx=1.6, fill=NAVY.mid, stroke=p.GOLD, stroke_width=0.4)
    return {
        "puff": centred(puff, 3, 10),
        "glow": centred(shaded("circle", ("#ffffff", "#ffffff70", "#ffffff00"), "radialGradient", r=5), 5, 6),
        "ring": centred(blurred(dot(0, 0, 4.2, "none", stroke="#fff", stroke_width=0.7), 0.12), 5, 10),
        "star": centred(fill(STAR, "#fff"), 2),
        "cross": centred(stroke("M-1 0h2M0-1v2", "#fff", 1.1) + stroke("M-1 0h2M0-1v2", "#43c457", 0.7), 2),
        "bolt": sprite(blurred(stroke(BOLT, "#8fd8ff", 2), 0.8) + fill(BOLT, "#fff"), -9, -70, 22, 73, 3),
        "gull": centred(stroke("M-1.8 0Q-.8-1 0 0Q.8-1 1.8 0", "#fff", 0.36), 2.5),
        "mill_sails": mill_sails(),
        "eddy": eddy(),
        "padlock": padlock(),
        "demolition": demolition_sign(),
        "highlight_arrow": highlight_arrow(),
        "badge_face": centred(shaded("path", ("#ffffff", "#b4b4b4"), d=SHIELD), 3.25, 16),
        "badge_rim": centred(stroke(SHIELD, INK, 0.62, opacity=0.55) + stroke(SHIELD, "#ffe9a8", 0.34), 3.25, 16),
        "sign": sprite(fill("M-1.6 4.4L0 6.4l1.6-2z", p.GOLD) + sign, -14.5, -5, 29, 12),
    }


def flipbooks():
    """By name, the frames of each."""
    phases = [math.tau * frame / FRAMES for frame in range(FRAMES)]
    books = {"fire": [flame(phase) for phase in phases]}
    books |= {f"flag_{name}": [flag(color, phase) for phase in phases] for name, color in FLAG_COLORS.items()}
    for name, who in TOWNSFOLK.items():
        books[f"{name}_walking"] = [townsman(who, stride, stride * 10) for stride in (1, 0.1, -1, -0.1)]
        swing = (70, 95, 20, -25) if name == "worker" else (0, 15, -10, -30)
        books[name] = [townsman(who, 0.4, arm) for arm in swing]
    return books
