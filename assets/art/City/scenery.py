"""What stands about the city and is no building of the player's."""

import math

from City import pieces as p
from City.iso import LEFT, RIGHT, darker, lighter, rectangle, spread


def fountain(s):
    s.cylinder(0, 0, 0, 5.4, 1.1, p.MARBLE, sides=20)
    s.cylinder(0, 0, 1.1, 4.6, 0.01, p.WATER, sides=20)
    s.lathe(0, 0, 1.1, [(1.1, 0), (0.6, 1.6), (2.6, 2.6)], p.MARBLE)
    s.blob((0, 0, 3.7), 2.15, p.WATER, squash=0.5)
    for turn in spread(-1.2, 2.8, 6):
        jet = [
            (reach * math.cos(turn), reach * math.sin(turn), 3.8 - 1.5 * (reach - 2.4) ** 2)
            for reach in spread(2.4, 3.7, 5)
        ]
        s.line(jet, lighter(p.WATER, 0.75), 0.24)
    p.statue(s, 0, 0, 3.7, 3.6, p.TEAL)


def quarter(s):
    p.tree(s, -8, -7, color=p.LEAF, fruit=p.GOLD)
    chapel = p.cube_house(s, -1, -5, 7, 7, 6.4)
    s.dome(-1, -5, chapel.top, 2.7, p.BLUE)
    p.house(s, -6.5, 3.5, 6, 8, 4.4, p.OCHRE)
    p.house(s, 6.4, -3, 5.6, 8, 4.2, p.ROSE, door=RIGHT)
    p.cube_house(s, 1.5, 4.5, 6.4, 6, 4)
    p.bush(s, 3.4, 6.4, p.BLOSSOM, 0.9, 3.6)
    p.cypress(s, 8, 4, 8)


def garden_houses(s):
    p.cube_house(s, -5, -5, 7, 6, 4.2)
    p.bush(s, -3, -3, p.BLOSSOM, 0.9, 4)
    p.house(s, 4.5, -5.5, 8, 5.6, 4, facing=RIGHT)
    p.house(s, -6, 4.5, 5.6, 7, 3.6, p.ROSE, door=RIGHT)
    p.tree(s, 1.5, 2, 0.9, p.LEAF, fruit=p.GOLD)


def cottage(s):
    p.house(s, -1, -1.5, 7, 5.4, 3.8, facing=RIGHT)
    p.cube_house(s, 4.4, -1, 3.6, 4.4, 3, door=None)
    p.bush(s, -4, 3, p.BLOSSOM)


def windmill(s):
    s.cylinder(0, 0, 0, 3.3, 8.4, p.MARBLE, taper=0.85)
    s.blob((1.6, 2.8, 1.2), 0.7, p.BLUE, squash=1.9)
    s.cylinder(0, 0, 8.4, 3.3, 3.2, p.THATCH, taper=0.02)
    s.mark("mill_sails", 0, 3.4, 8)


def shrine(s):
    p.rotunda(s, 0, 0, 0, 3, 3.6, p.TILE, domed=False)


def wares(s):
    p.crate(s, 0, -1.8)
    p.crate(s, 0, 0)
    p.crate(s, 0, -1, 1.7, 1.5)
    p.amphora(s, -0.4, 2)
    p.amphora(s, 0.9, 2.6, color=p.OCHRE)


def islet(s):
    p.crag(s, -1, -1, 7, 6, cap=p.GRASS, peak=0.55)
    p.cypress(s, -3, -2, 7, 6)
    p.tree(s, -0.5, -0.5, 0.7, z=6)
    p.crag(s, 5.5, -3, 3, 3.2)
    p.crag(s, 1, 6, 2.4, 2)


def pine(s):
    s.cast([(x, y, 6) for x, y, _ in rectangle(0, 0, 0, 5, 5)])
    s.line([(0, 0, 0), (0.4, 0, 3), (0, 0.2, 6)], darker(p.WOOD), 0.55)
    s.lathe(0, 0, 5.2, [(2.4, 0), (3.6, 0.7), (3.2, 1.7), (1.8, 2.5), (0, 2.8)], "#4f9448", 9)


