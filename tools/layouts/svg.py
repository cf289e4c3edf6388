"""Layers to and from SVG, the form in which the game loads a layout."""

import xml.etree.ElementTree as ElementTree
from xml.sax.saxutils import escape, quoteattr

from layer import Layer, LayoutError

LAYER_NODES = ("svg", "rect", "text", "g")


def write(root):
    width, height = root.size
    head = f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}" fill="none" stroke="gray">'
    return "\n".join([head, *lines_of(root, " "), "</svg>", ""])


def lines_of(layer, indent):
    (x, y), (width, height) = layer.origin, layer.size
    head = (f'{indent}<g data-name={quoteattr(layer.name)} transform="translate({x:g} {y:g})">'
            f'<rect width="{width}" height="{height}"/>')
    if layer.text is not None:
        head += "<text>" + "".join(f"<tspan>{escape(run)}</tspan>" for run in layer.text.split("\\n")) + "</text>"
    yield head
    for child in layer.children:
        yield from lines_of(child, indent + " ")
    yield indent + "</g>"


def read(source, file):
    """The layers of a drawing made with a vector editor: names and texts, without rectangles."""
    if not source.lstrip().startswith("<svg"):
        raise LayoutError(f"{file}: nothing may stand before the svg element")
    try:
        document = ElementTree.fromstring(source)
    except ElementTree.ParseError as error:
        raise LayoutError(f"{file}: {error}") from None
    root = next((node for node in document.iter() if tag(node) in LAYER_NODES and "data-name" in node.attrib), None)
    if root is None or not is_typed(root):
        raise LayoutError(f"{file}: the first named layer must be the root, such as 'Root;'")
    return layer_of(root, file)


def tag(node):
    return node.tag.rpartition("}")[2]


def is_typed(node):
    return node.get("data-name", "").find(";") > 0


def layer_of(node, file):
    identifier, *words = node.get("data-name").split(";")
    if tag(node) == "rect" and "transform" in node.attrib:
        raise LayoutError(f"{file}: {identifier}: the translate of a named rect would count twice; name a g around it")
    parameters = dict(word.partition("=")[::2] for word in words if word)
    return Layer(identifier, str(file), parameters, "\\n".join(runs_of(node)) or None, list(children_of(node, file)))


def children_of(node, file):
    for child in node:
        if tag(child) in LAYER_NODES:
            yield from [layer_of(child, file)] if is_typed(child) else children_of(child, file)


def runs_of(node):
    for child in node:
        if tag(child) == "tspan":
            yield "".join(child.itertext())
        elif not is_typed(child):
            yield from runs_of(child)
