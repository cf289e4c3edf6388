"""The sprites of the sea map."""

import random
from dataclasses import replace

from City import pieces
from City.iso import blurred, sketch_of, sprite
from Map import islands, ships, sites
from picture import tag

CLOUDS = 3
DETAIL = 7


def cloud(seed):
    chance = random.Random(seed)
    puffs = [(u + chance.uniform(-2, 2), chance.uniform(7, 11) * (1.5 - abs(u) / 36)) for u in range(-32, 33, 13)]

    def layer(color, lift, size):
        return "".join(tag("ellipse", cx=u, cy=-r * 0.45 - lift, rx=r * size * 1.25, ry=r * size * 0.8, fill=color) for u, r in puffs)

    return sprite(blurred(layer("#cfe4f4", 0, 1) + layer("#ffffff", 2, 0.9), 0.9), -50, -26, 100, 38, 3)


def outlined(picture):
    return replace(picture, outlined=True)


def pictures():
    for kind in islands.KINDS:
        land, surf = islands.island(kind)
        yield f"Map/Islands/{kind.name}", land
        yield f"Map/Islands/{kind.name}_foam", outlined(surf)
    for tier in range(sites.PORT_TIERS):
        yield f"Map/Ports/port_{tier}", outlined(sketch_of(sites.port, tier).picture(DETAIL))
    for name, draw in sites.SPOTS.items():
        yield f"Map/Spots/{name}", outlined(sketch_of(draw).picture(DETAIL))
    for hero, color in sites.MONUMENT_COLORS.items():
        yield f"Map/Monuments/{hero}", sketch_of(pieces.statue, 0, 0, 0, 13, color).picture(DETAIL)
    for draw in (sites.reef, sites.flag, sites.selection, sites.shield):
        yield f"Map/Details/{draw.__name__}", sketch_of(draw).picture(DETAIL)
    for name, ship in ships.SHIPS.items():
        for heading in range(ships.HEADINGS):
            yield f"Map/Ships/{name}_{heading}", outlined(sketch_of(ships.draw, ship, heading).picture(islands.DETAIL))
    yield from ((f"Map/Clouds/cloud_{index}", cloud(index)) for index in range(CLOUDS))
