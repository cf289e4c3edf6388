"""What buildings and scenery are put together from. Each piece draws itself into the sketch `s`."""

import math
import random

from City.iso import LEFT, OPENING, RIGHT, between, circle, darker, lighter, lit, rectangle, spread

MARBLE, STUCCO, OCHRE, ROSE = "#fbf8f0", "#fdf2dc", "#f2cf90", "#efb49a"
STONE, PAVING, ROCK, IRONSTONE = "#dfd2b2", "#efe4c8", "#c4b9a4", "#8f8a90"
TILE, BLUE, TEAL, RED, PURPLE = "#e5703f", "#3487d2", "#2db5b0", "#cf4034", "#8a4fb8"
GOLD, BRONZE, IRON = "#f7c63f", "#cf9045", "#5d6674"
WOOD, PLANK, THATCH = "#9a6638", "#d3a467", "#e2bd68"
GRASS, SOIL, SAND, WATER = "#9cc257", "#b98352", "#ecd7a2", "#5fd6dc"
LEAF, OLIVE, CYPRESS, BLOSSOM = "#62a63e", "#8dab5c", "#3c7f47", "#e8609a"

PLOT = 20  # the side of a building's ground


def yard(s, color=PAVING, side=PLOT):
    """The ground of a building. It hides the empty plot beneath."""
    s.box(0, 0, -0.5, side, side, 0.5, STONE)
    s.polygon(rectangle(0, 0, 0, side - 1.2, side - 1.2), color, darker(color, 0.12))
    if color == PAVING:
        flagstones(s, 0, 0, 0, side - 1.2, side - 1.2)
    s.settle()


def flagstones(s, x, y, z, w, d, pitch=2.4):
    joint = darker(PAVING, 0.09)
    for along in spread(x - w / 2, x + w / 2, round(w / pitch) + 1):
        s.line([(along, y - d / 2, z), (along, y + d / 2, z)], joint)
    for along in spread(y - d / 2, y + d / 2, round(d / pitch) + 1):
        s.line([(x - w / 2, along, z), (x + w / 2, along, z)], joint)


def steps(s, x, y, z, w, d, count, color=MARBLE):
    """Steps all round a floor of that size. Gives the floor's height."""
    for index in range(count):
        extra = 1.1 * (count - 1 - index)
        s.box(x, y, z + index * 0.5, w + extra, d + extra, 0.5, color)
    return z + count * 0.5


def stairs(s, x, y, z, width, length, h, facing):
    """From height z + h at (x, y) down towards `facing`."""
    count = round(h / 0.7)
    for index in range(count):
        out, run = length * (index + 0.5) / count, length / count
        size = (width, run) if facing == LEFT else (run, width)
        s.box(x + out * facing[0], y + out * facing[1], z, *size, h * (1 - index / count), MARBLE)


def column(s, x, y, z, h, radius=0.48, color=MARBLE):
    s.cylinder(x, y, z, radius, h - 0.35, color, taper=0.82, sides=10)
    s.box(x, y, z + h - 0.35, radius * 2.3, radius * 2.3, 0.35, MARBLE)


def colonnade(s, x, y, z, w, d, h, pitch=2.2, color=MARBLE):
    """Columns along the two sides in sight."""
    places = [(along, y + d / 2) for along in spread(x - w / 2, x + w / 2, round(w / pitch) + 1)]
    places += [(x + w / 2, along) for along in spread(y - d / 2, y + d / 2, round(d / pitch) + 1)[:-1]]
    for place in sorted(places, key=sum):
        column(s, *place, z, h, pitch * 0.21, color)