def boulder(s):
    p.crag(s, 0, 0, 2.2, 2.2)
    p.crag(s, 2, 1.2, 1.1, 1)


def sailing_boat(s):
    p.sail(s, 0, p.hull(s, 13, 4.2, p.WOOD, p.MARBLE), 9, 7, p.RED)


def plot(s, soil, kerb):
    """An empty slot, pegged out for building."""
    s.polygon(rectangle(0, 0, 0, 18.6, 18.6), kerb, darker(kerb, 0.15))
    s.polygon(rectangle(0, 0, 0, 17, 17), soil, darker(soil, 0.15))
    corners = rectangle(0, 0, 0, 13.6, 13.6)
    s.line([*corners, corners[0]], lighter(soil, 0.7), 0.3, stroke_dasharray="1 .9")
    s.settle()
    for x, y, _ in corners:
        p.post(s, x, y, 0, 1)
    s.blob((0, 0, 0), 3.9, darker(soil, 0.13), squash=0.56)
    for color, drop in ((darker(soil, 0.35), 0.25), (p.MARBLE, -0.1)):
        for across, down in ((2.3, 0.38), (0.6, 1.4)):
            s.flat([(u, v + drop) for u, v, _ in rectangle(0, 0, 0, 2 * across, 2 * down)], color)


def scaffold(s):
    """Only the two sides in front, since it is drawn over the building."""
    reach, spots = 9, spread(-9, 9, 5)
    for facing in (LEFT, RIGHT):

        def at(along, up):
            return (along, reach, up) if facing == LEFT else (reach, along, up)

        for index, along in enumerate(spots):
            p.post(s, *at(along, 0), 8.6, p.PLANK, 0.42)
            if index:
                s.line([at(spots[index - 1], 4 * (index % 2)), at(along, 4 - 4 * (index % 2))], p.WOOD, 0.22)
        for up in (3.8, 7.2):
            s.box(*at(0, up), *((19, 1.3) if facing == LEFT else (1.3, 19)), 0.3, p.PLANK)
    p.crane(s, 10, -7, 14, (-5, 5))
    for x, z in ((-4, 0), (-1.6, 0), (-2.8, 1.3)):
        s.box(x, 11, z, 2.2, 1.6, 1.3, p.MARBLE)


SCENERY = {draw.__name__: draw for draw in (fountain, quarter, cottage, windmill, shrine, wares, islet, pine, boulder)}
SCENERY |= {
    "garden_houses": garden_houses,
    "cypress": lambda s: p.cypress(s, 0, 0),
    "olive": lambda s: p.tree(s, 0, 0),
    "orange": lambda s: p.tree(s, 0, 0, 0.95, p.LEAF, fruit="#ffa52e"),
    "shrub": lambda s: p.bush(s, 0, 0, size=1.3),
    "blossom": lambda s: p.bush(s, 0, 0, p.BLOSSOM, 1.1),
    "harbour_crane": lambda s: p.crane(s, 0, 0, 9, (6, 0), p.PLANK),
    "fish_stall": lambda s: p.stall(s, 0, 0, p.BLUE, ("#a9c8dc",) * 3),
    "skiff": lambda s: p.hull(s, 8, 3, p.MARBLE, p.BLUE, oars=1),
    "sailing_boat": sailing_boat,
    "urban_plot": lambda s: plot(s, "#b5cb6c", "#e0cf9e"),
    "rural_plot": lambda s: plot(s, "#c39a66", "#8cb04c"),
    "scaffold": scaffold,
    "cargo_chest": lambda s: p.chest(s, 0, 0, size=1.5),
    "alliance_chest": lambda s: p.chest(s, 0, 0, color=p.BLUE, size=1.5),
}
