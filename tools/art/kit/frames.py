"""Panels, bars, tabs and buttons. All are sliced, so one picture serves every size."""

from typing import NamedTuple

from picture import Picture, gradient, mix, shaded, tag

from .glyphs import embossed
from .palette import GOLD, INK, NAVY, RAMPS, TRIM

SIDE = 64


class Style(NamedTuple):
    fill: tuple  # from top to bottom
    edge: str = ""
    radius: int = 10
    trim: str = ""  # a line inside the edge
    open: str = ""  # the sides that meet another piece, of "ltrb": they have no edge and no corners
    sunken: bool = False
    edge_width: float = 2
    trim_width: float = 1.5


PARCHMENT = ("#fbf5e4", "#f1e6ca")
PLAIN_PARCHMENT = ("#f7eed9", "#f7eed9")
SAND_EDGE = "#c4ab7c"
BAR = ("#2c4c78", "#1a3054")
GILT = {"edge": "#10203a", "trim": TRIM, "trim_width": 3}


def _gloss(name):
    ramp = RAMPS[name]
    return Style((ramp.light, ramp.mid, mix(ramp.mid, ramp.dark, 0.5)), ramp.dark, 7, edge_width=1.5)


def _pill(name):
    return Style((RAMPS[name].mid, RAMPS[name].dark), "#fff8e4", 14)


STYLES = {
    "cell": Style(PARCHMENT, SAND_EDGE, trim="#fffdf5"),
    "cell_top": Style(PLAIN_PARCHMENT, SAND_EDGE, open="b"),
    "cell_body": Style(PLAIN_PARCHMENT, SAND_EDGE, open="tb"),
    "cell_bottom": Style(PLAIN_PARCHMENT, SAND_EDGE, open="t"),
    "cell_dim": Style(("#ddd5c2", "#d2c8b2"), "#b0a488"),
    "cell_chosen": Style(("#fff8dc", "#fbe7ad"), "#d99a24", trim="#fffdf5", edge_width=3),
    "inset": Style(("#e6d8b6", "#ebdfc1"), "#d0bc92", 8, sunken=True, edge_width=1.5),
    "field": Style(("#fffefa", "#fffdf6"), "#a89374", 8, sunken=True),
    "white": Style(("#ffffff", "#ffffff"), radius=16),
    "speech_light": Style(("#fffdf6", "#f7f0de"), SAND_EDGE, 16),
    "speech_dark": Style(("#3a6496", "#2b4f7d"), NAVY.dark, 16),
    "section": Style(BAR, NAVY.dark, 6, trim="#d4ae5870"),
    "bar": Style(("#203a61", "#1a3054"), open="ltrb"),
    "bar_top": Style(BAR, open="ltr", **GILT),
    "bar_bottom": Style(BAR, open="lrb", **GILT),
    "banner": Style(BAR, radius=12, **GILT),
    "glass": Style(("#12233fd0", "#12233fe0"), "#d4ae5880", edge_width=1.5),
    "popup": Style(PARCHMENT, radius=18, **GILT),
    "popup_top": Style(BAR, radius=18, open="b", **GILT),
    "popup_body": Style(PLAIN_PARCHMENT, open="tb", **GILT),
    "popup_bottom": Style(("#f7eed9", "#e6d7b3"), radius=18, open="t", **GILT),
    "tab": Style(("#4290d4", "#27629f"), "#10203a", 12, TRIM, "b", trim_width=2),
    "tab_off": Style(("#223c63", "#172a49"), "#10203a", 12, "#35557f", "b"),
    "bookmark": Style(("#fffdf5", "#f7eed9"), "#b8934a", 12, open="b"),
    "bookmark_off": Style(("#ddcda6", "#cbb98e"), "#b39c6c", 12, open="b"),
    "slot": Style(("#33578a", "#1b3358"), "#10203a", 12, TRIM, trim_width=2),
    "slot_dark": Style(("#2a3446", "#3b485e"), "#1b2433", 12, "#5d6b82", sunken=True),
    "slot_gold": Style(RAMPS["amber"], "#5e3a0c", 12, GOLD.light, trim_width=2),
    "outline": Style((), SAND_EDGE),
    "frame": Style((), "#6b4a14", 12, "#ecc866", trim_width=3, edge_width=1.5),
    "track": Style(("#131f33", "#26374f"), "#0d1626", 8, sunken=True, edge_width=1.5),
    "fill_blue": _gloss("teal"),
    "fill_green": _gloss("green"),
    "fill_gold": _gloss("gold"),
    "fill_red": _gloss("red"),
    "pill": Style(("#101d33d8", "#182a48d8"), "#d4ae5890", 14, edge_width=1.5),
    "pill_green": _pill("green"),
    "pill_red": _pill("red"),
    "pill_blue": _pill("blue"),
    "pill_grey": _pill("grey"),
}


