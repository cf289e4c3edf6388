"""Where everything in the city is. Places are (x, y) or (x, y, z) as in `iso`, unless they are said to be on the screen."""

import math
import random

from City.iso import between, edges, project, spread, unproject

SEA_LEVEL = -2.5
VIEW_MIDDLE = unproject(3, 12)

BLOCK = 26  # from one street to the next
WALL = 69  # from the market square
GATE = 13  # both gates stand on the street at this x or y
HILL = (-45, -45, 50, 7)  # middle, side and height
QUAYS = [(79, 8, 18, 132), (98, 13, 20, 6), (116, 108, 36, 5), (136, 108, 16, 16)]  # middles and sizes


def block(i, j):
    return i * BLOCK, j * BLOCK


# In the order of the slots' ids.
PRESET_SLOTS = [
    (-45, -45, HILL[3]),  # town hall
    (WALL, GATE),
    block(0, -2),  # academy
    block(-2, 0),  # forge
    block(-1, 0),  # vault
    block(2, -1),  # trading post
    block(0, -1),  # hall of heroes
    block(-1, 2),  # embassy
    block(1, -2),  # hall of war
    (136, 108),  # lighthouse
    (96, 46, SEA_LEVEL),  # cargo ship
    (96, -8, SEA_LEVEL),  # gift ship
    block(2, 1),  # item shop
    block(-1, 1),  # theatre
    (138, 68, SEA_LEVEL),  # whirlpool
]
URBAN_SLOTS = [block(*cell) for cell in ((1, 0), (0, 1), (1, 1), (1, -1), (1, 2), (2, -2), (-2, 2), (-2, 1))]
RURAL_SLOTS = [(52, 91), (26, 91), (78, 117), (52, 117), (0, 91), (26, 117), (104, 143), (78, 143)]
RURAL_SLOTS += [(-91, 0), (-91, 26), (0, -91), (26, -91)]
BATTLE_SLOTS = [(82, 91), (-28, 91), (-28, -93)]

WALL_RUNS = [
    *(((WALL, a), (WALL, b)) for a, b in ((-WALL, GATE - 8), (GATE + 8, WALL))),
    *(((a, WALL), (b, WALL)) for a, b in ((-WALL, GATE - 8), (GATE + 8, WALL))),
    ((-WALL, -20), (-WALL, WALL)),
    ((-20, -WALL), (WALL, -WALL)),
]
WALL_TOWERS = [(WALL, WALL), (WALL, -WALL), (-WALL, WALL), (WALL, -34), (-34, WALL), (-WALL, 14), (14, -WALL)]
LAND_GATE = (GATE, WALL)

STREETS = [((at, start), (at, 66)) for at, start in ((-39, -13), (-13, -66), (13, -66), (39, -66))]
STREETS += [(a[::-1], b[::-1]) for a, b in STREETS]
LANES = [
    [(13, 66), (13, 104), (65, 104), (91, 104), (100, 108)],
    [(72, 78), (-40, 78), (-66, 80), (-79, 68), (-78, -14)],
    [(65, 78), (65, 130), (118, 130)],
    [(39, 78), (39, 130), (65, 130)],
    [(91, 104), (91, 156)],
    [(79, -56), (79, -70), (68, -79), (-16, -78)],
]

# Walkers go on from the end of a route into any route that passes there. Each leg starts with one walker.
ROUTES = [
    [(-13, -13), (13, -13), (13, 13), (39, 13), (80, 13)],
    [(80, 13), (80, 44), (80, 72), (65, 78), (13, 78), (13, 39), (13, 13)],
    [(13, 13), (-13, 13), (-13, -13)],
    [(80, 13), (80, -44), (84, -44), (84, 12), (39, 12), (39, -13), (13, -13)],
    [(13, 39), (-39, 39), (-39, 13), (-13, 13)],
    [(13, -13), (13, -39), (39, -39), (39, 39), (13, 39)],
    [(65, 78), (65, 104), (39, 104), (13, 104), (13, 78)],
]

# Both ends of a lane are out of sight.
SEA_LANES = [((182, -330), (182, 900)), ((-330, 215), (900, 215)), ((-190, -900), (-190, 500))]
GULLS = [
    (120, 60, 22, 9),
    (124, 56, 30, -7),
    (140, 110, 18, 11),
    (110, -20, 26, -8),
]  # middle, radius, laps in a period

