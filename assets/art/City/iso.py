"""Flat-shaded solids as the world cameras see them, under one sun.

Lengths are world units. On the screen x runs down to the right, y down to the left and z up. What is drawn later covers
what was drawn earlier, so a model is composed from the back to the front.
"""

import math
from typing import NamedTuple

from picture import Picture, mix, tag

ACROSS, DOWN, UP = math.sqrt(0.5), math.sqrt(0.125), math.sqrt(0.75)
TO_CAMERA = (0.612, 0.612, 0.5)
TO_SUN = (-0.3, 0.5, 0.81)
SHADOW_SLANT = (0.5, -0.3)  # along the ground, for each unit of height
SHADE = (0.60, 0.63, 0.76)  # what is left of a colour on a face turned from the sun
SHADOW = "#1d3350"
OPENING = "#3d3442"
DETAIL = 8  # texture pixels to a world unit

LEFT, RIGHT = (0, 1, 0), (1, 0, 0)  # the normals of the two walls in sight


def project(x, y, z=0):
    return (x - y) * ACROSS, (x + y) * DOWN - z * UP


def unproject(u, v):
    """The point of the ground that shows at a point of the screen."""
    return (v / DOWN + u / ACROSS) / 2, (v / DOWN - u / ACROSS) / 2


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def between(a, b, share):
    return tuple(p + (q - p) * share for p, q in zip(a, b))


def middle(points):
    return tuple(sum(values) / len(points) for values in zip(*points))


def spread(first, last, count):
    return (
        [first + (last - first) * index / (count - 1) for index in range(count)] if count > 1 else [(first + last) / 2]
    )


def edges(ring):
    return zip(ring, [*ring[1:], ring[0]])


def rectangle(x, y, z, w, d):
    return [(x - w / 2, y - d / 2, z), (x + w / 2, y - d / 2, z), (x + w / 2, y + d / 2, z), (x - w / 2, y + d / 2, z)]


def circle(x, y, z, radius, sides=16):
    turns = (math.tau * (index + 0.5) / sides for index in range(sides))
    return [(x + radius * math.cos(turn), y + radius * math.sin(turn), z) for turn in turns]


def lit(color, normal):
    share = min(1, max(0, (dot(normal, TO_SUN) + 0.58) / 1.18))
    channels = (int(color[1 + 2 * i : 3 + 2 * i], 16) * (SHADE[i] + (1 - SHADE[i]) * share) for i in range(3))
    return "#" + "".join(f"{round(channel):02x}" for channel in channels)


def darker(color, share=0.25):
    return mix(color, "#3a2a30", share)


def lighter(color, share=0.25):
    return mix(color, "#fffbe6", share)


def path_of(points, closed=True):
    return "M" + "L".join(f"{u:.2f} {v:.2f}" for u, v in points) + ("z" if closed else "")


def blurred(content, radius, **attributes):
    name = f"blur{radius * 100:.0f}"
    blur = tag("feGaussianBlur", stdDeviation=radius)
    definition = tag("filter", blur, id=name, x="-30%", y="-30%", width="160%", height="160%")
    return definition + tag("g", content, filter=f"url(#{name})", **attributes) if content else ""


def _outward_normal(face, inside):
    normal = [sum((a[i - 2] - b[i - 2]) * (a[i - 1] + b[i - 1]) for a, b in edges(face)) for i in range(3)]
    length = math.hypot(*normal) or 1
    away = [p - q for p, q in zip(middle(face), inside)]
    return [part / math.copysign(length, dot(normal, away)) for part in normal]


def _convex_hull(points):
    def half(ordered):
        chain = []
        for u, v in ordered:
            while len(chain) > 1:
                (au, av), (bu, bv) = chain[-2:]
                if (bu - au) * (v - av) > (bv - av) * (u - au):
                    break
                chain.pop()
            chain.append((u, v))
        return chain[:-1]

    return half(sorted(points)) + half(sorted(points, reverse=True))


class Mark(NamedTuple):
    """A place on the screen where a template puts something that moves."""

    kind: str
    u: float
    v: float
    size: float
    busy_only: bool


