"""The layers of a layout, and the rules by which the game reads a layer's name."""

from dataclasses import dataclass, field

# In the order in which they are written: `fill` must come before the names that contain it.
PARAMETERS = ("type size fill fillMethod fillOrigin clockwise align spacing formatting pivot depth clickable "
              "anchor stretch limit order padding color font image customData").split()
ROWS = ("Upper", "Middle", "Lower")
COLUMNS = ("Left", "Center", "Right")
ANCHORS = [row + column for row in ROWS for column in COLUMNS]


class LayoutError(Exception):
    """A mistake in a layout; the message names the file and the layer."""


@dataclass
class Layer:
    """One element of a screen."""
    id: str
    where: str  # file and line
    parameters: dict = field(default_factory=dict)
    text: str = None
    children: list = field(default_factory=list)
    origin: list = field(default_factory=lambda: [0, 0])
    size: list = field(default_factory=lambda: [0, 0])

    @property
    def type(self):
        return self.parameters.get("type", "Container")

    @property
    def name(self):
        return self.id + "".join(f";{key}={value}" for key, value in self.parameters.items())

    def walk(self, above=()):
        """Yields every layer, parents first, with the ids that lead to it."""
        path = (*above, self.id)
        yield self, path
        for child in self.children:
            yield from child.walk(path)


def look_up(layer_name, parameter):
    """What the game reads: it takes the first place where the parameter's name occurs, even inside a word."""
    start = layer_name.find(parameter)
    return "" if start < 0 else layer_name[start:].split(";")[0].partition("=")[2]