# The edge of the turf on the screen, with the width of the beach below each point.
COAST = [
    (101, 7, 0), (113, -1, 3), (118, -15, 7), (110, -33, 4), (94, -47, 2), (73, -57, 7), (60, -75, 2), (38, -90, 1),
    (8, -99, 1), (-22, -95, 1), (-46, -82, 2), (-63, -63, 8), (-88, -51, 3), (-108, -33, 1), (-119, -8, 2),
    (-113, 16, 8), (-103, 38, 10), (-90, 60, 3), (-72, 78, 2), (-56, 97, 7), (-28, 106, 10), (-6, 97, 6), (0, 83, 3),
    (9, 69, 5), (9, 57, 1), (40, 36, 0), (75, 18, 0),
]  # fmt: skip
# On the screen, with radius and height.
MOUNTAINS = [(4, -80, 24, 30), (-24, -74, 19, 21), (29, -72, 17, 17), (-9, -66, 13, 12), (-40, -62, 10, 9)]
ISLETS = [(122, 50), (-108, 84), (72, 176), (-92, -104), (102, -92), (-30, 168), (20, -142)]
FIELDS = [
    (-6, 116, 20, 14, "#ecc95c"),
    (54, -92, 18, 15, "#ecc95c"),
    (-94, 52, 15, 16, "#b99ad8"),
]  # middle, size, crop

SCENERY = [
    ("fountain", 0, 0),
    ("quarter", *block(2, 2)),
    ("garden_houses", *block(2, 0)),
    ("garden_houses", *block(0, 2)),
    ("windmill", *unproject(-100, 30)),
    ("windmill", *unproject(101, -30)),
    ("windmill", *unproject(-66, 68)),
    ("cottage", *unproject(-107, 2)),
    ("cottage", *unproject(-47, 92)),
    ("cottage", *unproject(68, -50)),
    ("shrine", *unproject(-50, -47)),
    ("harbour_crane", 85, 29),
    ("harbour_crane", 85, -24),
    ("wares", 74, 32),
    ("wares", 85, 64),
    ("wares", 74, -10),
    ("fish_stall", 74.5, 52),
    ("fish_stall", 74.5, -46),
    ("skiff", 110, 20, SEA_LEVEL),
    ("skiff", 149, 104, SEA_LEVEL),
    ("skiff", 93, -42, SEA_LEVEL),
    *(("cypress", x, y, HILL[3]) for x, y in ((-66, -24), (-24, -66), (-66, -34), (-34, -66))),
    *(("blossom", x, y, HILL[3]) for x, y in ((-56, -23), (-23, -56), (-23, -42))),
    *(("islet", *unproject(*place), SEA_LEVEL) for place in ISLETS),
]


def smooth(ring, steps=5):
    """A closed curve through the points."""

    def point(a, b, c, d, t):
        return b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2

    spans = ([ring[(index + offset) % len(ring)] for offset in (-1, 0, 1, 2)] for index in range(len(ring)))
    return [tuple(point(*values, step / steps) for values in zip(*span)) for span in spans for step in range(steps)]


def is_on_turf(u, v):
    crossings = sum(
        (a[1] > v) != (b[1] > v) and u < between(a, b, (v - a[1]) / (b[1] - a[1]))[0] for a, b in edges(COAST)
    )
    return crossings % 2 == 1


def _taken_ground():
    """Circles in which nothing grows."""
    taken = [((x + ahead, y + ahead), 15) for x, y in RURAL_SLOTS + BATTLE_SLOTS for ahead in (-1, 5)]
    taken += [((x - w / 2, y), 9) for x, y, w, _ in QUAYS]
    taken += [((x, y), max(w, d) * 0.7) for x, y, w, d, _ in FIELDS]
    taken += [((x + 1, y + 1), 10) for _, x, y, *_ in SCENERY]
    taken += [(unproject(u, v - h * lean), radius) for u, v, radius, h in MOUNTAINS for lean in (0, 0.45)]
    for a, b in (leg for lane in LANES for leg in zip(lane, lane[1:])):
        taken += [(between(a, b, share), 4.5) for share in spread(0, 1, round(math.dist(a, b) / 4) + 1)]
    return taken


def groves():
    """Trees and rocks on whatever land is left, as (kind, x, y, size); always the same ones."""
    chance, taken, planted = random.Random(7), _taken_ground(), []
    for _ in range(2600):
        x, y = unproject(chance.uniform(-120, 120), chance.uniform(-100, 106))
        in_town = -WALL - 9 < x < 92 and -WALL - 9 < y < WALL + 6
        inland = all(is_on_turf(*project(x + dx, y + dy)) for dx, dy in ((4, 0), (-4, 0), (0, 4), (0, -4)))
        if in_town or not inland or any(math.dist((x, y), place) < radius for place, radius in taken):
            continue
        stand = math.sin(x * 0.06) + math.cos(y * 0.07 + 1) + chance.uniform(-0.5, 0.5)
        kinds = ("cypress", "cypress", "pine") if stand > 0.7 else ("olive", "olive", "olive", "orange", "shrub")
        planted.append((chance.choice((*kinds, *kinds, "boulder", "blossom")), x, y, chance.uniform(0.85, 1.2)))
        taken.append(((x, y), chance.uniform(6.5, 10)))
    return planted
