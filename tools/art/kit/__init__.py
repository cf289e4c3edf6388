"""The recipes that the sprite tables name.

"icon anvil steel clay badge=plus" calls icon("anvil", "steel", "clay", badge="plus").
"""

from . import effects, frames, icons, scenery

RECIPES = {recipe.__name__: recipe for module in (effects, frames, icons, scenery) for recipe in module.RECIPES}


def draw(recipe):
    name, *words = recipe.split()
    return RECIPES[name](*(word for word in words if "=" not in word), **dict(w.split("=") for w in words if "=" in w))
