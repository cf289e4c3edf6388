"""Copies the font descriptions, and the installed font files that they name, into the resources."""

import json
import shutil
import sys
from pathlib import Path

INSTALLED_FONTS = Path("/usr/share/fonts")


def main(sources, resources):
    installed = {path.stem: path for path in sorted(INSTALLED_FONTS.rglob("*.ttf"))}
    folder = resources / "Fonts"
    shutil.rmtree(folder, ignore_errors=True)
    (folder / "Files").mkdir(parents=True)
    for description in sorted(sources.glob("*.font.json")):
        shutil.copyfile(description, folder / description.name)
        for key, name in json.loads(description.read_text(encoding="utf-8")).items():
            if key == "fallback":
                continue
            stem = Path(name).name
            if stem not in installed:
                sys.exit(f"{description}: {key}: {stem}.ttf is not installed (see scripts/packages.txt)")
            shutil.copyfile(installed[stem], resources / f"{name}.ttf")


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
