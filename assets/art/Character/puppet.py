"""How a hero's figure is cut up."""

from typing import NamedTuple

from picture import Picture, placed, tag
from UI.hero_figures import OUTLINE, body, face

UNITS = 31  # of the figure, to a world unit
FEET = 300
HEAD_SCALE = 1.35  # so that a face can be told at this size


class Part(NamedTuple):
    name: str
    picture: Picture
    joint: tuple  # world units from the feet, y upwards


def _part(name, drawing, joint, box):
    left, top, width, height = box
    pivot = ((joint[0] - left) / width, 1 - (joint[1] - top) / height)
    picture = Picture(
        width, height, placed(drawing, -left, -top), 0.42, pivot=pivot, pixels_per_unit=UNITS, bleed=False
    )
    return Part(name, picture, (joint[0] / UNITS, (FEET - joint[1]) / UNITS))


def parts(hero):
    """From the back to the front."""
    hand = 72 * hero.breadth

    def fist(x):
        return tag("circle", cx=x, cy=112, r=10, fill=hero.skin.mid, **OUTLINE)

    def enlarged(drawing):
        return placed(drawing, 0, 30 * (1 - HEAD_SCALE), HEAD_SCALE)

    trunk = enlarged(hero.behind_head) + tag("g", body(hero), transform=f"scale({hero.breadth} 1)")
    trunk += enlarged(face(hero) + hero.on_head)
    return [
        _part("Body", trunk, (0, FEET), (-90, -112, 180, 420)),
        _part("Weapon", placed(hero.weapon, 72 - hand) + fist(-hand), (-hand, 112), (-110, -90, 90, 396)),
        _part("Shield", fist(hand) + hero.shield, (hand, 112), (10, 72, 112, 112)),
    ]