def box(inset, radius, side=SIDE, open_sides=""):
    """The attributes of a rounded rectangle. It runs out of the picture on its open sides."""
    left, top, right, bottom = (-24 if name in open_sides else inset for name in "ltrb")
    return {
        "x": left,
        "y": top,
        "width": side - left - right,
        "height": side - top - bottom,
        "rx": max(radius - inset, 0),
    }


def panel(style):
    look = STYLES[style]

    def line(inset, color, width):
        return tag(
            "rect",
            fill="none",
            stroke=color,
            stroke_width=width,
            **box(inset + width / 2, look.radius, SIDE, look.open)
        )

    edge = look.edge_width if look.edge else 0
    shape = box(edge / 2, look.radius, SIDE, look.open)
    down = {"gradientUnits": "userSpaceOnUse", "y2": SIDE}
    body = shaded("rect", look.fill, geometry=down, **shape) if look.fill else ""
    if look.sunken:
        body += shaded("rect", ((0, "#0000002c"), (0.11, "#00000000")), **shape)
    if look.trim:
        body += line(edge, look.trim, look.trim_width)
    if look.edge:
        body += line(0, look.edge, edge)
    return Picture(SIDE, SIDE, body, scale=2, border=(max(look.radius, 8),) * 4)


def _raised(color, radius):
    """A key with a gilt rim and a dark lip below its face."""
    ramp = RAMPS["amber" if color == "gold" else color]
    rim = RAMPS["grey" if color == "grey" else "gold"]
    face = box(4, radius) | {"height": SIDE - 12}
    gleam, paint = gradient((0, "#ffffff90"), (0.3, "#ffffff00"))
    return (
        tag("rect", fill=mix(ramp.dark, INK, 0.65), **box(0, radius))
        + shaded("rect", rim, **box(1.5, radius))
        + tag("rect", fill=mix(ramp.dark, INK, 0.2), **box(3.5, radius))
        + shaded("rect", (mix(ramp.light, ramp.mid, 0.45), ramp.mid, mix(ramp.mid, ramp.dark, 0.5)), **face)
        + gleam
        + tag("rect", fill="none", stroke=paint, stroke_width=1.5, **box(5, radius))
    )


def button(color):
    return Picture(SIDE, SIDE, _raised(color, 14), scale=2, border=(16,) * 4)


def key(name, color, round=False):
    """A square or round button with a glyph on it. It is not sliced."""
    body = _raised(color, 32 if round else 14) + embossed(name, "marble", 15, 13, 34, outline=24)
    return Picture(SIDE, SIDE, body, scale=1.75, bleed=False)


def checkbox(mark=None):
    body = panel("field").body + (embossed(mark, "green", 8, 7, 48) if mark else "")
    return Picture(SIDE, SIDE, body, scale=1.5, bleed=False)


def swatch(color):
    body = tag("rect", fill=RAMPS[color].mid, **box(2, 12)) + panel("frame").body
    return Picture(SIDE, SIDE, body, scale=1.5, border=(12,) * 4)


def ribbon(color):
    """A band with swallow tails, for text to lie on."""
    ramp = RAMPS["amber" if color == "gold" else color]
    body = shaded(
        "path",
        (ramp.mid, ramp.dark),
        d="M2 2h124l-16 22 16 22H2l16-22z",
        stroke=INK,
        stroke_width=2,
        stroke_linejoin="round",
    )
    body += tag("path", d="M11 6.5h106M11 41.5h106", stroke=GOLD.light, stroke_opacity=0.7, stroke_width=1.5)
    return Picture(128, 48, body, scale=2, border=(24, 0, 24, 0))


RECIPES = (panel, button, key, checkbox, swatch, ribbon)
