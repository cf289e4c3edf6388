"""The buildings inside the wall. `tier` is 0, 1 or 2: the range of levels that the drawing stands for."""

import math

from City import pieces as p
from City.iso import LEFT, OPENING, RIGHT, circle, darker, rectangle, spread
from City.pieces import BLUE, BRONZE, GOLD, MARBLE, OCHRE, RED, STONE, STUCCO, TEAL, TILE, WOOD


def town_hall(s, tier):
    base = s.box(0, 0, 0, 27 + 3 * tier, 27 + 3 * tier, 1.4 + 0.7 * tier, STONE, p.PAVING).masonry(0.7)
    floor, edge = base.top, base.w / 2
    p.flagstones(s, 0, 0, floor, base.w, base.d)
    p.stairs(s, 0, edge, 0, 10, 2 + tier, floor, LEFT)
    s.settle()
    if tier == 2:
        p.rotunda(s, -10, -10, floor + 5, 4.6, 7, GOLD)
        s.box(-10, -10, floor, 11, 11, 5, MARBLE, STONE)
    if tier:
        p.temple(s, -10, 1, floor, 9, 10, 4 + tier, RIGHT)
    else:
        p.cypress(s, -11, -3, 10, floor)
        p.cypress(s, -11, 3, 8, floor)
    width, depth = 14 + tier, 20 + 2.5 * tier
    top = p.temple(
        s, 0, -1, floor, width, depth, 7.5 + 1.7 * tier, pitch=2.6, gilded=tier > 0, trim=(RED, BLUE, BLUE)[tier]
    )
    p.flagpole(s, 0, -4, top, 4.5, "blue")
    if tier:
        p.temple(s, 11.5, -4, floor, 7, 10, 3.5 + tier, RIGHT, gilded=tier == 2)
    else:
        p.bush(s, 11, -8, z=floor)
        p.amphora(s, 11, 0, floor)
    for x in (-6.5, 6.5):
        p.brazier(s, x, edge - 1.5, floor)
    if tier:
        p.statue(s, edge - 3, edge - 4, floor, 3 + 2.5 * tier, GOLD if tier == 2 else MARBLE)


def academy(s, tier):
    p.yard(s)
    p.cypress(s, -7.5, -7.5)
    if tier:
        p.temple(s, -6, 2, 0, 5.5, 11, 3.6, roof=BLUE)
    size = 9 + tier
    hall = s.box(1.5, -3, 0, size, size, 5 + 1.3 * tier, MARBLE).band(4.2 + 1.3 * tier, 0.45, BLUE)
    for along in (-3, 0, 3):
        hall.arch(RIGHT, along, 1.4, 1.2, 2.6 + tier * 0.6)
    if tier == 2:
        p.rotunda(s, 1.5, -3, hall.top - 0.5, 4.2, 2.6, BLUE)
    else:
        s.cylinder(1.5, -3, hall.top, 4 + 0.4 * tier, 1.2, MARBLE)
        s.dome(1.5, -3, hall.top + 1.2, 3.7 + 0.4 * tier, BLUE)
    p.temple(s, 1.5, 4, 0, 7, 4.4, 3.4 + 0.5 * tier, roof=BLUE, trim=GOLD)
    s.lathe(7.6, 7, 0, [(1, 0), (0.4, 0.6), (0.4, 2)], MARBLE)
    s.ball((7.6, 7, 3), 1 + 0.15 * tier, GOLD if tier else BRONZE)
    s.mark("sparkles", 1.5, -3, hall.top + 5, busy_only=True)
    s.mark("elder", -3, 8.5, 0, busy_only=True)


