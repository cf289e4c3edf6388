"""Shapes on a grid of 512: our own marks, and the installed set of game icons."""

import functools
import json
import os
from pathlib import Path

from picture import gradient, placed, tag

from .palette import INK, RAMPS

# A path and the width of its stroke. A closed path is filled too.
MARKS = {
    "left": ("M326 96 166 256l160 160", 84),
    "right": ("M186 96l160 160-160 160", 84),
    "up": ("M96 326l160-160 160 160", 84),
    "down": ("M96 186l160 160 160-160", 84),
    "check": ("M84 276l116 116L428 132", 88),
    "cross": ("M124 124l264 264M388 124 124 388", 88),
    "plus": ("M256 88v336M88 256h336", 96),
    "minus": ("M88 256h336", 96),
    "menu": ("M92 128h328M92 256h328M92 384h328", 68),
    "search": ("M316 316l116 116M84 216a132 132 0 1 0 264 0 132 132 0 1 0-264 0", 64),
    "swap": ("M164 420V96l-84 88m84-88 84 88M348 92v324l-84-88m84 88 84-88", 52),
    "info": ("M256 92v1M256 236v188", 96),
    "forward": ("M76 124l176 132L76 388zM276 124l176 132-176 132z", 36),
    "send": ("M84 96l364 160L84 416l56-160z", 36),
    "rise": ("M256 64l176 196H328v188H184V260H80z", 32),
    "fall": ("M256 448l176-196H328V64H184v188H80z", 32),
    "star": ("M256 52l62 138 150 16-112 101 31 148-131-76-131 76 31-148L44 206l150-16z", 28),
}


@functools.cache
def _installed():
    return json.loads(Path(os.environ["TIDECROWN_ICON_SET"]).read_text())["icons"]


def silhouette(name, paint, grow=0, **attributes):
    """The shape in one paint, its outline pushed out by half of `grow`."""
    if name in MARKS:
        path, weight = MARKS[name]
        content, fill = tag("path", d=path), paint if path.endswith("z") else "none"
    else:
        content, fill, weight = _installed()[name]["body"].replace('fill="currentColor"', ""), paint, 0
    stroke = {"stroke": paint, "stroke_width": weight + grow, "stroke_linejoin": "round", "stroke_linecap": "round"}
    return tag("g", content, fill=fill, **stroke, **attributes)


def embossed(name, ramp, x, y, size, outline=30):
    """The shape shaded from light to dark, with a dark outline and a shadow, in a square from (x, y)."""
    definition, paint = gradient(*RAMPS[ramp], gradientUnits="userSpaceOnUse", y1=30, y2=500)
    shadow = placed(silhouette(name, "#000", outline, opacity=0.28), 0, 16)
    return placed(definition + shadow + silhouette(name, INK, outline) + silhouette(name, paint), x, y, size / 512)
