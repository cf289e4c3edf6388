"""Turns an expanded outline into layers: exact rectangles, with the anchors and stretch that keep them in place."""

from layer import COLUMNS, PARAMETERS, ROWS, Layer
from outline import LEFT_OUT, SLOT

CANVAS = (720, 1280)
X, Y = 0, 1
NEAR, CENTRE, FAR = 0, 1, 2
# Keeps the label of a text that the screen fills in: the game switches off a label that has no text.
BLANK = "\u00a0"
# Lets an element ignore its parent's padding. It means nothing to the game.
BLEED = "bleed"

COLUMN_TYPES = {"VGroup", "Stack", "List", "Scrollview", "ScrollList"}
STRIP_TYPES = {"HScrollView", "HScrollSnap"}
SELF_SIZING_TYPES = {"VGroup", "Stack", "List", "Grid", "DynamicText"}


def padding_of(line):
    """Left, right, top and bottom, from one number, two (across, down) or four."""
    sides = line.parameters.get("padding", "0").split(",")
    if len(sides) not in (1, 2, 4) or not all(side.isdigit() for side in sides):
        line.fail("padding is 'all', 'across,down' or 'left,right,top,bottom'")
    return [int(side) for side in sides for _ in range(4 // len(sides))]


def spacing_of(line):
    try:
        return float(line.parameters.get("spacing", 0))
    except ValueError:
        return line.fail("spacing is a number")


def parts_of(line):
    return [child for child in line.children if child.id != SLOT]


def has_columns(line):
    return line.kind in ("HGroup", "HList") or (line.kind == "Tabs" and spacing_of(line) != 0)


def length_term(line, axis):
    return (line.size or ("*", "*"))[axis]


def own_height(line):
    """The height of a line that stands in a column, where there is no far edge to reach."""
    term = length_term(line, Y)
    if term.startswith("*"):
        line.fail("needs a height: its parent stacks its children")
    return stacked_height(line) if term == "~" else int(term)


def stacked_height(line):
    _, _, top, bottom = padding_of(line)
    heights = [own_height(child) for child in parts_of(line)]
    return round(top + bottom + sum(heights) + spacing_of(line) * max(len(heights) - 1, 0))


def span(line, axis, near, far, previous):
    """Start, length, the edge that is followed and whether the line stretches, between two edges."""
    place, term = (line.place or ("0", "0"))[axis], length_term(line, axis)
    if place[0] in "+=" and previous is None:
        line.fail(f"'{place}' needs an element before it")
    if term == "~" and (axis == X or line.kind not in COLUMN_TYPES):
        line.fail("only the height of a group or a list can be '~'")
    stretches = term.startswith("*")
    if stretches and place[0] in "-c":
        line.fail("'*' reaches from the near edge: give a plain place, or a length")
    length = None if stretches else stacked_height(line) if term == "~" else int(term)

    if place[0] == "-":
        start, edge = far + float(place) - length, FAR
    elif place[0] == "c":
        start, edge = (near + far - length) / 2 + float(place[1:] or 0), CENTRE
    elif place == "=":
        start, edge = previous[axis][0], previous[axis][2]
    elif place[0] == "+":
        before, before_length, edge, before_stretches = previous[axis]
        start, edge = before + before_length + float(place), FAR if before_stretches else edge
    else:
        start, edge = near + float(place), NEAR
    if stretches:
        length, edge = round(far - start + int(term[1:] or 0)), NEAR
        if length <= 0:
            line.fail("has no room left in its parent")
    return start, length, edge, stretches


def child_spans(line, size):
    """The spans of a line's children. A group places them itself; elsewhere each says where it goes."""
    left, right, top, bottom = padding_of(line)
    parts, gap = parts_of(line), spacing_of(line)
    previous, cursor = None, top if line.kind in COLUMN_TYPES else left
    for part in parts:
        if line.kind in COLUMN_TYPES:
            previous = (left, size[X] - left - right, NEAR, False), (cursor, own_height(part), NEAR, False)
            cursor += previous[Y][1] + gap
        elif has_columns(line):
            width = int((size[X] - left - right - gap * (len(parts) - 1)) / len(parts))
            previous = (cursor, width, NEAR, False), (top, size[Y] - top - bottom, NEAR, False)
            cursor += width + gap
        elif line.kind in STRIP_TYPES or line.kind == "Grid":
            width, height = (span(part, axis, 0, size[axis], None)[1] for axis in (X, Y))
            previous = (cursor, width, NEAR, False), (top, height, NEAR, False)
            cursor += width + gap
        else:
            margins = ((0, 0), (0, 0)) if part.parameters.get(BLEED) else ((left, right), (top, bottom))
            previous = tuple(span(part, axis, margins[axis][0], size[axis] - margins[axis][1], previous)
                             for axis in (X, Y))
        yield part, previous


def parameters_of(line, spans):
    given = {"type": line.kind, **line.parameters}
    (_, _, column, stretch_x), (_, _, row, stretch_y) = spans
    if row != NEAR and line.kind in SELF_SIZING_TYPES:
        given.setdefault("pivot", ROWS[row] + COLUMNS[NEAR])  # so that it grows away from its anchor
    if row != NEAR or column != NEAR or "pivot" in given:
        given.setdefault("anchor", ROWS[row] + COLUMNS[column])
    given.setdefault("stretch", "x" * stretch_x + "y" * stretch_y)
    if "padding" in given:
        given["padding"] = "left{}right{}top{}bottom{}".format(*padding_of(line))
    if given.get("image", LEFT_OUT) != LEFT_OUT:
        given.setdefault("fill", "sliced")
    kept = {key: value for key, value in given.items() if value not in ("", LEFT_OUT) and key != BLEED}
    order = {key: position for position, key in enumerate(PARAMETERS)}
    return dict(sorted(kept.items(), key=lambda item: order.get(item[0], len(order))))


def place(line, spans):
    size = [spans[X][1], spans[Y][1]]
    text = BLANK if line.text in ("", "$") else line.text
    children = [place(part, part_spans) for part, part_spans in child_spans(line, size)]
    return Layer(line.id, line.where, parameters_of(line, spans), text, children, [spans[X][0], spans[Y][0]], size)


def place_root(line):
    return place(line, tuple(span(line, axis, 0, CANVAS[axis], None) for axis in (X, Y)))