def forge(s, tier):
    p.yard(s, "#cdbb9c")
    for x, y, h in ((-5, -5.5, 11 + 2 * tier), (1.5, -6.5, 10 + tier))[: 1 + (tier > 0)]:
        s.box(x, y, 0, 4.2, 4.2, h, "#c9805a", taper=0.6)
        s.box(x, y, h, 3.1, 3.1, 0.7, STONE, OPENING)
        s.mark("smoke", x, y, h + 1, busy_only=True)
    shop = s.box(-2, -1, 0, 10 + tier, 8, 4.4 + tier, p.ROCK).masonry()
    shop.arch(LEFT, -1, 0, 4, 3.7, frame=STONE)
    shop.arch(LEFT, -1, 0, 2.6, 2.2, "#ff9a2e")
    shop.windows(RIGHT, 2, "#ffb347")
    s.roof(-2, -1, shop.top, shop.w + 1, 9, 2.8, (p.PLANK, p.IRON, p.IRON)[tier], RIGHT, gable=p.ROCK)
    s.mark("fire", -3, 3.2, 0.2, 0.8, True)
    if tier:
        s.cylinder(6.6, -3, 0, 2.6, 2 + tier, "#c9805a")
        s.dome(6.6, -3, 2 + tier, 2.6, BRONZE if tier == 2 else "#c9805a")
    if tier == 2:
        p.statue(s, -7.5, 7, 0, 5, BRONZE)
    s.cylinder(3, 6.5, 0, 1.1, 1.2, WOOD)
    s.box(3, 6.5, 1.2, 1.4, 0.8, 0.9, p.IRON, taper=1.9)
    s.cylinder(7.3, 4, 0, 1.2, 1.6, WOOD, p.WATER)
    s.mark("worker", 0.5, 8, 0, busy_only=True)


def vault(s, tier):
    p.yard(s)
    side = 11 + 1.5 * tier
    floor = p.steps(s, -1, -1, 0, side + 1, side + 1, 2, STONE)
    keep = s.box(-1, -1, floor, side, side, 5 + tier, (STONE, MARBLE, MARBLE)[tier]).masonry()
    keep.disc(LEFT, 0, 2.5, 2.2, GOLD if tier else BRONZE, darker(STONE))
    keep.disc(LEFT, 0, 2.5, 1.4, darker(GOLD, 0.2))
    keep.disc(LEFT, 0, 2.5, 0.5, OPENING)
    for x, y, z in rectangle(-1, -1, floor, side, side)[1:]:
        s.box(x, y, z, 1.7, 1.7, keep.h, STONE)
    top = keep.top
    for step in range(2 + tier):
        width = side + 1.8 - step * 3
        top = s.box(-1, -1, top, width, width, 1, keep.color).band(0.2, 0.4, GOLD if tier else BRONZE).top
    s.cylinder(-1, -1, top, 3.4, 2.6, (BRONZE, TEAL, GOLD)[tier], taper=0.02, sides=4 if tier == 0 else 8)
    for x, y in ((8, 2), (5.5, 8.2), (-6, 8.3))[: tier + 1]:
        p.chest(s, x, y, size=0.85)
    s.mark("halo", -1, -1, 5, 2.4, True)
    s.mark("sparkles", -1, -1, top + 1, busy_only=True)


def trading_post(s, tier):
    p.yard(s)
    if tier:
        p.temple(s, 0, -6, 0, 17, 6, 3.2 + tier, RIGHT, trim=TEAL, gilded=tier == 2)
    else:
        p.house(s, -3, -6, 10, 6, 4, OCHRE, facing=RIGHT)
    if tier == 2:
        p.tower(s, -7, 0.5, 3.6, 10, MARBLE, TEAL)
    else:
        p.crate(s, -7, 0)
    for x, y, color in ((-0.5, 1, RED), (6, 1, BLUE), (-5.5, 6.6, GOLD), (1, 6.8, TEAL))[: 2 + tier]:
        p.stall(s, x, y, color)
    p.crate(s, 7.6, 6)
    p.amphora(s, 5.8, 7.8)
    p.amphora(s, 7.8, 8.2, color=OCHRE)
    s.mark("porter", 3.5, 4.5, 0, busy_only=True)


def hall_of_heroes(s, _tier):
    p.yard(s)
    p.temple(s, -6.5, 1, 0, 5, 15, 4.2, trim=RED)
    p.temple(s, 2.6, -6.5, 0, 12, 5, 4.2, RIGHT, trim=RED)
    s.cylinder(3, 3, 0, 5, 0.5, MARBLE, p.GRASS, sides=20)
    p.statue(s, 3, 3, 0.5, 11, GOLD)
    p.brazier(s, 8.2, -1.5)
    p.brazier(s, -1.5, 8.2)


