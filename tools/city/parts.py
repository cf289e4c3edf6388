"""The small things that move by themselves. Each lies in the plane of a picture; see `Sketch.mark`."""

from City.details import FLAG_COLORS, FRAMES, TOWNSFOLK
from nodes import TICK, TO_CAMERA, animated, in_picture, keys, sprite, tilts

SECONDS_OF_A_BOOK = {"fire": 0.45} | {f"flag_{color}": 0.6 for color in FLAG_COLORS} | dict.fromkeys(TOWNSFOLK, 0.9)
WALKING_SPEEDS = {"hoplite": 4, "woman": 3, "elder": 2, "porter": 3}


def flipbook(name, seconds):
    frames = [f"City/Details/{name}_{index}" for index in range(FRAMES)]
    return {**sprite(f"Details/{name}_0", frames=frames), **animated("Flipbook", 1 / seconds)}


def restarted(track, length, phase):
    """A linear track of numbers or lists, begun at `phase` of its way round. It jumps back unseen."""
    first, last = track

    def at(share):
        return [round(a + (b - a) * share, 2) for a, b in zip(first, last)]

    wrap = round(length * (1 - phase), 3)
    return [[0, at(phase)], [wrap, last], [wrap, first], [length, at(phase)]]


def stream(library, name, picture, length, ways, growth, color=(1, 1, 1)):
    """Pictures that rise one after another, each along its (from, to), and fade."""
    children, tracks = {}, {}
    for index, (start, end) in enumerate(ways):
        phase = index / len(ways)
        children[str(index)] = sprite(f"Details/{picture}")
        tracks[f"{index}:position"] = restarted((in_picture(*start), in_picture(*end)), length, phase)
        tracks[f"{index}:scale"] = restarted([[size, size] for size in growth], length, phase)
        tracks[f"{index}:SpriteRenderer.color"] = restarted(([*color, 1], [*color, 0]), length, phase)
    library.template(f"City/Parts/{name}", {**library.loop(name, tracks), "children": children})


def add_streams(library):
    scattered = [((u, v), (u, v - 5)) for u, v in ((-4, 1), (3, -1), (-1, -2), (5, 2))]
    stream(library, "smoke", "puff", 3, [((0, 0), (3.5, -8))] * 4, (0.3, 1.1))
    stream(
        library,
        "dust",
        "puff",
        1.5,
        [((u, v), (u * 1.2, v - 3)) for u, v in ((-9, 2), (6, 4), (-3, 6), (11, 1))],
        (0.4, 1.2),
        (1, 0.95, 0.84),
    )
    stream(
        library,
        "gloom",
        "puff",
        2.4,
        [((u, 0), (u * 0.7, -9)) for u in (-3.5, 2, -1.5, 3.5)],
        (0.8, 0.3),
        (0.3, 0.14, 0.42),
    )
    stream(library, "sparkles", "star", 1.8, scattered, (0.9, 0.3), (1, 0.93, 0.55))
    stream(library, "healing", "cross", 2.4, scattered, (0.9, 0.6))


def add(library):
    library.loop("Flipbook", {"SpriteRenderer.frame": keys(1, *range(FRAMES), 0, ease="Step")})
    for name, seconds in SECONDS_OF_A_BOOK.items():
        library.template(f"City/Parts/{name}", flipbook(name, seconds))
    add_streams(library)

    pulse = library.loop(
        "halo", {"SpriteRenderer.color": keys(2.4, "#ffe27a20", "#ffe27a80", "#ffe27a20", ease="InOut")}
    )
    library.template("City/Parts/halo", {**sprite("Details/glow"), **pulse})
    turning = library.loop("Turning", {"Wheel:rotation": tilts(9, 0, -360, ease="Linear")})
    mill = {"scale": [0.8, 1], **turning, "children": {"Wheel": sprite("Details/mill_sails")}}
    library.template("City/Parts/mill_sails", {"children": {"Slant": mill}})

    for name, speed in WALKING_SPEEDS.items():
        figure = {"rotation": TO_CAMERA, **flipbook(f"{name}_walking", 2 / speed)}
        walker = {"Character": {"speed": speed, "step": TICK, "figure": "Figure"}, "children": {"Figure": figure}}
        library.template(f"Characters/{name}", walker)


def of_marks(marks):
    """Nodes for a sketch's marks, by name."""
    return {
        f"{mark.kind}{index}": {
            "template": f"City/Parts/{mark.kind}",
            "position": in_picture(mark.u, mark.v, round(0.05 + index * 0.01, 2)),
            "scale": [mark.size, mark.size],
        }
        for index, mark in enumerate(marks)
    }
