"""The pictures that materials take as whole textures: markers, route patterns and locks."""

from picture import Picture, tag

# In a marker, Map/Marker paints blue with the owner's colours and red with their shadow, and keeps white.
PIN = "M32 62C24 50 9 42 9 26a23 23 0 0 1 46 0C55 42 40 50 32 62z"
SIGNS = {
    "port": "M32 11l15 9H17zM19 22h5v12h-5zM29.500 22h5v12h-5zM40 22h5v12h-5zM17 35h30v4H17z",
    "target": "M32 12a14 14 0 1 0 .1 0zM32 17a9 9 0 1 1-.1 0zM32 21a5 5 0 1 0 .1 0z",
    "leader": "M18 36l-2-19 9 8 7-13 7 13 9-8-2 19z",
    "ship": "M31 10v19H19zM34 13l11 16H34zM16 32h32l-7 8H23z",
    "spot": "M26 12h12l-2 6c9 5 7 16-1 23h-6c-8-7-10-18-1-23z",
}


def pin(sign):
    body = tag("path", d=PIN, fill="#0000ff", stroke="#ff0000", stroke_width=3, stroke_linejoin="round")
    return Picture(64, 64, body + tag("path", d=SIGNS[sign], fill="#fff", fill_rule="evenodd"), 1.5)


# Map/Route reads its picture's second level, halved twice over and filtered, so a pixel of the strip can show what
# lies this far from it in the picture.
ARROW_REACH = 5
MARCH_ARROW = ([(10, 20), (32, 42), (54, 20)], 14)


def course_of(points):
    return "M" + "L".join(f"{x} {y}" for x, y in points)


def arrow_pieces(points, width, side=64):
    """Convex pieces, none over another, that hold all that the route's shader can draw of a chevron of two strokes:
    each stroke as a band as wide as it reaches, squared off beyond its free end and cut where it meets the other along
    the middle of their corner. Corners are fractions of the picture from its top left, within it."""
    reach = width / 2 + ARROW_REACH

    def unit(a, b):
        length = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
        return ((b[0] - a[0]) / length, (b[1] - a[1]) / length)

    def at(point, *steps):
        return tuple(point[axis] + sum(step[axis] * times for step, times in steps) for axis in (0, 1))

    def meet(a, along_a, b, along_b):
        cross = along_a[0] * along_b[1] - along_a[1] * along_b[0]
        times = ((b[0] - a[0]) * along_b[1] - (b[1] - a[1]) * along_b[0]) / cross
        return at(a, (along_a, times))

    start, corner, end = points
    first, second = unit(start, corner), unit(corner, end)
    across_first, across_second = (-first[1], first[0]), (-second[1], second[0])
    outer = meet(at(start, (across_first, reach)), first, at(corner, (across_second, reach)), second)
    inner = meet(at(start, (across_first, -reach)), first, at(corner, (across_second, -reach)), second)
    pieces = [
        [at(start, (first, -reach), (across_first, reach)), outer, inner, at(start, (first, -reach), (across_first, -reach))],
        [outer, at(end, (second, reach), (across_second, reach)), at(end, (second, reach), (across_second, -reach)), inner],
    ]
    return [[[x / side, y / side] for x, y in within_picture(piece, side)] for piece in pieces]


def within_picture(polygon, side):
    """The part of a convex polygon inside the picture."""
    for axis in (0, 1):
        for bound, inside in ((0, lambda value: value >= 0), (side, lambda value: value <= side)):
            kept = []
            for index, point in enumerate(polygon):
                following = polygon[(index + 1) % len(polygon)]
                if inside(point[axis]):
                    kept.append(point)
                if inside(point[axis]) != inside(following[axis]):
                    share = (bound - point[axis]) / (following[axis] - point[axis])
                    crossing = [point[other] + share * (following[other] - point[other]) for other in (0, 1)]
                    crossing[axis] = bound
                    kept.append(tuple(crossing))
            polygon = kept
    return polygon


def white(course, width):
    line = tag("path", d=course, fill="none", stroke="#fff", stroke_width=width, stroke_linecap="round", stroke_linejoin="round")
    return Picture(64, 64, line)


def lock(color, shackle):
    plate = tag("circle", cx=32, cy=32, r=29, fill="#14263e", stroke=color, stroke_width=4)
    bow = tag("path", d=shackle, fill="none", stroke=color, stroke_width=5)
    return Picture(64, 64, plate + bow + tag("rect", x=19, y=29, width=26, height=19, rx=3, fill=color))


RING = "M32 34c32 0 32 28 0 28s-32-28 0-28"
TEXTURES = {name: pin(name) for name in SIGNS} | {
    "source": white(RING, 4),
    "destination": white(RING + "M22 43l20 10M42 43L22 53", 4),
    "march": white(course_of(MARCH_ARROW[0]), MARCH_ARROW[1]),
    "rally": white("M10 8l22 18L54 8M10 34l22 18 22-18", 11),
    "Locked": lock("#ff8a70", "M24 30v-6a8 8 0 0 1 16 0v6"),
    "Unlocked": lock("#8fe07a", "M24 30v-9a8 8 0 0 1 16 0"),
}
