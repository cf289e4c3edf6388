"""The eight ships of the sea map, each drawn at any heading."""

import math
from typing import NamedTuple

from City import pieces as p
from City.iso import darker, rectangle, spread
from Map.sites import OWNER

HEADINGS = 9  # from towards the viewer, over the right, to away; the other side is mirrored


class Ship(NamedTuple):
    length: float
    beam: float
    color: str
    masts: tuple = (0,)  # shares of the length, from the middle towards the bow
    oars: int = 0
    cargo: int = 0
    furled: bool = False


# In the order of ShipKind.
SHIPS = {
    "warship": Ship(22, 5.6, "#4a3a36", oars=7),
    "flagship": Ship(28, 6.8, "#4a3a36", (-0.14, 0.2), oars=9),
    "hunter": Ship(20, 5.2, "#a5482f", oars=5),
    "hunter_flagship": Ship(26, 6.4, "#a5482f", (-0.14, 0.2), oars=8),
    "laden": Ship(19, 7, p.WOOD, (0.1,), cargo=2),
    "unladen": Ship(19, 7, p.WOOD, (0.1,)),
    "anchored": Ship(22, 5.6, "#4a3a36", furled=True, cargo=1),
    "scout": Ship(14, 3.8, p.MARBLE),
}


class Slipway:
    """Draws in a ship's own axes: to starboard, ahead and up."""

    def __init__(self, sketch, ship, heading):
        self.s, self.ship = sketch, ship
        turn = math.pi / 4 - math.pi * heading / (HEADINGS - 1)
        self.ahead = math.cos(turn), math.sin(turn)
        self.deck = ship.beam * 0.4

    def at(self, side, along, up=0):
        x, y = self.ahead
        return along * x - side * y, along * y + side * x, up

    def nearness(self, side, along):
        return sum(self.at(side, along))

    def ring(self, z, scale, sheer=0):
        length, beam = self.ship.length, self.ship.beam
        side = [(beam / 2 * (1 - abs(t) ** 2.4), t * length / 2, z + sheer * t * t) for t in spread(-1, 1, 11)]
        outline = side + [(-x, y, up) for x, y, up in side[-2:0:-1]]
        return [self.at(x * scale, y * (0.5 + scale / 2), up) for x, y, up in outline]

    def wake(self):
        length, beam = self.ship.length, self.ship.beam
        for side in () if self.ship.furled else (-1, 1):
            trail = ((0, 0.54), (0.7, 0.2), (1.15, -0.85), (0.55, -0.3), (0.2, -0.75), (0, -0.4))
            self.s.polygon([self.at(side * x * beam, y * length) for x, y in trail], "#ffffff", opacity=0.4)
        self.s.polygon(self.ring(0, 1.08), "#ffffff", opacity=0.75)
        self.s.settle()

    def oars(self, side):
        ship = self.ship
        for along in spread(-ship.length * 0.26, ship.length * 0.26, ship.oars) if ship.oars else ():
            blade = self.at(side * ship.beam * 1.05, along - 1.2)
            self.s.line([self.at(side * ship.beam * 0.45, along, self.deck * 0.7), blade], p.PLANK, 0.32)

    def hull(self):
        rise, near = self.ship.beam * 0.2, 1 if self.nearness(1, 0) > 0 else -1
        self.oars(-near)
        waist = self.ring(self.deck * 0.65, 0.96, rise)
        self.s.solid(self.ring(0, 0.74), waist, self.ship.color, smooth=True)
        self.s.solid(waist, self.ring(self.deck, 1, rise), OWNER, smooth=True)
        self.s.polygon(self.ring(self.deck, 1, rise), p.WOOD)
        self.s.polygon(self.ring(self.deck, 0.8, rise * 0.8), p.PLANK, darker(p.PLANK))
        self.oars(near)

    def stem(self, along):
        curl = self.ship.beam * (0.7 if along < 0 else 0.4)
        course = ((1, 0.3), (1.12, 0.75), (1.1, 1.15), (1, 1.3))
        self.s.line([self.at(0, along * out, self.deck + up * curl) for out, up in course], p.GOLD, 0.7)

    def crate(self, along):
        rings = ([self.at(*point) for point in rectangle(0, along, self.deck + up, 3, 2.2)] for up in (0, 2))
        self.s.solid(*rings, p.OCHRE)

    def mast(self, along):
        height, half = self.ship.length * (0.6 if along <= 0.1 else 0.45), self.ship.beam * 0.95
        head = self.deck + height * 0.93
        pole = [self.at(0, along, self.deck), self.at(0, along, self.deck + height)]
        self.s.line(pole, darker(p.WOOD), 0.5)
        if not self.ship.furled:
            self.sail(along, half, head, height * 0.66)
        yard = [self.at(side * half * 1.1, along + side * half * 0.3 + 0.3, head) for side in (-1, 1)]
        self.s.line(yard, p.MARBLE if self.ship.furled else p.WOOD, 1.2 if self.ship.furled else 0.5)
        if self.nearness(0, 1) < -0.1:
            self.s.line(pole, darker(p.WOOD), 0.5)

    def sail(self, along, half, head, drop):
        """Braced a little to one side, so that it shows from abeam too."""
        cuts = spread(-half, half, 6)
        for index, pair in sorted(enumerate(zip(cuts, cuts[1:])), key=lambda strip: self.nearness(strip[1][0], 0)):
            a, b = (
                [self.at(x, along + x * 0.3 + 0.3 + drop * 0.3 * math.sin(t * 2.6), head - drop * t) for t in spread(0, 1, 7)]
                for x in pair
            )
            fill = p.MARBLE if index % 2 else OWNER
            self.s.polygon(a + b[::-1], fill, fill)


def draw(s, ship, heading):
    slip = Slipway(s, ship, heading)
    slip.wake()
    slip.hull()
    fittings = [(end * ship.length * 0.47, slip.stem) for end in (-1, 1)]
    fittings += [(share * ship.length, slip.mast) for share in ship.masts]
    fittings += [(-2 - 2.6 * index, slip.crate) for index in range(ship.cargo)]
    for along, fit in sorted(fittings, key=lambda fitting: slip.nearness(0, fitting[0])):
        fit(along)
