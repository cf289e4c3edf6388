"""Synthesises the sounds that the scores under assets/sounds describe (docs/content.md).

Usage, in the project's root: build_sounds.py <build folder>
"""

import runpy
import sys
from pathlib import Path

import synth
from delivery import Delivery
from files import Outputs, run

PEAK = 0.7


def main(build):
    delivery = Delivery(build)
    outputs = Outputs(Path(build, "stamps", "sounds.outputs"))
    for score in sorted(Path("assets/sounds").glob("*.py")):
        for path, sound in runpy.run_path(str(score))["sounds"]():
            outputs.write(delivery.file_of(f"Audio/{path}.wav"), synth.to_wav(sound, PEAK))
    outputs.finish()


if __name__ == "__main__":
    run(main, sys.argv[1:])