def embassy(s, tier):
    p.yard(s)
    if tier:
        p.house(s, -6, -1, 6, 12, 3.5 + tier, MARBLE, TEAL, hip=True)
    hall = p.house(s, 0.5, -3, 9, 10, 6.2 + 1.2 * tier, MARBLE, TEAL, hip=True)
    if tier == 2:
        p.rotunda(s, 0.5, -3, hall.top + 0.8, 2.2, 2.2, GOLD)
        p.house(s, 7.2, -3, 4.4, 9, 4.4, MARBLE, TEAL, hip=True)
    p.temple(s, 0.5, 3.4, 0, 7, 4, 3.6, roof=TEAL, trim=GOLD)
    for x, y, color in ((-7, 8.3, "red"), (8.3, 4, "gold"), (7, 8.3, "blue")):
        s.box(x, y, 0, 1.1, 1.1, 0.7, MARBLE)
        p.flagpole(s, x, y, 0.7, 7 + tier, color, busy_only=True)


def hall_of_war(s, tier):
    p.yard(s, "#d8c39a")
    if tier == 2:
        p.tower(s, -6, -6, 4.6, 13, roof=RED)
    keep = s.box(-1, -1, 0, 12, 12, 5.5 + tier, STONE, darker(STONE, 0.14)).masonry().band(4.4 + tier, 0.6, RED)
    p.battlements(s, keep)
    if tier:
        p.temple(s, -1, -1, keep.top - 0.6, 7, 8, 2.6, roof=RED, trim=GOLD, shafts=RED, gilded=tier == 2)
    else:
        s.roof(-1, -1, keep.top, 8, 8, 3.4, RED, hip=4)
    keep.arch(LEFT, 0, 0, 3.2, 4, darker(RED), BRONZE)
    for along in (-3.4, 0, 3.4):
        keep.disc(RIGHT, along, 2.8, 1.1, RED, GOLD)
    for x, y in ((6, -6.5), (-6.5, 6))[: 1 + (tier > 0)]:
        p.tower(s, x, y, 3.6, 7.5 + tier)
        p.flagpole(s, x, y, 8.5 + tier, 4)
    p.statue(s, 7.4, 7.4, 0, 4 + tier, BRONZE)
    p.brazier(s, 2.5, 8, busy_only=True)


def item_shop(s, _tier):
    p.yard(s)
    p.tree(s, -7, -6, color=p.LEAF, fruit=GOLD)
    shop = p.house(s, 0, -3, 11, 8, 7.4, p.ROSE, facing=RIGHT)
    shop.panel(LEFT, 0, 0, 8, 3.4)
    s.box(0, 4, 0, 9, 1.8, 1.3, p.PLANK)
    for x, color in zip(spread(-3.4, 3.4, 5), (RED, TEAL, GOLD, BLUE, p.PURPLE)):
        p.amphora(s, x, 4.2, 1.3, 0.6, color)
    p.awning(s, 0, 2.6, 11, 3.2, 4, p.PURPLE)
    p.amphora(s, 7.6, 0, size=2, color=GOLD)
    p.chest(s, -6, 7.6)
    p.crate(s, 7.4, 5)
    p.bush(s, 7.5, 8, p.BLOSSOM)
    s.mark("woman", 1.5, 8.4, 0)


def theatre(s, _tier):
    p.yard(s)
    turns = spread(math.radians(118), math.radians(332), 15)

    def arc(radius, z):
        return [(0.6 + radius * math.cos(turn), 0.6 + radius * math.sin(turn), z) for turn in turns]

    s.cylinder(0.6, 0.6, 0, 4.2, 0.2, STONE, p.SAND)
    s.polygon(circle(0.6, 0.6, 0.2, 1.8), TILE)
    for row in range(6, 0, -1):
        inner, outer, height = 3.2 + row * 0.95, 4.15 + row * 0.95, row * 0.95
        rings = [arc(radius, z) for z in (0, height) for radius in (inner, outer)]
        for index in sorted(range(len(turns) - 1), key=lambda index: -abs(index - 6.5), reverse=True):
            low, high = ([a[index], b[index], b[index + 1], a[index + 1]] for a, b in (rings[:2], rings[2:]))
            s.solid(low, high, STONE, RED if index in (3, 10) else MARBLE)
    for index, color in ((1, "gold"), (7, "red"), (13, "blue")):
        p.flagpole(s, *arc(9.4, 5.7)[index], 3.6, color)
    s.mark("elder", 1, 1, 0.2)
    for x, y in ((8, 3), (3, 8)):
        p.column(s, x, y, 0, 3.4)
        s.ball((x, y, 4.1), 0.8, GOLD)


