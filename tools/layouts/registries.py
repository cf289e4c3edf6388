"""The names that a layout may use."""

import re

REGISTRY = "src/model/registry"
SPRITES = "assets/sprites"
TEXTS = "assets/texts/en"
# The text styles that the table makes by a rule.
FONT_FAMILY = {f"OPEN_SANS_{weight}_{size}_COLOR_{color}" for weight in ("REGULAR", "SEMIBOLD", "BOLD")
               for size in (32, 28, 24, 22, 20) for color in range(1, 11)}


def titles(table):
    """A row is MACRO(constant, "title", ...), or MACRO(constant, ...) when the two are the same."""
    rows = re.findall(r'^[A-Z]+\((\w+)(?:, "([^"]*)")?', table.read_text("utf-8"), re.M)
    return {title or constant for constant, title in rows}


def first_columns(folder):
    return {line.partition("\t")[0] for file in folder.glob("*.tsv") for line in file.read_text("utf-8").splitlines()}


class Registries:
    def __init__(self, project, element_types):
        self.element_types = element_types
        self.sprites = first_columns(project / SPRITES)
        self.colors = titles(project / REGISTRY / "color_table.inc")
        self.fonts = titles(project / REGISTRY / "font_table.inc") | FONT_FAMILY
        self.text_keys = first_columns(project / TEXTS)