class Sketch:
    """A drawing in the making. Its origin becomes the sprite's pivot."""

    def __init__(self):
        self.marks = []
        self._floor, self._shadows, self._body = [], [], []
        self._reach, self._shadow_reach = [], []

    def flat(self, points, fill, outline=None, **attributes):
        """A polygon given in screen units."""
        self._reach += points
        stroke = {"stroke": outline, "stroke_width": 0.11} if outline else {}
        self._body.append(tag("path", d=path_of(points), fill=fill, **stroke, **attributes))

    def polygon(self, points, fill, outline=None, **attributes):
        self.flat([project(*point) for point in points], fill, outline, **attributes)

    def line(self, points, color, width=0.14, **attributes):
        shown = [project(*point) for point in points]
        self._reach += shown
        self._body.append(tag("path", d=path_of(shown, False), stroke=color, stroke_width=width, **attributes))

    def blob(self, point, radius, color, shift=(0, 0), squash=1):
        u, v = (a + b for a, b in zip(project(*point), shift))
        self._reach += [(u - radius, v - radius * squash), (u + radius, v + radius * squash)]
        self._body.append(tag("ellipse", cx=u, cy=v, rx=radius, ry=radius * squash, fill=color))

    def ball(self, point, radius, color):
        self.blob(point, radius, lit(color, RIGHT))
        self.blob(point, radius * 0.8, color, (-radius * 0.14, -radius * 0.14))
        self.blob(point, radius * 0.36, lighter(color, 0.3), (-radius * 0.34, -radius * 0.4))

    def cast(self, points):
        """The shadow of the convex body that has these corners."""
        fallen = _convex_hull([project(x + z * SHADOW_SLANT[0], y + z * SHADOW_SLANT[1]) for x, y, z in points])
        self._shadow_reach += fallen
        self._shadows.append(tag("path", d=path_of(fallen)))

    def faces(self, bottom, top):
        """Those faces of the convex body between two rings that are in sight, with their normals."""
        self.cast(bottom + top)
        inside = middle(bottom + top)
        sides = [[a, b, d, c] for (a, b), (c, d) in zip(edges(bottom), edges(top))]
        oriented = ((face, _outward_normal(face, inside)) for face in [*sides, top])
        return [(face, normal) for face, normal in oriented if dot(normal, TO_CAMERA) > 0.001]

    def solid(self, bottom, top, color, cap=None, smooth=False):
        for face, normal in self.faces(bottom, top):
            fill = lit(cap if cap and face is top else color, normal)
            self.polygon(face, fill, fill if smooth else darker(fill, 0.2))

    def facet(self, corners, color, inside):
        """One face of a rough surface, whose ups and downs the light overstates."""
        normal = _outward_normal(corners, inside)
        fill = lit(color, (normal[0] * 1.5, normal[1] * 1.5, normal[2] * 0.75))
        self.polygon(corners, fill, fill)

    def box(self, x, y, z, w, d, h, color, cap=None, taper=1):
        """Stands on the middle of its base; `w` runs along x and `d` along y."""
        self.solid(rectangle(x, y, z, w, d), rectangle(x, y, z + h, w * taper, d * taper), color, cap)
        return Block(self, x, y, z, w, d, h, color)

    def cylinder(self, x, y, z, radius, h, color, cap=None, taper=1, sides=16):
        self.solid(circle(x, y, z, radius, sides), circle(x, y, z + h, radius * taper, sides), color, cap, sides > 8)

    def lathe(self, x, y, z, profile, color, sides=16):
        """A round body from (radius, height) pairs, upwards."""
        for (radius, low), (upper, high) in zip(profile, profile[1:]):
            self.solid(circle(x, y, z + low, radius, sides), circle(x, y, z + high, upper, sides), color, smooth=True)

    def dome(self, x, y, z, radius, color):
        turns = spread(0, math.pi / 2, 6)
        self.lathe(x, y, z, [(radius * math.cos(turn), radius * math.sin(turn)) for turn in turns], color)

    def roof(self, x, y, z, w, d, h, color, facing=LEFT, hip=0, gable="#f8f4ea", field=None):
        """Tiled, with a gable towards `facing` unless `hip` draws the ridge's ends in."""
        ridge = rectangle(x, y, z + h, *((0, d - 2 * hip) if facing == LEFT else (w - 2 * hip, 0)))
        for face, normal in self.faces(rectangle(x, y, z, w, d), ridge):
            if abs(normal[2]) > 0.01:
                self._tiles(face, lit(color, normal))
                continue
            self.polygon(face, lit(gable, normal), darker(lit(gable, normal), 0.2))
            inner = [between(middle(face[:3]), corner, 0.62) for corner in face[:3]]
            self.polygon(inner, lit(field or darker(gable, 0.14), normal))
        self.line([ridge[0], ridge[2]], lighter(color, 0.35), 0.36)

    def _tiles(self, face, fill):
        a, b, c, d = face
        self.polygon(face, fill, darker(fill))
        for share in spread(0, 1, round(math.dist(a, b) / 0.95) + 2)[1:-1]:
            self.line([between(a, b, share), between(d, c, share)], darker(fill, 0.17), 0.17)
        self.line([a, b], lighter(fill, 0.3), 0.22)

    def settle(self):
        """Makes ground of all that is drawn so far: it casts no shadow, and later shadows fall on it."""
        self._floor += self._body
        self._body, self._shadows = [], []

    def mark(self, kind, x, y, z, size=1, busy_only=False):
        self.marks.append(Mark(kind, *project(x, y, z), size, busy_only))

    def bounds(self, margin=1, with_shadows=True):
        """Left, top, width and height on the screen, in whole units."""
        us, vs = zip(*self._reach, *(self._shadow_reach if with_shadows else ()))
        left, top = math.floor(min(us) - margin), math.floor(min(vs) - margin)
        return left, top, math.ceil(max(us) + margin) - left, math.ceil(max(vs) + margin) - top

    def svg(self):
        shadows = blurred("".join(self._shadows), 0.28, fill=SHADOW, opacity=0.3)
        content = "".join([*self._floor, shadows, *self._body])
        return tag("g", content, fill="none", stroke_linejoin="round", stroke_linecap="round")

    def picture(self, detail=DETAIL):
        return sprite(self.svg(), *self.bounds(0.6), detail)