def temple(s, x, y, z, w, d, h, facing=LEFT, roof=TILE, trim=BLUE, shafts=MARBLE, pitch=2.2, gilded=False):
    floor = steps(s, x, y, z, w + 0.6, d + 0.6, 2)
    s.polygon(rectangle(x, y, floor, w - 1, d - 1), lit(STONE, RIGHT))
    s.box(x, y, floor, w - 3, d - 3, h, "#b5a6a0").panel(facing, 0, 0, 2, h * 0.7)
    colonnade(s, x, y, floor, w - 1.2, d - 1.2, h, pitch, shafts)
    beam = s.box(x, y, floor + h, w, d, 1.2, MARBLE).band(0.4, 0.55, trim)
    rise = (w if facing == LEFT else d) * 0.24
    s.roof(x, y, beam.top, w + 0.8, d + 0.8, rise, roof, facing, field=trim)
    if gilded:
        front = (x + facing[0] * (w / 2 + 0.4), y + facing[1] * (d / 2 + 0.4))
        s.ball((*front, beam.top + rise * 0.38), rise * 0.17, GOLD)
        for end in ((2 * x - front[0], 2 * y - front[1]), front):
            s.lathe(*end, beam.top + rise, [(0.25, 0), (0.6, 0.6), (0, 1.7)], GOLD)
    return beam.top + rise


def rotunda(s, x, y, z, radius, h, color, domed=True):
    s.cylinder(x, y, z, radius + 1, 0.5, MARBLE)
    s.cylinder(x, y, z + 0.5, radius + 0.4, 0.5, MARBLE, lit(STONE, RIGHT))
    s.cylinder(x, y, z + 1, radius * 0.6, h, "#b5a6a0")
    for place in sorted(circle(x, y, z + 1, radius - 0.4, round(radius * 2.8)), key=sum):
        column(s, *place, h, 0.42)
    s.cylinder(x, y, z + 1 + h, radius + 0.3, 1, MARBLE)
    if domed:
        s.dome(x, y, z + 2 + h, radius - 0.3, color)
    else:
        s.cylinder(x, y, z + 2 + h, radius + 0.8, radius * 0.6, color, taper=0.02)
    s.ball((x, y, z + 2.2 + h + radius * (0.93 if domed else 0.6)), 0.5, GOLD)


def storey(s, x, y, z, w, d, h, color, door):
    block = s.box(x, y, z, w, d, h, color).band(h - 0.7, 0.7, darker(color, 0.12))
    for side in (LEFT, RIGHT):
        if h > 6:
            block.windows(side, h - 2.6)
        if side == door:
            block.arch(side, 0, 0, 1.6, 2.7, BLUE, MARBLE)
        else:
            block.windows(side, 1.5)
    return block


def house(s, x, y, w, d, h, color=STUCCO, roof=TILE, facing=LEFT, hip=False, z=0, door=LEFT):
    block = storey(s, x, y, z, w, d, h, color, door)
    span = w if facing == LEFT else d
    s.roof(x, y, block.top, w + 1, d + 1, span * 0.3, roof, facing, min(w, d) / 2 if hip else 0, color)
    return block


def cube_house(s, x, y, w, d, h, z=0, door=LEFT):
    """Whitewashed, with a roof terrace."""
    block = storey(s, x, y, z, w, d, h, MARBLE, door)
    s.polygon(rectangle(x, y, block.top, w - 1, d - 1), STONE, darker(STONE, 0.15))
    return block


def battlements(s, block, pitch=1.9):
    corners = rectangle(block.x, block.y, block.top, block.w - 0.9, block.d - 0.9)
    places = set()
    for a, b in zip(corners, corners[1:] + corners[:1]):
        places |= {between(a, b, share) for share in spread(0, 1, max(2, round(math.dist(a, b) / pitch) + 1))}
    for place in sorted(places, key=lambda place: (sum(place), place)):
        s.box(*place, 0.9, 0.9, 0.9, block.color)


def tower(s, x, y, side, h, color=STONE, roof=None):
    shaft = s.box(x, y, 0, side, side, h, color).masonry()
    for wall in (LEFT, RIGHT):
        shaft.arch(wall, 0, h - 3.2, 0.8, 1.9)
    crown = s.box(x, y, h, side + 0.9, side + 0.9, 0.9, color, darker(color, 0.14))
    if roof:
        s.roof(x, y, crown.top, side + 1.6, side + 1.6, side * 0.55, roof, hip=side / 2 + 0.8)
    else:
        battlements(s, crown)
    return shaft


def post(s, x, y, z, h, color=WOOD, side=0.4):
    s.box(x, y, z, side, side, h, color)


