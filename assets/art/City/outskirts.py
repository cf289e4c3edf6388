"""The wall, and what stands outside it: in the fields and on the water."""

from City import pieces as p
from City.iso import LEFT, OPENING, RIGHT, darker, rectangle, spread
from City.pieces import BLUE, BRONZE, GOLD, MARBLE, OCHRE, PLANK, RED, STONE, STUCCO, TEAL, TILE, WOOD

WALL_SECTION = 9  # the length of one piece of wall
WALL_COLORS = ("#ecd09a", STONE, MARBLE)


def _turned(facing, along, across):
    """(x, y) for a wall whose outside looks towards `facing`."""
    return (along, across) if facing == LEFT else (across, along)


def wall_section(s, tier, facing):
    color = WALL_COLORS[tier]
    wall = s.box(0, 0, 0, *_turned(facing, WALL_SECTION, 2.2), 2.8 + tier, color, darker(color, 0.1)).masonry()
    if tier == 2:
        wall.band(3.7, 0.5, BLUE)
    for along in spread(-3.6, 3.6, 5):
        s.box(*_turned(facing, along, 0.75), wall.top, *_turned(facing, 1, 0.7), 0.9, color)


def wall_tower(s, tier):
    p.tower(s, 0, 0, 4.2 + 0.4 * tier, 5 + 1.6 * tier, WALL_COLORS[tier], (p.THATCH, None, BLUE)[tier])


def gate(s, tier, facing=RIGHT):
    color, h = WALL_COLORS[tier], 7 + 1.7 * tier

    def flank(along):
        x, y = _turned(facing, along, 0)
        shaft = p.tower(s, x, y, 4.8, h, color, (TILE, None, BLUE)[tier])
        shaft.paint(
            facing, [(-0.9, h - 3.6), (0.9, h - 3.6), (0.9, 1.8), (0, 1), (-0.9, 1.8)], RED if tier < 2 else GOLD
        )
        p.flagpole(s, x, y, h + (1 if tier == 1 else 3.4), 3.2, "blue")

    flank(-6.5)
    arch = s.box(0, 0, 0, *_turned(facing, 8.4, 3.4), h - 1.6, color, darker(color, 0.1)).masonry()
    arch.arch(facing, 0, 0, 4.6, 4.6 + 0.5 * tier, frame=GOLD if tier == 2 else MARBLE)
    if tier == 2:
        s.roof(0, 0, arch.top, *_turned(facing, 8.4, 4), 2.2, BLUE, facing, field=GOLD)
    else:
        p.battlements(s, arch)
    flank(6.5)
    for along in (-3.4, 3.4):
        p.brazier(s, *_turned(facing, along, 4.2), busy_only=True)


def quarry(s, tier):
    p.yard(s, "#d6c39c")
    p.crag(s, -3.6, -3.6, 6.8, 8 + 1.6 * tier, "#cdb48c", cap=p.LEAF, peak=0.55)
    s.box(-1.6, -1.6, 0, 5, 5, 5.6 + 1.3 * tier, MARBLE).masonry(1.9)
    for x, y, w, d, h in ((3.4, -5, 5, 6, 3.6 + tier), (-6, 2.6, 5, 4, 3.4 + tier), (1, 1, 4, 4, 1.8)):
        s.box(x, y, 0, w, d, h, MARBLE).masonry(2.2)
    if tier == 2:
        p.crane(s, -6, 2, 6, (0, 5), z=5.4)
    p.crane(s, 7.8, -1, 6.5 + 1.8 * tier, (-1, 5))
    for x, y, z in ((6.6, 5, 0), (6.6, 7.4, 0), (6.6, 6.2, 1.6), (3.4, 7.6, 0), (3.4, 7.6, 1.6))[
        : 2 + tier + tier // 2
    ]:
        s.box(x, y, z, 2.8, 2, 1.6, MARBLE)
    for index in range(tier + 1):
        s.cylinder(-7 + 2.6 * index, 7.8, 0, 1, 1.2 + 0.8 * index, MARBLE)
    s.mark("worker", 0, 4.6, 0, busy_only=True)


def mine(s, tier):
    p.yard(s, "#b79c7c")
    p.crag(s, -3.4, -3.6, 6.8, 9 + 1.8 * tier, p.IRONSTONE, peak=0.22)
    p.crag(s, 4, -5.6, 4, 5 + tier, "#a08678")
    p.crag(s, -6.8, 3, 2.8, 3.6, "#a08678")
    for side in (-0.7, 0.7):
        s.line([(-1.5 + side, 3, 0), (-1.5 + side, 9.2, 0)], p.IRON, 0.25)
    adit = s.box(-1.5, 2, 0, 4.8, 3, 4, p.IRONSTONE if tier < 2 else STONE)
    adit.panel(LEFT, 0, 0, 3.2, 3.3, OPENING, PLANK)
    s.roof(-1.5, 2.2, 4, 5.8, 3.8, 1.5, TILE if tier else PLANK, gable=WOOD)
    if tier:
        s.lathe(6.4, 0.5, 0, [(2.4, 0), (2.2, 2), (1, 3 + 2 * tier), (1.2, 3.6 + 2 * tier)], "#c9805a")
        s.blob((6.4, 0.5, 3.6 + 2 * tier), 0.9, OPENING, squash=0.5)
        s.blob((7.6, 2.2, 1), 0.7, "#ff9a2e")
        s.mark("smoke", 6.4, 0.5, 4 + 2 * tier, 0.7, True)
    if tier == 2:
        p.crane(s, -7.5, 7.5, 7, (3, 0), p.IRON)
    s.box(-1.5, 7, 0.4, 1.7, 2.3, 1.3, WOOD, p.IRON, taper=1.25)
    for x, y, z in ((6, 6, 0), (7.4, 6, 0), (6.7, 6, 0.7), (4.6, 6, 0), (5.3, 6, 0.7), (6, 6, 1.4))[: 2 + 2 * tier]:
        s.box(x, y, z, 1.2, 3, 0.7, "#a9b8c9", taper=0.85)
    s.mark("worker", 2, 6, 0, busy_only=True)


