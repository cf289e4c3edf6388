"""Writes the city's scene, templates and state machines, and the chart for its sea (docs/city-art.md).

Usage, in the project's root: build_city.py <build folder>
"""

import json
import sys
from pathlib import Path

sys.path += ["tools/art", "assets/art"]

import buildings
import effects
import heroes
import parts
import scene
from atlas import Renderer, as_grey
from City.ground import sea_chart
from files import Outputs, run
from nodes import Library


def main(build):
    resources = Path(build, "assets", "resources")
    outputs = Outputs(Path(build, "stamps", "city.outputs"))

    library = Library()
    for subject in (parts, buildings, effects, heroes, scene):
        subject.add(library)
    for path, content in library.files.items():
        outputs.write(resources / path, json.dumps(content))

    renderer, chart = Renderer(Path(build, "city_cache")), sea_chart()
    renderer.render({chart: "the sea chart"})
    outputs.write(resources / "City/SeaChart.png", as_grey(renderer.png_of(chart).read_bytes()))
    renderer.forget_unused()
    outputs.finish()


if __name__ == "__main__":
    run(main, sys.argv[1:])
