"""A picture as the art step takes it, and the few helpers that every drawing uses."""

import hashlib
import re
from dataclasses import dataclass
from xml.etree import ElementTree


@dataclass(frozen=True)
class Picture:
    """SVG elements in a box of canvas units, y downwards."""

    width: float
    height: float
    body: str
    scale: float = 1  # texture pixels to a canvas unit
    border: tuple = (0, 0, 0, 0)  # left, bottom, right, top: what slicing does not stretch
    pivot: tuple = (0.5, 0.5)  # from the bottom left
    pixels_per_unit: float = 100  # canvas units to a world unit
    bleed: bool = True  # False spares the packer some work when the edges are transparent
    # Opaque but at the edges: its page goes to the graphics device in 16 bits a pixel, five for each colour and one
    # for opacity, where it takes 32 otherwise.
    sixteen_bits: bool = False
    # Drawn on a few rectangles that hold what shows of it rather than on its whole box, so that the rasteriser leaves
    # alone what is clear around it: for pictures that the sea map draws by the hundred, whose shader costs at every
    # pixel.
    outlined: bool = False
    # Pictures of an atlas that are shown apart from its others, as a building's later look, which a city shows only
    # from that look's levels on: they go on pages of their own, named after them, so that what shows none of them
    # holds none of those pages.
    pages: str = ""

    @property
    def pixels(self):
        return max(1, round(self.width * self.scale)), max(1, round(self.height * self.scale))

    @property
    def svg(self):
        return (
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{self.pixels[0]}" height="{self.pixels[1]}" viewBox="0 0 {self.width} {self.height}" '
            f'preserveAspectRatio="none">{self.body}</svg>'
        )

    @staticmethod
    def from_svg(text):
        """The root's data-scale, data-border, data-pivot and data-pixels-per-unit set the fields of those names."""
        root = ElementTree.fromstring(text)

        def numbers(name, default):
            return tuple(map(float, root.get(name).split())) if root.get(name) else default

        box = numbers("viewBox", (0, 0, 0, 0))
        return Picture(
            width=numbers("width", box[2:])[0],
            height=numbers("height", box[3:])[0],
            body=re.sub(r"<\?xml.*?\?>", "", text),
            scale=numbers("data-scale", (1,))[0],
            border=numbers("data-border", (0, 0, 0, 0)),
            pivot=numbers("data-pivot", (0.5, 0.5)),
            pixels_per_unit=numbers("data-pixels-per-unit", (100,))[0],
        )


def digest(text):
    return hashlib.sha256(text.encode()).hexdigest()[:24]


def tag(name, content="", **attributes):
    """An element. Underscores in the attributes' names stand for hyphens."""
    written = "".join(f' {key.replace("_", "-")}="{_text(value)}"' for key, value in attributes.items())
    return f"<{name}{written}>{content}</{name}>"


def _text(value):
    return f"{round(value, 3):g}" if isinstance(value, float) else value


def mix(color, other, share):
    """The "#rrggbb" that lies `share` of the way from one colour to another."""
    channels = (int(color[i : i + 2], 16) * (1 - share) + int(other[i : i + 2], 16) * share for i in (1, 3, 5))
    return "#" + "".join(f"{round(channel):02x}" for channel in channels)


def gradient(*stops, kind="linearGradient", **geometry):
    """The definition of a gradient and the paint that uses it. It runs downwards unless told otherwise.

    The stops are "#rrggbb" or "#rrggbbaa", evenly spaced, or (offset, colour) pairs.
    """
    if kind == "linearGradient":
        geometry = {"x2": 0, "y2": 1, **geometry}
    content = ""
    for index, stop in enumerate(stops):
        offset, color = stop if isinstance(stop, tuple) else (index / (len(stops) - 1), stop)
        content += tag("stop", offset=offset, stop_color=color[:7], stop_opacity=int(color[7:] or "ff", 16) / 255)
    name = "g" + digest(content + repr(geometry))[:8]
    return tag(kind, content, id=name, **geometry), f"url(#{name})"


def shaded(name, stops, kind="linearGradient", geometry=None, **attributes):
    """An element filled with a gradient."""
    definition, paint = gradient(*stops, kind=kind, **(geometry or {}))
    return definition + tag(name, fill=paint, **attributes)


def placed(content, x=0, y=0, scale=1):
    return tag("g", content, transform=f"translate({x:g} {y:g}) scale({scale:g})")
