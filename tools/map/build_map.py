"""Writes the sea map's terrain, scene, templates and textures, and the sandbox's "map.json".

Usage, in the project's root: build_map.py <build folder>
"""

import json
import sys
from pathlib import Path

sys.path += ["tools/art", "tools/city", "assets/art"]

import design
import objects
import terrain
from atlas import Renderer, halved
from files import Outputs, run
from Map.islands import KINDS
from markers import HALVED, TEXTURES
from nodes import Library


def main(build):
    resources = Path(build, "assets", "resources")
    outputs = Outputs(Path(build, "stamps", "map.outputs"))

    islands = terrain.scatter()
    matrix = terrain.matrix_of(islands)
    outputs.write(Path(build, "sandbox", "map.json"), json.dumps(terrain.server_map(matrix), separators=(",", ":")))
    outputs.write(resources / "Map/Textures/chart.png", terrain.chart_png(matrix))
    for kind in KINDS:
        outputs.write(resources / f"Map/Islands/Generation/{kind.name}.txt", terrain.layout_file(kind))

    library = Library()
    objects.add(library)
    design.add(library)
    library.template("Map/MapSavedData", terrain.saved_map(islands))
    for path, content in library.files.items():
        outputs.write(resources / path, json.dumps(content))

    renderer = Renderer(Path(build, "map_cache"))
    renderer.render({picture: name for name, picture in TEXTURES.items()})
    for name, picture in TEXTURES.items():
        png = renderer.png_of(picture).read_bytes()
        outputs.write(resources / f"Map/Textures/{name}.png", halved(png) if name in HALVED else png)
    renderer.forget_unused()
    outputs.finish()


if __name__ == "__main__":
    run(main, sys.argv[1:])