def barracks(s, tier):
    p.yard(s, "#e2c58e")
    if tier:
        p.tower(s, -6.6, -6.6, 4.4, 7 + 2.2 * tier, roof=RED if tier == 2 else None)
        p.house(s, -6.6, 2, 5, 11.5, 3.2 + tier, STONE, RED, door=RIGHT)
    hall = p.house(s, 2 if tier else -1, -6, 12.5, 6, 4 + 1.3 * tier, STONE if tier else OCHRE, RED, RIGHT)
    for along in (-4.4, -2.3, 2.3, 4.4):
        hall.disc(LEFT, along, 2.2, 0.8, BRONZE, RED)
    if not tier:
        p.tent(s, -6, 3, 4.6, 6, RED)
    p.flagpole(s, 8.3, -1, 0, 9 + tier)
    for y in (1.6, 5)[: 1 + (tier > 0)]:
        p.post(s, 6.6, y, 0, 2)
        for radius, color in ((1.1, MARBLE), (0.75, RED), (0.3, GOLD)):
            s.blob((6.6, y, 2.4), radius, color)
    for x, y in ((-0.5, 1), (2.5, 3), (-0.5, 5.5))[: tier + 1]:
        s.mark("hoplite", x, y, 0, busy_only=True)
    p.fence(s, (9.2, 0), (9.2, 9.2))
    p.fence(s, (2, 9.2), (9.2, 9.2))
    if tier == 2:
        p.statue(s, -2.5, 8.2, 0, 4, BRONZE)


def hospital(s, tier):
    p.yard(s, p.GRASS)
    s.polygon(rectangle(-3, 4, 0, 3, 10.8), p.PAVING)
    if tier:
        p.house(s, 0, -6.6, 16, 5, 3 + tier, MARBLE, p.LEAF, RIGHT)
    else:
        p.cypress(s, -7.5, -7.5, 8)
    p.rotunda(s, -3, -0.5, 0, 4.2 + 0.4 * tier, 3.8 + tier, p.LEAF, domed=tier == 2)
    p.tent(s, 6, -0.5, 4.2, 4.6, TEAL)
    if tier:
        p.pool(s, 3, 6.4, 5.5, 4.2)
    p.bush(s, -7.5, 7.5, p.BLOSSOM)
    p.post(s, 8, 7, 0, 7.5, GOLD)
    s.line([(8 + 0.5 * math.sin(t * 2.2), 7 - 0.5 * math.sin(t * 2.2), t) for t in spread(1.5, 7, 24)], p.CYPRESS, 0.42)
    s.ball((8, 7, 7.9), 0.6, GOLD)
    s.mark("elder", -2.5, 7.5, 0, busy_only=True)
    s.mark("healing", -3, -0.5, 9 + tier, busy_only=True)


def villa(s, tier):
    p.yard(s, p.GRASS)
    s.polygon(rectangle(0, 0, 0, 12 + 2 * tier, 12 + 2 * tier), p.PAVING)
    p.cypress(s, -7.8, -7.8, 9 + tier)
    main = p.house(s, -2, -4.5, 10, 7, (4.4, 7, 7.6)[tier], (STUCCO, OCHRE, STUCCO)[tier], facing=RIGHT, hip=True)
    if tier == 2:
        p.house(s, 6, -5, 5, 6, 10, p.ROSE, hip=True)
    else:
        p.tree(s, 6.8, -5, 0.9, p.LEAF, fruit=TILE)
    if tier:
        p.temple(s, -6, 3.6, 0, 5, 8.4, 2.8, trim=RED, shafts=RED if tier == 1 else MARBLE)
        p.pool(s, 2.6, 4, 7, 4.6)
    else:
        p.awning(s, -2, 1, 6, 3.4, 2.8, GOLD)
    p.bush(s, 8, 3, p.BLOSSOM)
    p.amphora(s, 7.6, 7.6, color=BLUE)
    s.mark("smoke", -4, -4.5, main.top + 2.4, 0.6, True)
    s.mark("woman", 1, 8.3, 0, busy_only=True)
