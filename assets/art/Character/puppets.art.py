"""The heroes and the raiders' captains cut into the parts that clips move, for the city and the sea map."""

from Character.puppet import parts
from UI.hero_figures import FIGURES


def pictures():
    for name, hero in FIGURES.items():
        yield from ((f"Character/{name}_{part.name}", part.picture) for part in parts(hero))
