"""The island itself, which nothing ever stands behind, and the depth of the water round it."""

import math
import random
from dataclasses import replace

from City import layout
from City import pieces as p
from City.iso import LEFT, RIGHT, UP, Sketch, between, blurred, darker, edges, lighter, path_of, project
from City.iso import rectangle, spread, sprite, unproject
from picture import Picture, mix, tag

DETAIL = 6  # it is the largest picture of the game
DROP = -layout.SEA_LEVEL * UP  # from the turf to the water, on the screen
TURF, CLIFF, LANE, STREET = "#a3c65a", "#c9ad84", "#e3c88f", "#f1e4c3"
SLOPES = (("#9cc257", "#8db552"), ("#8db552", "#cdbb98", "#bfae90"), ("#d8c8a8", "#c4b498"), ("#f0e8d6", "#e0d4bc"))

# The shader "City/Sea" has the same two numbers.
CHART_SIDE = 440  # screen units round the market square
CHART_DEPTH = 60  # how far from land the chart is white


def rim():
    """The edge of the turf, roughened, as (u, v, beach)."""
    chance = random.Random(3)
    return [
        (u + chance.uniform(-1, 1), v + chance.uniform(-0.5, 0.5), beach) for u, v, beach in layout.smooth(layout.COAST)
    ]


def waterline(share=1):
    points = layout.smooth(layout.COAST, 10)
    line = []
    for before, (u, v, beach), after in zip([points[-1], *points], points, [*points[1:], points[0]]):
        du, dv = after[0] - before[0], after[1] - before[1]
        reach = (max(beach, 0) + 1) * share / math.hypot(du, dv)
        line.append((u - dv * reach * _WINDING, v + du * reach * 0.65 * _WINDING + DROP))
    return line


_WINDING = -math.copysign(1, sum(a[0] * b[1] - b[0] * a[1] for a, b in edges(layout.COAST)))


def shore(s):
    chance = random.Random(5)
    s.flat(waterline(), "#e0c890")
    s.flat(waterline(0.78), "#f6e5b4")
    for a, b in sorted(edges(rim()), key=lambda edge: edge[0][1]):
        face = mix(lighter(CLIFF, 0.2), darker(CLIFF, 0.35), chance.uniform(0, 0.4) + 0.5 * (b[1] > a[1]))
        s.flat([a[:2], b[:2], (b[0], b[1] + DROP), (a[0], a[1] + DROP)], face, face)
    s.flat([point[:2] for point in rim()], TURF, lighter(TURF, 0.3))


def meadows():
    """Patches, tufts and flowers within the turf."""
    chance, patches, specks = random.Random(11), "", ""
    for _ in range(150):
        u, v, size = chance.uniform(-120, 120), chance.uniform(-100, 106), chance.uniform(5, 15)
        ring = [(u + size * du * chance.uniform(0.6, 1.2), v + size * dv / 2) for du, dv in _HEXAGON]
        color = chance.choice(("#b9cf68", "#8dba50", "#c9cf78", "#94bf55"))
        patches += tag("path", d=path_of(layout.smooth(ring, 3)), fill=color, opacity=0.55)
    for _ in range(900):
        u, v = chance.uniform(-120, 120), chance.uniform(-100, 106)
        specks += tag("path", d=f"M{u:.1f} {v:.1f}l-.4-.6m.6 .6v-.8m.2 .8l.4-.6", stroke="#79a543", stroke_width=0.16)
        if chance.random() < 0.3:
            petal = chance.choice(("#fff8e0", "#f7d34a", "#e2543f"))
            specks += "".join(
                tag("circle", cx=u + du, cy=v + dv, r=0.22, fill=petal) for du, dv in ((1, 0.4), (1.8, 0))
            )
    turf = tag("clipPath", tag("path", d=path_of([point[:2] for point in rim()])), id="turf")
    return turf + tag("g", patches + specks, clip_path="url(#turf)")


_HEXAGON = [(math.cos(turn), math.sin(turn)) for turn in spread(0, math.tau, 7)[:-1]]