def awning(s, x, y, w, d, h, color, z=0):
    """Striped cloth on four posts, sloping towards the left."""
    for corner in sorted(rectangle(x, y, z, w - 0.5, d - 0.5), key=sum):
        post(s, *corner, h, side=0.3)
    back, front, top = y - d / 2, y + d / 2, z + h
    s.cast(rectangle(x, y, top, w, d))
    cuts = spread(x - w / 2, x + w / 2, 2 * round(w / 2) + 2)
    for index, (a, b) in enumerate(zip(cuts, cuts[1:])):
        cloth = MARBLE if index % 2 else color
        s.polygon([(a, back, top + 1.2), (b, back, top + 1.2), (b, front, top), (a, front, top)], cloth, cloth)
        hem = [(a, front, top), (b, front, top), (b, front, top - 0.5), ((a + b) / 2, front, top - 0.8)]
        s.polygon([*hem, (a, front, top - 0.5)], darker(cloth, 0.12))


def stall(s, x, y, color, goods=(TILE, GOLD, LEAF)):
    s.box(x, y + 1, 0, 4, 1.6, 1.2, PLANK)
    for along, ware in zip(spread(x - 1.3, x + 1.3, len(goods)), goods):
        s.ball((along, y + 1.2, 1.5), 0.55, ware)
    awning(s, x, y, 5, 3.6, 3.6, color)


def tent(s, x, y, w, d, color):
    walls = s.box(x, y, 0, w, d, 1.8, MARBLE)
    s.roof(x, y, 1.8, w + 0.5, d + 0.5, w * 0.45, color, gable=MARBLE, field=MARBLE)
    walls.paint(LEFT, [(-1, 0), (1, 0), (0, 2.8)], OPENING)


def fence(s, start, end, h=1.4):
    for share in spread(0, 1, round(math.dist(start, end) / 2) + 1):
        post(s, *between(start, end, share), 0, h, side=0.32)
    for up in (h * 0.45, h * 0.85):
        s.line([(*start, up), (*end, up)], PLANK, 0.22)


def flagpole(s, x, y, z, h, color="red", busy_only=False):
    s.line([(x, y, z), (x, y, z + h)], darker(WOOD), 0.24)
    s.ball((x, y, z + h + 0.2), 0.3, GOLD)
    s.mark(f"flag_{color}", x, y, z + h - 0.2, busy_only=busy_only)


def brazier(s, x, y, z=0, busy_only=False):
    s.lathe(x, y, z, [(0.6, 0), (0.25, 0.5), (0.25, 1.4), (0.9, 2.1)], BRONZE)
    s.blob((x, y, z + 2.1), 0.65, OPENING, squash=0.5)
    s.mark("fire", x, y, z + 2, 0.6, busy_only)


def amphora(s, x, y, z=0, size=1, color=TILE):
    profile = [(0.3, 0), (0.7, 0.9), (0.65, 1.4), (0.25, 1.8), (0.4, 2.1)]
    s.lathe(x, y, z, [(radius * size, up * size) for radius, up in profile], color, 10)
    s.blob((x, y, z + 2.1 * size), 0.27 * size, OPENING, squash=0.5)


def crate(s, x, y, z=0, side=1.7):
    block = s.box(x, y, z, side, side, side, PLANK)
    for wall in (LEFT, RIGHT):
        s.line([block.at(wall, -side / 2, 0), block.at(wall, side / 2, side)], WOOD, 0.18)


def chest(s, x, y, z=0, color=WOOD, size=1):
    block = s.box(x, y, z, 2.6 * size, 1.8 * size, 1.3 * size, color).band(1.05 * size, 0.25 * size, GOLD)
    s.box(x, y, block.top, 2.6 * size, 1.8 * size, 0.6 * size, color, taper=0.78)
    for along in (-0.95, 0, 0.95):
        block.panel(LEFT, along * size, 0 if along else 0.6 * size, 0.35 * size, (1.3 if along else 0.7) * size, GOLD)


def pool(s, x, y, w, d):
    s.box(x, y, 0, w, d, 0.5, MARBLE)
    s.polygon(rectangle(x, y, 0.5, w - 1, d - 1), WATER, darker(WATER))
    s.line([(x - w / 5, y, 0.5), (x + w / 8, y, 0.5)], lighter(WATER, 0.7), 0.2)


