"""Short ways to write the JSON of templates and clips."""

from City.iso import project

TO_CAMERA = [30, -135, 0]
ON_THE_GROUND = [90, 0, 0]

# Drawing orders. Whatever stands up has order 0 and is sorted by its distance.
SEA, ISLAND, MARKINGS, SKY = -30, -20, -10, 10
# Seconds of the game clock from one pose to the next of what moves by itself in the city (flags, fires, smoke, the
# eddies, the boats and gulls, the walkers). Poses fall on the clock's multiples, so that all of it changes in the
# same frames, one in three at 30 a second, and the frames between draw nothing.
TICK = 0.1
# The same for a slow motion (a ship's bob, a hero's breath), which moves it a pixel at most even at the closest
# zoom: in every frame it would be drawn again for a fraction of a pixel. A multiple of the tick, as the sea's step is.
SLOW_STEP = 0.2


def world(x, y, z=0):
    """A place of the layout in the engine's axes."""
    return [round(y, 2), round(z, 2), round(x, 2)]


def in_picture(u, v, nearer=0.05):
    """A place within a node that faces the camera; `v` runs downwards."""
    return [round(u, 2), round(-v, 2), -nearer]


def over_picture(x, y, z, nearer=0.05):
    return in_picture(*project(x, y, z), nearer)


def sprite(path, **fields):
    """Everything has the buildings' material, so that it can all be drawn together."""
    return {"SpriteRenderer": {"sprite": f"City/{path}", "material": "City/Materials/Building", **fields}}


def upright(path, **fields):
    return {"rotation": TO_CAMERA, **sprite(path, **fields)}


def animated(machine, speed=1):
    return {"Animator": {"machine": f"City/Machines/{machine}", "speed": round(speed, 2)}}


def part(name, position=(0, 0, 0), size=1, **more):
    return {"template": f"City/Parts/{name}", "position": position, "scale": [size, size], **more}


def collider(w, d, h):
    return {"BoxCollider": {"center": [0, h / 2, 0], "size": world(w, d, h)}}


def held(value):
    return [[0, value]]


def keys(length, *values, ease="Linear"):
    """Values at even steps through a time."""
    return [[round(length * index / (len(values) - 1), 3), value, ease] for index, value in enumerate(values)]


def delayed(seconds, track):
    return [[round(time + seconds, 3), *rest] for time, *rest in track]


def sizes(length, *values, ease="Linear"):
    return keys(length, *([value, value] for value in values), ease=ease)


def tilts(length, *degrees, ease="InOut"):
    return keys(length, *([0, 0, angle] for angle in degrees), ease=ease)


def looping(tracks, step=None):
    """`step`: seconds from one pose to the next, for motion slow enough to look the same in steps."""
    return {"loop": True, "tracks": tracks} | ({"step": step} if step else {})


def machine(states, first="Idle"):
    """Every state but the first is entered, from any other, by the trigger of its name."""
    return {"states": states, "on": {name: name for name in states if name != first}}


class Library:
    """The files of one run, by resource path and kind."""

    def __init__(self):
        self.files = {}

    def template(self, path, node):
        self.files[f"{path}.template.json"] = node

    def machine(self, name, description, speed=1):
        """Gives the behaviour that plays it."""
        self.files[f"City/Machines/{name}.animator.json"] = description
        return animated(name, speed)

    def loop(self, name, tracks, step=TICK):
        return self.machine(name, {"states": {"Loop": looping(tracks, step)}})
