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
    "march": white("M10 20l22 22 22-22", 14),
    "rally": white("M10 8l22 18L54 8M10 34l22 18 22-18", 11),
    "Locked": lock("#ff8a70", "M24 30v-6a8 8 0 0 1 16 0v6"),
    "Unlocked": lock("#8fe07a", "M24 30v-9a8 8 0 0 1 16 0"),
}
# The routes' patterns, which their shader reads at half the size that they are drawn: written so.
HALVED = {"march", "rally"}
