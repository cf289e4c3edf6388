"""Plain fills, shadows, glows and ornaments."""

import math

from picture import Picture, shaded, tag

from .palette import FLAT, RAMPS, TRIM


def sunburst(x, y, radius, color="#ffffff50", count=14):
    """Rays that fade away from a point."""

    def tip(turn):
        return f"{x + radius * math.sin(turn * math.tau):.1f} {y + radius * math.cos(turn * math.tau):.1f}"

    rays = "".join(f"M{x} {y}L{tip(ray / count)} {tip((ray + 0.5) / count)}z" for ray in range(count))
    around = {"gradientUnits": "userSpaceOnUse", "cx": x, "cy": y, "r": radius}
    return shaded("path", (color, color[:7] + "00"), "radialGradient", around, d=rays)


def solid(color):
    return Picture(8, 8, tag("rect", width=8, height=8, fill=FLAT[color]))


def shade(direction):
    """A shadow that falls "down" or "up" from an edge."""
    stops = ("#0c162880", "#0c162824", "#0c162800")
    return Picture(8, 64, shaded("rect", stops if direction == "down" else stops[::-1], width=8, height=64))


def beam(color):
    """A line that glows, running sideways."""
    paint = FLAT[color]
    return Picture(32, 32, shaded("rect", (paint + "00", paint, paint, paint + "00"), width=32, height=32))


def rule(color):
    """A thin line that fades at both ends."""
    paint = TRIM if color == "gold" else FLAT[color]
    stops = ((0, paint + "00"), (0.15, paint), (0.85, paint), (1, paint + "00"))
    return Picture(128, 4, shaded("rect", stops, geometry={"x2": 1, "y2": 0}, width=128, height=4))


def _blurred(shape, spread):
    blur = tag("feGaussianBlur", stdDeviation=spread)
    return tag("filter", blur, id="blur", x=-1, y=-1, width=3, height=3) + tag("g", shape, filter="url(#blur)")


def halo(color):
    """A sliced glow around a rectangle."""
    outline = {"x": 12, "y": 12, "width": 72, "height": 72, "rx": 12, "fill": "none"}
    body = _blurred(tag("rect", stroke=RAMPS[color].mid, stroke_width=9, **outline), 3.5)
    if color != "black":
        body += tag("rect", stroke=RAMPS[color].light, stroke_width=3.5, **outline)
    return Picture(96, 96, body, scale=1.5, border=(32,) * 4)


def vignette(color):
    """A sliced glow inside the edges of the screen."""
    edge = tag("rect", width=192, height=192, fill="none", stroke=FLAT[color], stroke_width=56)
    return Picture(192, 192, _blurred(edge, 16), scale=0.5, border=(80,) * 4)


def rays():
    return Picture(256, 256, sunburst(128, 128, 128, "#ffe9a0ff"), bleed=False)


def spinner():
    spoke = {"d": "M48 9v17", "stroke": "#fff0c0", "stroke_width": 8, "stroke_linecap": "round"}
    turns = (tag("path", transform=f"rotate({30 * n} 48 48)", stroke_opacity=(n + 1) / 12, **spoke) for n in range(12))
    return Picture(96, 96, "".join(turns), scale=1.25, bleed=False)


def key_pattern(width, color):
    """The Greek key, in a band 24 high."""
    turns = "".join(f"M{x} 21V3h18v12H{x + 12}V9H{x + 6}v12h18" for x in range(0, width, 24))
    return tag("path", d=turns, fill="none", stroke=color, stroke_width=2.5, stroke_linecap="square")


def meander():
    """Tiles sideways."""
    return Picture(96, 24, key_pattern(120, TRIM), scale=2)


RECIPES = (solid, shade, beam, rule, halo, vignette, rays, spinner, meander)
