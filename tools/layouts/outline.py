"""Reads the outline form of a layout (see docs/layouts.md) and fills in its shared pieces."""

import copy
import re
from dataclasses import dataclass, field

from layer import LayoutError

SLOT = "..."
LEFT_OUT = "none"
NUMBER = r"\d+(?:\.\d+)?"
COORDINATE = rf"[-+]?{NUMBER}|c(?:[-+]{NUMBER})?|="
LENGTH = rf"\d+|\*(?:-\d+)?|~"
WORDS = {
    "text": re.compile(r'"(.*)"'),
    "place": re.compile(rf"({COORDINATE}),({COORDINATE})"),
    "size": re.compile(rf"({LENGTH})x({LENGTH})"),
    "parameter": re.compile(r"(\w+)=(\S*)"),
    "kind": re.compile(rf"([A-Z]\w*|{LEFT_OUT})"),
}


@dataclass
class Line:
    """One line of an outline, with the lines indented below it."""
    id: str
    where: str
    kind: str = None
    place: tuple = None
    size: tuple = None
    text: str = None
    parameters: dict = field(default_factory=dict)
    children: list = field(default_factory=list)

    def fail(self, problem):
        raise LayoutError(f"{self.where}: {self.id}: {problem}")

    def find(self, wanted):
        """The list that holds the first line of that id below this one, and its position there."""
        for position, child in enumerate(self.children):
            if child.id == wanted:
                return self.children, position
        return next(filter(None, (child.find(wanted) for child in self.children)), None)


def parse_line(source, where):
    identifier, *words = re.findall(r'"[^"]*"|\S+', source)
    line = Line(identifier, where)
    for word in words:
        role, match = next(((role, match) for role, pattern in WORDS.items() if (match := pattern.fullmatch(word))),
                           (None, None))
        if role is None:
            line.fail(f"'{word}' is no type, place (x,y), size (WxH), name=value or \"text\"")
        elif role == "parameter":
            line.parameters[match[1]] = match[2]
        elif getattr(line, role) is not None:
            line.fail(f"'{word}' is a second {role}")
        else:
            setattr(line, role, match.groups() if role in ("place", "size") else match[1])
    return line


def parse(source, file):
    """The lines that are not indented."""
    top = Line("", str(file))
    open_lines = [(-1, top)]
    for number, text in enumerate(source.splitlines(), 1):
        content = text.lstrip(" ")
        if not content or content.startswith("#"):
            continue
        indent = len(text) - len(content)
        line = parse_line(content, f"{file}:{number}")
        closed = None
        while open_lines[-1][0] >= indent:
            closed = open_lines.pop()[0]
        if closed not in (None, indent):
            line.fail("the indentation matches no line above")
        open_lines[-1][1].children.append(line)
        open_lines.append((indent, line))
    return top.children


class Pieces:
    """The element types, each with its defaults, and the pieces that are made of them."""

    ELEMENT = "Element"

    def __init__(self):
        self._definitions = {}

    def add(self, lines):
        for line in lines:
            if line.id in self._definitions:
                line.fail(f"already defined at {self._definitions[line.id].where}")
            self._definitions[line.id] = line

    @property
    def element_types(self):
        return {name for name, line in self._definitions.items() if line.kind == self.ELEMENT}

    def expand(self, line, within=()):
        """A copy of `line` in which every kind is an element type."""
        result = self._instance(line, within)
        result.id = line.id
        self._apply(line, result, within)
        return result

    def _instance(self, line, within):
        if line.kind is None:
            line.fail("needs a type; only a line that adjusts a part of a piece goes without")
        definition = self._definitions.get(line.kind)
        if definition is None:
            line.fail(f"'{line.kind}' is no element type or piece")
        if line.kind in within:
            line.fail(f"the piece '{line.kind}' contains itself")
        if definition.kind != self.ELEMENT:
            return self.expand(definition, (*within, line.kind))
        instance = copy.deepcopy(definition)
        instance.kind = definition.id
        return instance

    def _apply(self, line, target, within):
        target.where = line.where
        target.place = line.place or target.place
        target.size = line.size or target.size
        target.parameters.update(line.parameters)
        if line.text is not None:
            (self._caption(target) or target).text = line.text
        added = []
        for child in line.children:
            if child.id == SLOT:
                added.append(child)
            elif child.kind in (None, LEFT_OUT):
                self._adjust(child, target, within)
            else:
                added.append(self.expand(child, within))
        self._insert(added, target)

    def _caption(self, target):
        """The part of a piece that stands in for its text."""
        return target if target.text == "$" else next(filter(None, map(self._caption, target.children)), None)

    def _adjust(self, line, target, within):
        siblings, position = target.find(line.id) or line.fail(f"needs a type, or '{target.id}' a part of this name")
        if line.kind == LEFT_OUT:
            del siblings[position]
        else:
            self._apply(line, siblings[position], within)

    @staticmethod
    def _insert(added, target):
        if added:
            siblings, position = target.find(SLOT) or (target.children, len(target.children))
            siblings[position:position + 1] = added
