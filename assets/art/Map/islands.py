"""The kinds of island: the tiles that each covers, and a drawing that follows them."""

import math
import random
from typing import NamedTuple

from City import pieces as p
from City.iso import LEFT, Sketch, between, blurred, darker, edges, lighter, lit, middle, path_of, project, sprite
from picture import tag

TILE = 25
DETAIL = 5
POINTS = 44  # of a coast
CLIFF = "#d9c3a0"


class Kind(NamedTuple):
    name: str
    plan: str  # rows with blanks between them; "#" is land
    summit: float = 0
    landmark: object = None

    @property
    def rows(self):
        return self.plan.split()

    @property
    def cells(self):
        return [(r, c) for r, row in enumerate(self.rows) for c, sign in enumerate(row) if sign == "#"]


KINDS = [
    Kind("skerry", "#", 9),
    Kind("spit", "# #", landmark=lambda s, x, y, z: p.statue(s, x, y, z, 10)),
    Kind("ridge", "##", 12),
    Kind("grove", "## ##", landmark=lambda s, x, y, z: p.rotunda(s, x, y, z, 4, 5, p.BLUE)),
    Kind("horn", "## ## #.", 17),
    Kind("sanctuary", "### ###", landmark=lambda s, x, y, z: p.temple(s, x, y, z, 9, 14, 5.5, LEFT)),
    Kind("mount", ".## ### ##.", 27),
    Kind("highland", ".## ### ### ##.", 21, lambda s, x, y, z: p.temple(s, x, y, z, 8, 11, 5, LEFT)),
]


def coast(centre, reaches):
    turns = (math.tau * index / POINTS for index in range(POINTS))
    return [(centre[0] + reach * math.cos(t), centre[1] + reach * math.sin(t)) for reach, t in zip(reaches, turns)]


def survey(kind):
    """The island's middle, measured from its pivot, and how far the land reaches in each direction."""
    centre = middle([((row + 0.5) * TILE, -(column + 0.5) * TILE) for row, column in kind.cells])

    def reach(index):
        ahead = (coast(centre, [distance] * POINTS)[index] for distance in range(100))
        return next(n for n, (x, y) in enumerate(ahead) if (x // TILE, -y // TILE) not in kind.cells)

    rough, chance = [reach(index) for index in range(POINTS)], random.Random(kind.name)
    phase = chance.uniform(0, math.tau)
    smooth = (sum(rough[(index + step) % POINTS] for step in range(-2, 3)) / 5 for index in range(POINTS))
    return centre, [
        value * (0.93 + 0.07 * math.sin(index * math.tau * 5 / POINTS + phase)) + chance.uniform(-0.5, 0.5)
        for index, value in enumerate(smooth)
    ]


def terrace(s, outline, low, high, wall, top):
    """Ground raised on a cliff."""
    for a, b in sorted(edges(outline), key=lambda edge: sum(middle(edge))):
        length = math.dist(a, b) or 1
        fill = lit(wall, ((b[1] - a[1]) / length, (a[0] - b[0]) / length, 0.1))
        s.polygon([(*a, low), (*b, low), (*b, high), (*a, high)], fill, fill)
    s.polygon([(*point, high) for point in outline], top, lighter(top))


def surf_rings(centre, reaches):
    """Pale water and white foam round a shore."""

    def ring(out, **paint):
        return tag("path", d=path_of([project(*at) for at in coast(centre, [r + out for r in reaches])]), **paint)

    shallows = blurred(ring(13, fill="#35c9d2", opacity=0.7), 3) + blurred(ring(6, fill="#97efdd"), 1.4)
    breaker = ring(5.5, fill="none", stroke="#fff", stroke_width=0.4, stroke_dasharray="9 4 3 6", opacity=0.75)
    us, vs = zip(*(project(*at) for at in coast(centre, [r + 13 for r in reaches])))
    box = math.floor(min(us)) - 9, math.floor(min(vs)) - 9, int(max(us) - min(us)) + 19, int(max(vs) - min(vs)) + 19
    return sprite(shallows + breaker + ring(1.5, fill="#fff", opacity=0.9), *box, 3)


def inland(kind, centre, reaches, z):
    """What stands on the island, as places and the calls that draw there."""
    chance, things, taken = random.Random(kind.name), [], []

    def put(place, room, draw):
        if all(math.dist(place, other) > room + space for other, space in taken):
            taken.append((place, room))
            things.append((place, draw))

    if kind.summit:
        wide = kind.summit * 0.62
        peak = (centre[0] - 12, centre[1] - 3) if kind.landmark else centre
        put(peak, wide * 0.8, lambda s, x, y: p.crag(s, x, y, wide, kind.summit, CLIFF, z, peak=0.16))
        for turn in (0.0, 1.7):
            foot = (peak[0] + wide * 0.7 * math.cos(turn), peak[1] + wide * 0.7 * math.sin(turn))
            taken.append((foot, wide * 0.4))
            things.append((foot, lambda s, x, y: p.crag(s, x, y, wide * 0.5, kind.summit * 0.4, CLIFF, z, p.GRASS)))
    if kind.landmark:
        place = (centre[0] + 19, centre[1] + 7) if kind.summit else centre
        taken.append((place, 7 if len(kind.cells) > 2 else 3))
        things.append((place, lambda s, x, y: kind.landmark(s, x, y, z)))
    plants = (
        lambda s, x, y: p.cypress(s, x, y, 8, z),
        lambda s, x, y: p.tree(s, x, y, 0.9, p.OLIVE, z),
        lambda s, x, y: p.tree(s, x, y, 1, p.LEAF, z),
        lambda s, x, y: p.bush(s, x, y, z=z),
    )
    for _ in range(7 * len(kind.cells)):
        place = between(centre, chance.choice(coast(centre, reaches)), math.sqrt(chance.random()) * 0.66)
        put(place, 2, chance.choice(plants))
    return things


def island(kind):
    """The land and its surf."""
    centre, reaches = survey(kind)
    s, height = Sketch(), 2 + len(kind.cells) * 0.35
    terrace(s, coast(centre, reaches), -0.4, 0.2, darker(p.SAND, 0.1), lighter(p.SAND))
    back = (centre[0] - 1, centre[1] - 1)
    terrace(s, coast(back, [r * 0.8 for r in reaches]), 0.2, height, CLIFF, p.GRASS)
    s.polygon([(*at, height) for at in coast(back, [r * 0.58 for r in reaches[3:] + reaches[:3]])], "#abcd63")
    s.settle()
    for place, draw in sorted(inland(kind, back, reaches, height), key=lambda thing: sum(thing[0])):
        draw(s, *place)
    for place in coast(centre, reaches)[1:12:5]:
        p.crag(s, *place, 2, 2.2)
    return s.picture(DETAIL), surf_rings(centre, reaches)