def roads():
    """Drawn in the plane of the ground, so that their width is foreshortened."""

    def strokes(lines, color, width, **attributes):
        course = "".join(path_of(line, False) for line in lines)
        return tag("path", d=course, stroke=color, stroke_width=width, **attributes)

    chance, cobbles = random.Random(2), ""
    for a, b in layout.STREETS:
        for share in spread(0, 1, round(math.dist(a, b) * 0.9)):
            x, y = (value + chance.uniform(-1.5, 1.5) for value in between(a, b, share))
            cobbles += tag("rect", x=x - 0.5, y=y - 0.4, width=1, height=0.8, rx=0.2)
    content = strokes(layout.LANES, mix(LANE, TURF, 0.5), 5.6) + strokes(layout.LANES, LANE, 4.2)
    content += strokes(layout.LANES, lighter(LANE, 0.3), 1.6, stroke_dasharray="7 3 2 4")
    content += "".join(tag("circle", cx=x, cy=y, r=11, fill=LANE, opacity=0.8) for x, y in layout.BATTLE_SLOTS)
    streets = [*layout.STREETS, ((60, layout.GATE), (72, layout.GATE))]
    content += strokes(streets, darker(STREET, 0.2), 4.9) + strokes(streets, STREET, 4.3)
    content += tag("g", cobbles, fill=darker(STREET, 0.1)) + market_square()
    plane = "matrix({:.5f} {:.5f} {:.5f} {:.5f} 0 0)".format(*project(1, 0), *project(0, 1))
    return tag("g", content, transform=plane, fill="none", stroke_linejoin="round", stroke_linecap="round")


def market_square():
    paving = tag("rect", x=-12, y=-12, width=24, height=24, fill=STREET)
    rings = tag("circle", r=10.4, fill=p.MARBLE, stroke=p.TILE, stroke_width=0.7)
    return (
        paving
        + rings
        + tag("circle", r=8.6, stroke=p.BLUE, stroke_width=1, stroke_dasharray="1.3 1.7", stroke_linecap="butt")
    )


def peak(s, x, y, radius, h):
    """Rings of rough facets, from grassy feet to bare rock."""
    chance, sides = random.Random(radius), 11

    def ring(level, reach, rise):
        turns = (math.tau * (index + level / 2 + chance.uniform(-0.2, 0.2)) / sides for index in range(sides))
        spokes = ((turn, radius * reach * chance.uniform(0.85, 1.15)) for turn in turns)
        return [(x + r * math.cos(t), y + r * math.sin(t), h * rise * chance.uniform(0.88, 1.12)) for t, r in spokes]

    profile = ((1.12, 0), (0.82, 0.2), (0.56, 0.52), (0.28, 0.76))
    rings = [ring(level, *shape) for level, shape in enumerate(profile)] + [[(x, y, h)] * sides]
    s.cast(rings[0] + rings[-1])
    facets = []
    for colors, low, high in zip(SLOPES, rings, rings[1:]):
        for (a, b), (c, d) in zip(edges(low), edges(high)):
            facets += [(corners, chance.choice(colors)) for corners in ([a, b, c], [b, d, c]) if len(set(corners)) == 3]
    for corners, color in sorted(facets, key=lambda facet: sum(u + v for u, v, _ in facet[0])):
        s.facet(corners, color, (x, y, -h))
    for foot in rings[1]:
        if foot[0] + foot[1] > x + y and chance.random() < 0.6:
            p.cypress(s, *foot[:2], chance.uniform(4.5, 6.5), foot[2] - 0.3)


def mountains(s):
    for u, v, radius, h in sorted(layout.MOUNTAINS, key=lambda mountain: mountain[1]):
        peak(s, *unproject(u, v), radius, h)


def fields(s):
    for x, y, w, d, color in layout.FIELDS:
        s.box(x, y, 0, w, d, 0.5, color)
        for row in spread(x - w / 2 + 0.9, x + w / 2 - 0.9, round(w / 1.5)):
            furrow = [(row, y - d / 2 + 0.7, 0.5), (row, y + d / 2 - 0.7, 0.5)]
            s.line(furrow, darker(color, 0.16), 0.5, stroke_dasharray=".3 .55")
        p.fence(s, (x - w / 2, y + d / 2 + 0.7), (x + w / 2, y + d / 2 + 0.7))


