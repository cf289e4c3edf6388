"""Every picture of the city, and the buildings' icons."""

from dataclasses import replace

from City import details, ground, outskirts
from City.catalog import KINDS
from City.iso import LEFT, RIGHT, sketch_of
from City.scenery import SCENERY
from kit.frames import box
from kit.icons import SIDE, plate
from picture import Picture, placed, tag

ICON_FILL = 1.2  # of the plate's side; the corners of the ground are cut off
# The pages of each look of the buildings and walls. A new city shows the first look of everything, with the scenery
# and the people, and a grown one the later looks of most: each later look has pages of its own.
LOOK_PAGES = ("", "Second", "Third")


def icon(kind):
    drawing = kind.sketch(kind.tiers // 2)
    left, top, width, height = drawing.bounds(0, with_shadows=False)
    scale = min(SIDE * ICON_FILL / width, SIDE * 0.84 / height)
    building = placed(
        drawing.svg(), SIDE / 2 - (left + width / 2) * scale, SIDE / 2 - (top + height / 2) * scale, scale
    )
    window = tag("clipPath", tag("rect", **box(6, 18, SIDE)), id="window")
    return Picture(SIDE, SIDE, plate("navy") + window + tag("g", building, clip_path="url(#window)"), 1.5, bleed=False)


def walls(tier):
    yield "left", sketch_of(outskirts.wall_section, tier, LEFT)
    yield "right", sketch_of(outskirts.wall_section, tier, RIGHT)
    yield "tower", sketch_of(outskirts.wall_tower, tier)
    yield "gate", sketch_of(outskirts.gate, tier, LEFT)


def pictures():
    yield "CityGround/Island", ground.island()
    yield "UI/Sprites/Buildings/Academy", icon(next(kind for kind in KINDS if kind.name == "academy"))
    for kind in KINDS:
        yield f"UI/Sprites/Buildings/{kind.name}", icon(kind)
        for tier in range(kind.tiers):
            yield f"City/{kind.path(tier)}", replace(kind.sketch(tier).picture(), pages=LOOK_PAGES[tier])
    for tier in range(len(outskirts.WALL_COLORS)):
        yield from (
            (f"City/Walls/{name}_{tier + 1}", replace(drawing.picture(), pages=LOOK_PAGES[tier]))
            for name, drawing in walls(tier)
        )
    yield from ((f"City/Scenery/{name}", sketch_of(draw).picture()) for name, draw in SCENERY.items())
    yield from ((f"City/Details/{name}", picture) for name, picture in details.stills().items())
    for name, frames in details.flipbooks().items():
        yield from ((f"City/Details/{name}_{index}", frame) for index, frame in enumerate(frames))