def sketch_of(draw, *arguments):
    sketch = Sketch()
    draw(sketch, *arguments)
    return sketch


def sprite(body, left, top, width, height, detail=DETAIL):
    """A picture in world units, whose pivot is the origin of its drawing."""
    moved = tag("g", body, transform=f"translate({-left:g} {-top:g})")
    pivot = (-left / width, 1 + top / height)
    return Picture(width, height, moved, scale=detail, pivot=pivot, pixels_per_unit=1, bleed=False)


class Block(NamedTuple):
    """A box that has been drawn, for putting things on its walls. `along` is measured from a wall's middle."""

    sketch: Sketch
    x: float
    y: float
    z: float
    w: float
    d: float
    h: float
    color: str

    @property
    def top(self):
        return self.z + self.h

    def length(self, side):
        return self.w if side == LEFT else self.d

    def at(self, side, along, up):
        if side == LEFT:
            return self.x + along, self.y + self.d / 2, self.z + up
        return self.x + self.w / 2, self.y - along, self.z + up

    def paint(self, side, outline, color, frame=None):
        points = [self.at(side, *point) for point in outline]
        if frame:
            self.sketch.line([*points, points[0]], lit(frame, side), 0.5)
        self.sketch.polygon(points, lit(color, side))

    def panel(self, side, along, up, w, h, color=OPENING, frame=None):
        left, right = along - w / 2, along + w / 2
        self.paint(side, [(left, up), (right, up), (right, up + h), (left, up + h)], color, frame)

    def arch(self, side, along, up, w, h, color=OPENING, frame=None):
        bow = [(along + w / 2 * math.cos(t), up + h - w / 2 * (1 - math.sin(t))) for t in spread(0, math.pi, 9)]
        self.paint(side, [(along - w / 2, up), (along + w / 2, up), *bow], color, frame)

    def disc(self, side, along, up, radius, color, frame=None):
        self.paint(side, [point[:2] for point in circle(along, up, 0, radius)], color, frame)

    def windows(self, side, up, color=OPENING, pitch=2.8):
        count = max(1, int(self.length(side) / pitch))
        for along in spread(-pitch * (count - 1) / 2, pitch * (count - 1) / 2, count):
            self.panel(side, along, up, 0.9, 1.3, color, lighter(self.color, 0.6))

    def band(self, up, h, color):
        for side in (LEFT, RIGHT):
            self.panel(side, 0, up, self.length(side), h, color)
        return self

    def masonry(self, course=1.3):
        for side in (LEFT, RIGHT):
            half, joint = self.length(side) / 2, darker(lit(self.color, side), 0.16)
            for row in range(round(self.h / course)):
                low, high = row * course, min(self.h, (row + 1) * course)
                self.sketch.line([self.at(side, -half, low), self.at(side, half, low)], joint, 0.1)
                for step in range(1 + row % 2, int(2 * half / course), 2):
                    along = step * course - half
                    self.sketch.line([self.at(side, along, low), self.at(side, along, high)], joint, 0.1)
        return self