def statue(s, x, y, z, h, color=MARBLE):
    """A spearman on a plinth."""
    base = s.box(x, y, z, h * 0.34, h * 0.34, h * 0.26, MARBLE).band(h * 0.17, h * 0.04, GOLD).top
    profile = [(0.15, 0), (0.09, 0.42), (0.15, 0.68), (0.04, 0.76)]
    s.lathe(x, y, base, [(radius * h, up * h) for radius, up in profile], color, 10)
    s.blob((x, y, base + h * 0.95), h * 0.085, darker(color, 0.12), squash=0.8)
    s.ball((x, y, base + h * 0.85), h * 0.08, color)
    hand = (x - h * 0.17, y + h * 0.17)
    s.line([(x, y, base + h * 0.66), (*hand, base + h * 0.58)], color, h * 0.06)
    s.line([(*hand, base), (*hand, base + h * 1.15)], darker(color, 0.2), h * 0.03)
    s.ball((x + h * 0.13, y - h * 0.05, base + h * 0.42), h * 0.15, color)


def crane(s, x, y, h, reach, load=MARBLE, z=0):
    tip = (x + reach[0], y + reach[1], z + h + 1.5)
    s.box(x, y, z, 2, 2, 0.6, WOOD)
    post(s, x, y, z + 0.6, h, side=0.6)
    s.line([(x - reach[0] * 0.3, y - reach[1] * 0.3, z + h - 1), tip], PLANK, 0.5)
    s.line([(x, y, z + h * 0.5), between((x, y, z + h - 0.5), tip, 0.6)], WOOD, 0.32)
    s.line([tip, (*tip[:2], z + h - 2.5)], OPENING, 0.12)
    s.box(*tip[:2], z + h - 4, 1.7, 1.7, 1.5, load)


def crag(s, x, y, radius, h, color=ROCK, z=0, cap=None, peak=0.45):
    chance = random.Random(f"{x} {y} {radius}")
    foot = [between((x, y, z), corner, chance.uniform(0.82, 1.12)) for corner in circle(x, y, z, radius, 7)]
    summit = (x - radius * 0.1, y - radius * 0.08)
    waist = [(*between(summit, corner[:2], 0.45 + peak * 0.65), z + h * chance.uniform(0.45, 0.65)) for corner in foot]
    top = [(*between(summit, corner[:2], peak), z + h) for corner in foot]
    s.solid(foot, waist, color, smooth=True)
    s.solid(waist, top, lighter(color, 0.12), cap, smooth=True)


def cypress(s, x, y, h=9, z=0):
    post(s, x, y, z, 1)
    profile = [(0.07, 0.08), (0.14, 0.25), (0.13, 0.5), (0.07, 0.8), (0, 1)]
    s.lathe(x, y, z, [(radius * h, up * h) for radius, up in profile], CYPRESS, 9)


def tree(s, x, y, size=1, color=OLIVE, z=0, fruit=None):
    s.cast(circle(x, y, z + 3.2 * size, 2.7 * size))
    s.line(
        [(x, y, z), (x + 0.3 * size, y, z + 1.5 * size), (x, y + 0.3 * size, z + 3 * size)], darker(WOOD), 0.6 * size
    )
    clumps = ((1, -0.9, 3.7, 1.6), (-1.1, 1, 3.6, 1.55), (-0.2, -0.2, 5, 1.75), (0.7, 0.6, 3.9, 1.45))
    for dx, dy, up, radius in clumps:
        centre = (x + dx * size, y + dy * size, z + up * size)
        s.ball(centre, radius * size, color)
        for shift in ((0.5, 0.2), (-0.6, 0.5), (0.1, -0.7)) if fruit else ():
            s.blob(centre, 0.22 * size, fruit, (shift[0] * size, shift[1] * size))


def bush(s, x, y, color=LEAF, size=1, z=0):
    s.cast(circle(x, y, z + 0.6, 1.3 * size))
    for dx, dy, radius in ((0.5, -0.5, 0.9), (-0.5, 0.5, 0.8), (0.3, 0.4, 0.7)):
        s.ball((x + dx * size, y + dy * size, z + radius * size), radius * size, color)


