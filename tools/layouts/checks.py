"""Finds the mistakes in a layout that the game would only show when the screen opens, or not at all."""

import re

from layer import ANCHORS, PARAMETERS, look_up

NUMBER = r"[-+]?\d+(\.\d+)?"
ANCHOR = "|".join(ANCHORS)
VALUES = {
    "fill": "[Ss]imple|[Ss]liced|[Tt]iled|[Ff]illed",
    "fillMethod": "(?i)horizontal|vertical|radial(90|180|360)",
    "fillOrigin": "(?i)left|right|top|bottom|(top|bottom)(left|right)",
    "clockwise": "(?i)true|false",
    "clickable": "(?i)true|false",
    "formatting": "(?i)(num|abr|full)_[dhms]+",
    "stretch": "(?i)x|y|xy",
    "align": ANCHOR, "anchor": ANCHOR, "pivot": ANCHOR,
    "spacing": NUMBER, "depth": NUMBER,
    "limit": r"\d+", "order": r"[-+]?\d+",
}
TEXT_KEY = re.compile(r"[A-Za-z]\w+", re.ASCII)
TEXT_TYPES = {"Text", "SwitchingText"}
# What a widget derives from its layer's picture or font.
IMAGE_VARIANTS = {"Slider": ("_Handle", "_Foreground", "_Background"), "Progress": ("_Foreground", "_Background"),
                  "Tabs": ("_Inactive",)}
FONT_VARIANTS = {"Tabs": ("_Inactive",)}
ROW_TYPES = {"List", "HList", "Grid", "HScrollSnap"}
REQUIRED_IDS = {"Slider": ("Handle",), "Countdown": ("Time",)}
REQUIRED_TYPES = {"ScrollList": ("List",), "SearchBar": ("ScrollList", "InputText")}
# The chances of a piece of gear: one tab for each of its six levels.
GEAR_LEVEL_TABS = ("StatsTabs", 6)


def parameter_problems(layer):
    for key, value in layer.parameters.items():
        if key not in PARAMETERS:
            yield f"'{key}' is no parameter"
        elif key in VALUES and not re.fullmatch(VALUES[key], value):
            yield f"'{value}' is no value of {key}"
    for key in PARAMETERS:
        read = look_up(layer.name, key)
        if read != layer.parameters.get(key, ""):
            yield f"{key} would read as '{read}': the word also occurs earlier in '{layer.name}'"
    if "padding" in layer.parameters:
        for side in re.findall(r"(?:left|right|top|bottom)\d+", layer.id):
            yield f"'{side}' in the id would be taken for padding"
    pivot, stretch = layer.parameters.get("pivot", "UpperLeft"), layer.parameters.get("stretch", "").lower()
    if ("x" in stretch and not pivot.endswith("Left")) or ("y" in stretch and not pivot.startswith("Upper")):
        yield f"the pivot {pivot} would shift an element that stretches"


def name_problems(layer, known):
    if layer.type not in known.element_types:
        yield f"'{layer.type}' is no element type"
    for key, names, variants in (("image", known.sprites, IMAGE_VARIANTS), ("font", known.fonts, FONT_VARIANTS),
                                 ("color", known.colors, {})):
        if key in layer.parameters:
            for suffix in ("", *variants.get(layer.type, ())):
                if layer.parameters[key] + suffix not in names:
                    yield f"there is no {key} '{layer.parameters[key]}{suffix}'"
    if layer.text is None and layer.type in TEXT_TYPES:
        yield "a text layer without text stays blank for good"
    elif layer.text and TEXT_KEY.fullmatch(layer.text) and layer.text not in known.text_keys:
        yield f"there is no English text for '{layer.text}'"


def structure_problems(layer):
    if "/" in layer.id:
        yield "an id cannot hold a slash"
    if layer.type in ROW_TYPES and not layer.children:
        yield f"a {layer.type} needs a child, the pattern of its rows"
    if layer.type == "Progress" and "image" not in layer.parameters:
        yield "a Progress needs an image"
    for wanted in REQUIRED_IDS.get(layer.type, ()):
        if all(child.id != wanted for child in layer.children):
            yield f"a {layer.type} needs a child named {wanted}"
    for wanted in REQUIRED_TYPES.get(layer.type, ()):
        if all(child.type != wanted for child in layer.children):
            yield f"a {layer.type} needs a child of type {wanted}"
    if layer.type == "Button" and any(child.id == "Spinner" and child.type != "Spinner" for child in layer.children):
        yield "a button's child named Spinner must be one"
    name, levels = GEAR_LEVEL_TABS
    if layer.id == name and len(layer.children) != levels:
        yield f"a {name} needs {levels} tabs, one for each level of gear, not {len(layer.children)}"


def problems(root, known):
    for layer, path in root.walk():
        for problem in (*parameter_problems(layer), *name_problems(layer, known), *structure_problems(layer)):
            yield f"{layer.where}: {'/'.join(path)}: {problem}"
