"""The names that a layout may use."""

import re

REGISTRY = "src/content/registry"
TEXTS = "assets/texts/en"


def titles(table):
    """A row is MACRO(constant, "title", ...), or MACRO(constant, ...) when the two are the same."""
    source = table.read_text("utf-8") if table.exists() else ""
    return {title or constant for constant, title in re.findall(r'^[A-Z_]+\((\w+)(?:, "([^"]*)")?', source, re.M)}


class Registries:
    def __init__(self, project, element_types):
        self.element_types = element_types
        self.sprites = titles(project / REGISTRY / "sprite_table.inc")
        self.colors = titles(project / REGISTRY / "color_table.inc")
        self.fonts = titles(project / REGISTRY / "font_table.inc")
        self.text_keys = {line.partition("\t")[0] for file in (project / TEXTS).glob("*.tsv")
                          for line in file.read_text("utf-8").splitlines()}