def ripple(s, x, y, w, d, z=0):
    """The pale water round something that floats."""
    for grow, opacity in ((1.2, 0.16), (1.05, 0.3)):
        ring = [(x + u * w * grow / 2, y + v * d * grow / 2, z) for u, v, _ in circle(0, 0, 0, 1, 24)]
        s.polygon(ring, "#ffffff", opacity=opacity)
    s.settle()


def hull(s, length, beam, color, stripe, oars=0):
    """A ship along y, bow to the left. Gives the height of her deck."""

    def ring(z, scale, sheer):
        side = [(beam / 2 * (1 - abs(t) ** 2.4), t * length / 2, z + sheer * t * t) for t in spread(-1, 1, 11)]
        return [
            (x * scale, y * (0.5 + scale / 2), up) for x, y, up in side + [(-x, y, up) for x, y, up in side[-2:0:-1]]
        ]

    deck, rise = beam * 0.36, beam * 0.22
    ripple(s, 0, 0, beam * 1.1, length)
    s.solid(ring(0, 0.72, 0), ring(deck * 0.7, 0.96, rise), color, smooth=True)
    s.solid(ring(deck * 0.7, 0.96, rise), ring(deck, 1, rise), stripe, smooth=True)
    s.polygon(ring(deck, 0.86, rise * 0.8), PLANK, darker(PLANK))
    for along in spread(-length * 0.3, length * 0.3, 9):
        up = deck + rise * 0.8 * (2 * along / length) ** 2
        s.line([(-beam * 0.3, along, up), (beam * 0.3, along, up)], darker(PLANK, 0.18))
    for end, curl in ((-1, 0.6), (1, 0.3)):
        stem = [(0.47, 0), (0.53, curl * 0.5), (0.52, curl * 0.9), (0.48, curl)]
        s.line([(0, end * length * out, deck + rise * 0.7 + up * beam) for out, up in stem], stripe, beam * 0.1)
    for along in spread(-length * 0.25, length * 0.25, oars) if oars else ():
        s.line([(beam * 0.46, along, deck * 0.7), (beam * 0.95, along - 1, 0)], PLANK, 0.24)
    eye = (beam * 0.23, length * 0.36, deck * 0.75)
    s.blob(eye, beam * 0.07, MARBLE, squash=0.7)
    s.blob(eye, beam * 0.035, OPENING)
    return deck


def sail(s, y, z, h, width, color, cloth=MARBLE):
    """A mast with a striped square sail that bellies towards the bow."""
    head, foot = z + h * 0.92, z + h * 0.3
    s.line([(0, y - h * 0.6, z + 0.6), (0, y, z + h)], darker(WOOD), 0.1)
    post(s, 0, y, z, h, side=0.45)
    cuts = spread(-width / 2, width / 2, 8)
    for index, pair in enumerate(zip(cuts, cuts[1:])):
        a, b = (
            [(x, y + 0.4 + h * 0.13 * math.sin(t * 2.6), head + (foot - head) * t) for t in spread(0, 1, 7)]
            for x in pair
        )
        fill = darker(color if index % 2 else cloth, index * 0.018)
        s.polygon(a + b[::-1], fill, fill)
    s.line([(-width * 0.56, y + 0.4, head), (width * 0.56, y + 0.4, head)], WOOD, 0.4)
    s.cast([(x, y, up) for x in (-width / 2, width / 2) for up in (foot / 2, head / 2)])


def vine_row(s, x, start, end, ripe=True):
    s.polygon(rectangle(x, (start + end) / 2, 0, 1.5, end - start + 1), darker(SOIL, 0.16))
    for y in spread(start, end, round((end - start) / 1.5) + 1):
        s.cast(circle(x, y, 1.2, 0.8, 6))
        post(s, x, y, 0, 1, side=0.2)
        s.ball((x, y, 1.6), 0.8, LEAF)
        if ripe:
            s.blob((x + 0.5, y, 1.1), 0.3, PURPLE, squash=1.35)