def hill(s):
    x, y, side, h = layout.HILL
    terrace = s.box(x, y, 0, side, side, h, p.STONE, p.MARBLE).masonry(1.4).band(h - 0.9, 0.9, p.MARBLE)
    s.polygon(rectangle(x, y, h, side - 2, side - 2), TURF, darker(TURF))
    s.polygon(rectangle(x + 3, y + 3, h, side - 10, side - 10), p.PAVING, darker(p.PAVING, 0.15))
    p.flagstones(s, x + 3, y + 3, h, side - 10, side - 10)
    for along in spread(-20, 8, 5):
        terrace.arch(LEFT, along, 0, 3.2, 4.8, darker(p.STONE, 0.3), p.MARBLE)
        terrace.arch(RIGHT, -along, 0, 3.2, 4.8, darker(p.STONE, 0.3), p.MARBLE)
    edge = x + side / 2
    p.stairs(s, edge - 5.5, edge, 0, 9, 6, h, LEFT)
    p.stairs(s, edge, edge - 5.5, 0, 9, 6, h, RIGHT)
    p.cypress(s, edge + 2.4, edge + 2.4, 8)


def quays(s):
    for x, y, w, d in layout.QUAYS:
        quay = s.box(x, y, layout.SEA_LEVEL, w, d, -layout.SEA_LEVEL, p.STONE, p.PAVING).masonry(1.25)
        quay.band(0, 0.5, "#7fa184")
        p.flagstones(s, x, y, 0, w, d, 3)
    s.settle()
    x, y, w, d = layout.QUAYS[0]
    for along in spread(y - d / 2 + 2, y + d / 2 - 2, 15):
        s.lathe(x + w / 2 - 1, along, 0, [(0.4, 0), (0.35, 0.8), (0.55, 1), (0.3, 1.3)], p.WOOD, 10)


def reefs(s):
    chance = random.Random(8)
    for u, v, beach in sorted(rim(), key=lambda point: point[1]):
        x, y = unproject(u + chance.uniform(-1, 1), v + 0.8)
        if 0.6 < beach < 3.4 and not (x > 66 and -62 < y < 135):
            p.crag(s, x, y, chance.uniform(2, 4.4), chance.uniform(2.5, 6), z=layout.SEA_LEVEL)


def island():
    land, relief = Sketch(), Sketch()
    shore(land)
    land.settle()
    for part in (quays, reefs, mountains, fields, hill):
        part(relief)
    left, top, width, height = land.bounds(4)
    headroom = max(0, top - relief.bounds()[1])
    body = land.svg() + meadows() + roads() + relief.svg()
    # The ground is the largest picture of the city, and flat colours lose nothing that shows in five bits.
    return replace(sprite(body, left, top - headroom, width, height + headroom, DETAIL), sixteen_bits=True)


def sea_chart():
    """Grey that rises from black at the shore as the square root of the distance to it."""
    outlines = [waterline()]
    outlines += [
        [project(*corner) for corner in rectangle(x, y, layout.SEA_LEVEL, w, d)] for x, y, w, d in layout.QUAYS
    ]
    outlines += [[(u + du * 8, v + DROP + dv * 4) for du, dv in _HEXAGON] for u, v in layout.ISLETS]
    shores = [tag("path", d=path_of([(u, 2 * v) for u, v in outline])) for outline in outlines]
    bands = ""
    for share in spread(1, 0, 48):
        grey = mix("#000000", "#ffffff", share)
        bands += tag("g", "".join(shores), fill=grey, stroke=grey, stroke_width=2.0 * CHART_DEPTH * share**2)
    half = CHART_SIDE / 2
    chart = tag("g", bands, transform=f"translate({half} {half}) scale(1 .5)", stroke_linejoin="round")
    sea = tag("rect", width=CHART_SIDE, height=CHART_SIDE, fill="#fff")
    return Picture(CHART_SIDE, CHART_SIDE, sea + blurred(chart, 0.7), scale=1.4)
