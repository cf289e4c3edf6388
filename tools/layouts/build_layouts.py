#!/usr/bin/env python3
"""Checks every layout, and writes its SVG for the game and its constants for the code."""

import argparse
import sys
from pathlib import Path

import checks
import constants
import outline
import placement
import svg
from layer import LayoutError
from registries import Registries

PIECES = "pieces"
PLANNED = "planned.txt"


def write_if_changed(file, content):
    if not file.exists() or file.read_text("utf-8") != content:
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(content, "utf-8")


def load_pieces(folder):
    pieces = outline.Pieces()
    for file in sorted((folder / PIECES).glob("*.layout")):
        pieces.add(outline.parse(file.read_text("utf-8"), file))
    return pieces


def load(source, file, pieces):
    """The root layer and the SVG text of an outline or a drawing."""
    if file.suffix.lower() == ".svg":
        return svg.read(source, file), source
    lines = outline.parse(source, file)
    if len(lines) != 1:
        raise LayoutError(f"{file}: a layout has one root, the only line that is not indented")
    root = placement.place_root(pieces.expand(lines[0]))
    return root, svg.write(root)


def layout_files(folder):
    return [file for file in sorted(folder.rglob("*"))
            if file.suffix.lower() in (".layout", ".svg") and file.parent.name != PIECES]


def build(options):
    """Yields the mistakes that it finds."""
    folder = options.project / "assets/layouts"
    pieces = load_pieces(folder)
    known = Registries(options.project, pieces.element_types)
    screens = set()
    images = {}
    for file in layout_files(folder):
        if file.stem in screens:
            yield f"{file}: another layout has this name"
        screens.add(file.stem)
        try:
            root, drawing = load(file.read_text("utf-8"), file, pieces)
        except LayoutError as error:
            yield str(error)
            continue
        yield from checks.problems(root, known)
        write_if_changed(options.drawings / f"{file.stem}.svg", drawing)
        write_if_changed(options.headers / f"{file.stem}.h", constants.layout_header(file.stem, root))
        images[file.stem] = {layer.parameters["image"] for layer, _ in root.walk() if "image" in layer.parameters}
    for stale in options.drawings.glob("*.svg"):
        if stale.stem not in screens:
            stale.unlink()
    planned = [line for line in (folder / PLANNED).read_text("utf-8").splitlines() if line and line[0] != "#"]
    write_if_changed(options.headers / "pax_ui_names.h", constants.names_header(screens.union(planned)))
    write_if_changed(options.headers / "layout_images.h", constants.images_header(images))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--project", type=Path, required=True, help="the root of the sources")
    parser.add_argument("--drawings", type=Path, required=True, help="where the SVG files go")
    parser.add_argument("--headers", type=Path, required=True, help="where the constants go")
    try:
        mistakes = list(build(parser.parse_args()))
    except LayoutError as error:
        mistakes = [str(error)]
    for mistake in mistakes:
        print(f"error: {mistake}", file=sys.stderr)
    return 1 if mistakes else 0


if __name__ == "__main__":
    sys.exit(main())
