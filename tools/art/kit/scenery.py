"""Wide pictures: a view of the islands, backdrops and the game's name."""

from typing import NamedTuple

from picture import Picture, mix, placed, shaded, tag

from .effects import key_pattern, sunburst
from .glyphs import embossed
from .palette import GOLD, INK, RAMPS, TRIM


class Weather(NamedTuple):
    sky: tuple
    sea: tuple
    cloud: str
    haze: str  # what the land's colours lean towards
    haze_share: float


WEATHERS = {
    "day": Weather(("#2f86cf", "#86cdee", "#fdf3d6"), ("#6fdad6", "#1d9fb4", "#11658f"), "#ffffff", "#ffffff", 0),
    "dusk": Weather(("#3d3a86", "#d9708a", "#ffd58a"), ("#f0b084", "#4c6ca4", "#22346a"), "#ffd9c0", "#7a3a6a", 0.3),
    "storm": Weather(("#1e2738", "#46556c", "#a3a9a8"), ("#668a92", "#2c5466", "#16293c"), "#7d889a", "#27344a", 0.45),
}


def _temple(tint):
    columns = "".join(tag("rect", x=x, y=-34, width=5, height=28) for x in range(-28, 28, 10))
    return (
        tag("rect", x=-26, y=-34, width=52, height=28, fill=tint("#8c8f9c"))
        + tag("g", columns + tag("path", d="M-36 0v-3h3v-4h66v4h3v3zM-32-33v-6h64v6z"), fill=tint("#fbf8ef"))
        + tag("path", d="M-36-39 0-54l36 15z", fill=tint("#c8623a"))
        + tag("path", d="M-24-41 0-50l24 9z", fill=tint("#f1e8d4"))
    )


def _house(tint):
    return (
        tag("path", d="M-12 0v-15h16V0z", fill=tint("#fbf8ef"))
        + tag("path", d="M4 0v-15h9V0z", fill=tint("#cfd0d4"))
        + tag("path", d="M-14-15l4-7h21l4 7z", fill=tint("#c8623a"))
        + tag("path", d="M-6 0v-8h4v8z", fill=tint("#2f6fb0"))
    )


def _cypress(tint):
    return tag("path", d="M0-40C7-26 8-8 3 0h-6c-5-8-4-26 3-40z", fill=tint("#3f6130"))


def _headland(tint):
    """A cliff with a town, its foot at the origin, reaching to the right."""
    rock = tag("path", d="M-20 0v-96l120-4 30 34 52 8 22 30 34 28z", fill=tint("#d9bd8a"))
    rock += tag("path", d="M100-100l30 34-14 66H70l20-50zM182-58l22 30 34 28h-62z", fill=tint("#b3905e"))
    grass = tag("path", d="M-20-104l118-3 10 16-58 4-70-3zM124-71l58 7 7 14-60-5z", fill=tint("#86a046"))
    surf = tag("path", d="M-20 0h266", stroke=tint("#e8fbf6"), stroke_width=4, stroke_linecap="round")
    town = (
        (_temple, 50, -98),
        (_cypress, 6, -96),
        (_cypress, 95, -98),
        (_house, 144, -62),
        (_house, 168, -58),
        (_cypress, 126, -62),
    )
    return rock + grass + surf + "".join(placed(piece(tint), x, y) for piece, x, y in town)


def _ship(tint):
    return (
        tag("path", d="M-30 0l-8 12M-16 0l-8 12M-2 0l-8 12M12 0 4 12M0-8v-52", stroke=tint("#5c3a1e"), stroke_width=2)
        + tag("path", d="M-50-26q2 16 18 16h62q8 0 12-12l-1 18 9 6h-82q-22-4-18-28z", fill=tint("#7a4c26"))
        + tag("path", d="M-22-56h44q7 20 0 40h-44q7-20 0-40z", fill=tint("#fbf3de"))
        + tag("path", d="M-5-56h10q7 20 0 40H-5q7-20 0-40z", fill=tint("#c83c30"))
    )


def seascape(width, height, weather):
    look = WEATHERS[weather]
    horizon = height * 0.62

    def tint(color):
        return mix(color, look.haze, look.haze_share)

    cloud = tag("path", d="M0 0q2-14 20-14 8-18 30-14 16 2 20 14 22-4 26 14z", fill=look.cloud, fill_opacity=0.85)
    hills = tag("path", d="M0 0l50-30 30 12 46-30 60 34 50 14z", fill=mix(look.sky[1], look.sea[2], 0.35))
    ripples = "".join(
        f"M{n * 137 % width} {horizon + (height - horizon) * (n * 0.618 % 1):.0f}h{18 + n * 7 % 30}"
        for n in range(1, 30)
    )
    return (
        shaded("rect", look.sky, width=width, height=horizon + 1)
        + "".join(
            placed(cloud, width * x, horizon * y, size)
            for x, y, size in ((0.2, 0.26, 0.8), (0.66, 0.34, 1.1), (0.88, 0.58, 0.7))
        )
        + placed(hills, width - 250, horizon)
        + shaded("rect", look.sea, y=horizon, width=width, height=height - horizon)
        + tag("path", d=ripples, stroke="#fff", stroke_opacity=0.3, stroke_width=2, stroke_linecap="round")
        + placed(_headland(tint), 0, horizon + 22)
        + placed(_ship(tint), width - 104, horizon + 52)
    )


def banner(name, ramp, weather):
    """The head of a panel: a glyph before the islands."""
    body = (
        seascape(720, 280, weather)
        + sunburst(360, 138, 190, "#fff6d0b0")
        + embossed(name, ramp, 262, 38, 196, outline=18)
    )
    return Picture(720, 280, body, scale=1.25)


def view(weather, height=1280):
    """The islands alone, as wide as the screen."""
    return Picture(720, int(height), placed(seascape(450, int(height) / 1.6, weather), scale=1.6))


def backdrop(color):
    """What lies behind a whole panel."""
    ramp = RAMPS[color]
    stops = (
        ("#efe4c8", "#e8dab8", "#d8c59a")
        if color == "parchment"
        else (ramp.mid, mix(ramp.mid, ramp.dark, 0.6), mix(ramp.dark, INK, 0.5))
    )
    return Picture(
        720, 1280, shaded("rect", stops, "radialGradient", {"cy": 0.35, "r": 0.85}, width=720, height=1280), scale=0.2
    )


def logo():
    name = {
        "x": 300,
        "y": 214,
        "font_family": "Liberation Serif",
        "font_weight": "bold",
        "font_size": 88,
        "text_anchor": "middle",
    }
    body = (
        embossed("waves", "teal", 186, 62, 76)
        + embossed("waves", "teal", 338, 62, 76)
        + embossed("crown", "gold", 228, 0, 144, 20)
    )
    body += tag("text", "TIDECROWN", stroke=INK, stroke_width=10, stroke_linejoin="round", **name)
    body += shaded("text", GOLD, content="TIDECROWN", **name) + placed(key_pattern(504, TRIM), 48, 230)
    return Picture(600, 260, body, scale=1.25, bleed=False)


RECIPES = (banner, view, backdrop, logo)
