"""What stands on one tile: ports, gathering spots, lairs and the raiders' reef. Each is drawn round the tile's middle."""

import math

from City import pieces as p
from City.iso import LEFT, OPENING, RIGHT, circle, darker, lighter, rectangle, spread
from Map.islands import CLIFF, POINTS, coast, terrace

OWNER = "#ff00ff"  # the shader Map/Livery puts the owner's colour in its place
PORT_TIERS = 5
GROUND = 1.6
MONUMENT_COLORS = {"Hector": p.BRONZE, "Artemis": p.MARBLE, "Perseus": p.GOLD, "Poseidon": p.TEAL}


def shore(radius):
    return [radius * (1 + 0.06 * math.sin(index * math.tau * 4 / POINTS + 1.6)) for index in range(POINTS)]


def islet(s, radius, top, wall=CLIFF, beach=p.SAND):
    for out, color, opacity in ((6, "#5fdcd8", 0.3), (3.6, "#97efdd", 0.55), (1, "#ffffff", 0.85)):
        s.polygon(coast((0, 0), shore(radius + out)), color, opacity=opacity)
    terrace(s, coast((0, 0), shore(radius)), -0.3, 0.2, darker(beach, 0.1), lighter(beach))
    terrace(s, coast((-0.4, -0.4), shore(radius - 1.8)), 0.2, GROUND, wall, top)
    s.settle()


def turret(s, x, y, h):
    s.cylinder(x, y, GROUND, 1.7, h, p.STONE)
    s.cylinder(x, y, GROUND + h, 2.2, 2.4, OWNER, taper=0.02)


def port(s, tier):
    islet(s, 14 + tier * 0.4, p.GRASS if tier < 2 else p.PAVING)
    p.cypress(s, -9, 2, 8, GROUND)
    p.cypress(s, 1, -10, 7, GROUND)
    rock = 0.6 + tier * 1.1
    s.box(-3.5, -3.5, GROUND, 11, 11, rock, p.STONE, p.PAVING).masonry()
    trim = p.GOLD if tier > 2 else p.BLUE
    if tier == 0:
        p.house(s, -3.5, -3.5, 7, 8, 4.5, roof=OWNER, z=GROUND + rock)
    else:
        p.temple(s, -3.5, -3.5, GROUND + rock, 7.5, 9, 3.8 + tier * 0.5, LEFT, OWNER, trim, gilded=tier > 2)
    p.house(s, 6, -4.5, 4.2, 4.6, 3.2, z=GROUND, facing=RIGHT, door=RIGHT)
    p.cube_house(s, -5, 6, 4.4, 4, 3, GROUND)
    if tier > 0:
        s.dome(-5, 6, GROUND + 3, 1.6, p.BLUE)
        p.house(s, 6.5, 1.5, 4, 4, 2.8 + tier * 0.3, p.OCHRE, z=GROUND, hip=True)
    else:
        p.tree(s, 7, 1.5, 0.8, p.LEAF, GROUND)
    p.house(s, 0.8, 6.5, 4, 4, 2.9, p.STUCCO, z=GROUND)
    if tier > 1:
        wall = 1.2 + tier * 0.4
        turret(s, 10.5, -7, wall + 2)
        turret(s, -7, 10.5, wall + 2)
        s.box(10.5, -0.5, GROUND, 1.1, 10, wall, p.STONE).masonry()
        s.box(-0.5, 10.5, GROUND, 10, 1.1, wall, p.STONE).masonry()
    s.box(6.5, 13.5, 0.5, 2.4, 9, 0.5, p.PLANK)
    for y in (14, 17.6):
        p.post(s, 7.7, y, -0.2, 2)
    if tier > 3:
        p.statue(s, 8.5, 7.5, GROUND, 7, p.GOLD)
    else:
        p.amphora(s, 6.5, 7, GROUND, 0.8)


def marble(s):
    islet(s, 11, p.PAVING)
    p.crag(s, -3, -3, 6, 9, "#f4f1ea", GROUND)
    p.crane(s, 4, -5, 7, (2, 4), z=GROUND)
    for x, y, z in ((-2, 5, 0), (4, 1.5, 0), (1.4, 5, 0), (-0.4, 5, 2)):
        s.box(x, y, GROUND + z, 3, 2.4, 2, p.MARBLE)


def mine(s, rock, ore):
    islet(s, 11, lighter(rock, 0.3))
    p.crag(s, -2.5, -2.5, 7, 11, rock, GROUND, peak=0.25)
    s.box(-1.5, 2.5, GROUND, 4, 3, 4, p.WOOD).panel(LEFT, 0, 0, 2.8, 3.3, OPENING)
    for x, y, radius, h in ((4.5, -3, 1.8, 5), (5.5, 0, 1.4, 3), (4, 3.5, 2, 3.6), (-5.5, 4.5, 1.4, 2.8)):
        s.cylinder(x, y, GROUND, radius, h, ore, lighter(ore, 0.6), 0.4, 5)


def wine(s):
    islet(s, 11, p.GRASS)
    p.house(s, -3.5, -4, 4.5, 4.5, 3.4, z=GROUND)
    for x, y in sorted([(x, y) for x in (1.5, 5) for y in spread(-5, 4, 5)] + [(-5, 2), (-5, 4)], key=sum):
        p.bush(s, x, y, size=0.8, z=GROUND)
        s.blob((x + 0.8, y, GROUND + 0.7), 0.5, "#4a49b8", squash=1.3)
    p.amphora(s, -2, 4, GROUND, 1.5)
    p.amphora(s, -0.5, 7, GROUND, 1.2)


SPOTS = {
    "Resource1": marble,
    "Resource2": lambda s: mine(s, p.IRONSTONE, "#c2623a"),
    "Resource3": wine,
    "Resource4": lambda s: mine(s, "#7f93a8", "#eef6ff"),
    "hard_currency": lambda s: mine(s, "#b89468", p.GOLD),
}


def reef(s):
    islet(s, 9.5, "#77727f", "#5d5866", "#a39b94")
    for x, y, radius, h in ((-5, -4, 3, 9), (-6.5, 2, 2.2, 6), (2, -6.5, 2.4, 6.5), (8, 3, 1.5, 2.5)):
        p.crag(s, x, y, radius, h, "#69647a", 0.4, peak=0.15)


def flag(s):
    s.line([(0, 0, 0), (0, 0, 14)], darker(p.WOOD), 0.4)
    s.polygon([(0, 0, 14), (5, -5, 13.4), (3.6, -3.6, 11.7), (5, -5, 10), (0, 0, 9.6)], OWNER, "#ffffff")
    s.ball((0, 0, 14.3), 0.5, p.GOLD)


def selection(s):
    square = rectangle(0, 0, 0, 24, 24)
    s.polygon(square, "#ffffff", opacity=0.28)
    s.line([*square, square[0]], "#fff3b8", 0.8)


def shield(s):
    """A dome of light; the renderer gives it the owner's colour."""
    rim = [point for point in circle(0, 0, 0, 19, 48) if point[0] + point[1] > 0]
    rim.sort(key=lambda point: point[0] - point[1])
    turns = spread(0, math.pi, 25)
    arch = [(13.4 * math.cos(t), -13.4 * math.cos(t), 27 * math.sin(t)) for t in turns]
    s.polygon(rim + arch, "#ffffff", opacity=0.24)
    s.line([*rim, *arch, rim[0]], "#ffffff", 0.6, opacity=0.85)
    s.line([(x * 0.86, y * 0.86, z * 0.86) for x, y, z in arch[15:21]], "#ffffff", 1, opacity=0.7)
