"""Square pictures made of a glyph: bare, on a plate or on a shield."""

import math

from picture import Picture, mix, placed, shaded, tag

from .effects import sunburst
from .frames import box, panel
from .glyphs import MARKS, embossed, silhouette
from .palette import FLAT, GOLD, INK, RAMPS

SIDE = 128


def _square(body, scale=1):
    return Picture(SIDE, SIDE, body, scale=scale, bleed=False)


def plate(color):
    """A tile with a gilt rim, lit from above its middle."""
    ramp = RAMPS[color]
    light = {"cx": 0.5, "cy": 0.35, "r": 0.8}
    return (
        tag("rect", fill=INK, **box(0, 18, SIDE))
        + shaded("rect", GOLD, **box(1.5, 18, SIDE))
        + tag("rect", fill=mix(ramp.dark, INK, 0.5), **box(4.5, 18, SIDE))
        + shaded(
            "rect", (mix(ramp.light, ramp.mid, 0.3), ramp.mid, ramp.dark), "radialGradient", light, **box(6, 18, SIDE)
        )
    )


def _badge(name):
    disc = tag("circle", cx=98, cy=98, r=24, fill=RAMPS["navy"].dark, stroke=GOLD.mid, stroke_width=2.5)
    return disc + embossed(name, "gold", 82, 82, 32, outline=0)


def _pips(count):
    return "".join(embossed("star", "gold", 64 - 12 * count + 24 * index, 98, 24, outline=70) for index in range(count))


def glyph(name, ramp, size=SIDE):
    """`size` is in pixels; the simple marks need fewer."""
    return _square(embossed(name, ramp, 6, 4, 116), 0.75 if name in MARKS else int(size) / SIDE)


def flat(name, color):
    return _square(placed(silhouette(name, FLAT[color]), 4, 4, 120 / 512), 0.5)


def icon(name, ramp, color, badge=None, stars=0):
    return _square(
        plate(color) + embossed(name, ramp, 19, 17, 90) + (_badge(badge) if badge else "") + _pips(int(stars))
    )


def potsherd(color):
    """A broken piece of pottery, and the shape of its face."""
    outline = {"d": "M30 8l52-4 40 34-10 30 8 30-44 26-30-12-34-8-6-44 16-20z", "stroke_linejoin": "round"}
    inner = {"transform": "translate(5.1 5.1) scale(0.92)", **outline}
    body = shaded("path", RAMPS[color], stroke=INK, stroke_width=4, **outline)
    return body + tag("path", fill="none", stroke=GOLD.light, stroke_width=4, **inner), tag("path", **inner)


def emblem(name, color):
    """A hoplite's shield with a device."""
    body = tag("circle", cx=64, cy=64, r=63, fill=INK) + shaded("circle", GOLD, cx=64, cy=64, r=61)
    body += shaded(
        "circle", RAMPS[color], "radialGradient", {"cy": 0.3, "r": 0.8}, cx=64, cy=64, r=52, stroke=INK, stroke_width=2
    )
    studs = {"stroke_width": 3.5, "stroke_dasharray": "0 17.75", "stroke_linecap": "round"}
    body += tag("circle", cx=64, cy=64, r=56.5, fill="none", stroke="#7a4c12", **studs)
    return _square(body + embossed(name, "marble", 27, 26, 74), 1.25)


def vacancy(name):
    """An empty slot that shows what belongs in it."""
    return _square(placed(panel("slot_dark").body, scale=2) + placed(silhouette(name, "#6f7f98"), 26, 26, 76 / 512))


def rarity(color):
    return _square(plate(color) + sunburst(64, 64, 56))


def medal(ramp):
    return _square(embossed("laurels", ramp, 4, 6, 120) + embossed("star", ramp, 38, 32, 52))


def seal(color, name=None):
    """A rosette, empty for text or with a glyph."""
    corners = ((62 if step % 2 else 53, step * math.pi / 16) for step in range(32))
    points = " ".join(
        f"{64 + radius * math.sin(angle):.1f},{64 + radius * math.cos(angle):.1f}" for radius, angle in corners
    )
    ramp = RAMPS["amber" if color == "gold" else color]
    body = shaded("polygon", ramp, points=points, stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    body += tag("circle", cx=64, cy=64, r=45, fill="none", stroke=GOLD.light, stroke_width=2)
    return _square(body + (embossed(name, "gold", 32, 31, 64) if name else ""))


def disc(color):
    return _square(shaded("circle", RAMPS[color], cx=64, cy=64, r=61, stroke=GOLD.mid, stroke_width=4))


def knob():
    body = shaded("circle", GOLD, cx=64, cy=64, r=58, stroke=INK, stroke_width=5)
    return _square(body + shaded("circle", RAMPS["teal"], cx=64, cy=64, r=30, stroke="#7a4c12", stroke_width=5), 0.75)


RECIPES = (glyph, flat, icon, emblem, vacancy, rarity, medal, seal, disc, knob)