def farm(s, tier):
    p.yard(s, p.SOIL)
    s.polygon(rectangle(0, -6, 0, 18.8, 6.8), p.GRASS)
    if tier == 2:
        p.house(s, -6.8, -6.4, 4.6, 5, 9, STUCCO, hip=True)
    else:
        p.cypress(s, -7.6, -7.4, 7 + tier)
    p.house(
        s, -0.8, -6, 6 + tier, 5.4, 3.4 + 1.4 * tier, (OCHRE, STUCCO, STUCCO)[tier], TILE if tier else p.THATCH, RIGHT
    )
    if tier:
        s.cylinder(6.4, -6, 0, 2.3, 2.2, WOOD, "#7a2f6e")
    for y in (-3, -1)[: 1 + (tier > 0)]:
        p.amphora(s, 8, y)
    for x in spread(-7.6, 5, 3 + tier):
        p.vine_row(s, x, 0, 8)
    s.mark("porter", 7.8, 5, 0, busy_only=True)


def lighthouse(s, _tier):
    s.cylinder(0, 0, 0, 7.4, 1, STONE, p.PAVING, sides=8)
    s.settle()
    base = s.box(0, 0, 1, 8, 8, 9, MARBLE).masonry().band(7.6, 0.6, BLUE)
    base.arch(LEFT, 0, 0, 2.2, 3.4, BLUE, GOLD)
    base.windows(RIGHT, 4.4)
    p.battlements(s, s.box(0, 0, 10, 9, 9, 0.8, MARBLE, STONE), 8)
    s.cylinder(0, 0, 10.8, 3.3, 8, MARBLE, taper=0.8, sides=8)
    s.blob((2, 2, 15), 0.45, OPENING, squash=2)
    s.cylinder(0, 0, 18.8, 3.4, 0.8, TILE, MARBLE)
    s.lathe(0, 0, 19.6, [(2, 0), (1.6, 2), (1, 2.4), (2.6, 4)], GOLD)
    s.blob((0, 0, 23.6), 2.1, darker(BRONZE, 0.5), squash=0.5)
    s.mark("fire", 0, 0, 23.2, 2)


def cargo_ship(s, tier):
    length = 22 + 3 * tier
    deck = p.hull(s, length, 7.4 + 0.6 * tier, WOOD, (TILE, BLUE, GOLD)[tier], oars=7 if tier == 2 else 0)
    if tier:
        s.box(0, -length * 0.3, deck, 3.6, 3.6, 2.4, STUCCO)
        s.roof(0, -length * 0.3, deck + 2.4, 4.4, 4.4, 1.2, TILE)
    for x in (-1.2, 1.4):
        p.crate(s, x, -3.6, deck)
    p.sail(s, -1, deck, 13 + 1.5 * tier, 11 + tier, (TILE, BLUE, BLUE)[tier])
    p.flagpole(s, 0, -1, deck + 13 + 1.5 * tier, 1.6, "gold")
    for x in (-1, 1.2):
        p.amphora(s, x, 5, deck + 0.2, 0.9)
    if tier == 2:
        p.sail(s, 9, deck + 0.6, 8, 6, BLUE)


def gift_ship(s, _tier):
    deck = p.hull(s, 21, 6.6, MARBLE, GOLD, oars=6)
    p.sail(s, -3, deck, 13, 10, GOLD, p.PURPLE)
    for x, y, side, color in ((0, 2.4, 2.6, RED), (0.2, 5.4, 1.8, TEAL)):
        present = s.box(x, y, deck + 0.2, side, side, side, color)
        for wall in (LEFT, RIGHT):
            present.panel(wall, 0, 0, 0.5, side, GOLD)
        s.ball((x, y, present.top + 0.3), 0.55, GOLD)
    s.mark("sparkles", 0, 3, deck + 3)


def whirlpool(s, _tier):
    """The shrine on the rocks; the two eddies before it are parts of the template."""
    p.ripple(s, -5, -5, 11, 11)
    p.crag(s, -5, -5, 4.6, 3, peak=0.7)
    p.statue(s, -5.4, -5.4, 3, 5.5, TEAL)
    p.crag(s, -1, -3, 1.6, 1.6)
