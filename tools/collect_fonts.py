"""Copies the font descriptions, and the installed font files that they name, into the resources.

A description's "coverage" lists installed fonts by name pattern, in order of preference. Of those, each character
that the description's own typeface lacks goes to the first font that has it, and only the fonts that are so given a
character are copied. Their index, `<description>.coverage.tsv`, has a line for each run of characters: the first and
the last in hexadecimal, and the file.
"""

import json
import shutil
import subprocess
import sys
from fnmatch import fnmatchcase
from pathlib import Path

INSTALLED_FONTS = Path("/usr/share/fonts")
FONT_EXTENSIONS = (".ttf", ".otf", ".ttc")


def characters_of(paths):
    """The characters that each font file has a glyph for, read from the first face of each."""
    if not paths:
        return {}
    listing = subprocess.run(
        ["fc-query", "--index=0", "--format=%{file}\t%{charset}\n", *map(str, paths)],
        check=True,
        capture_output=True,
        text=True,
    ).stdout
    found = {}
    for line in listing.splitlines():
        file, _, charset = line.partition("\t")
        codes = set()
        for span in charset.split():
            first, _, last = span.partition("-")
            codes.update(range(int(first, 16), int(last or first, 16) + 1))
        found[Path(file)] = codes
    return found


def runs_of(owners):
    """Consecutive characters with one owner, as (first, last, owner)."""
    runs = []
    for code in sorted(owners):
        if runs and runs[-1][1] == code - 1 and runs[-1][2] == owners[code]:
            runs[-1][1] = code
        else:
            runs.append([code, code, owners[code]])
    return runs


def index_coverage(description, patterns, own, installed, resources):
    candidates = []
    for pattern in patterns:
        matches = [path for stem, path in installed.items() if fnmatchcase(stem, pattern) and path not in candidates]
        if not matches:
            sys.exit(f"{description}: coverage: no installed font is {pattern} (see scripts/packages.txt)")
        candidates += matches
    characters = characters_of([own, *candidates])
    taken = set(characters[own])
    owners = {}
    for path in candidates:
        for code in characters[path] - taken:
            owners[code] = path.stem
        taken |= characters[path]
    used = set(owners.values())
    for path in candidates:
        if path.stem in used:
            shutil.copyfile(path, resources / "Fonts" / "Files" / path.name)
    index = "".join(f"{first:x}\t{last:x}\tFonts/Files/{stem}\n" for first, last, stem in runs_of(owners))
    (resources / "Fonts" / f"{description.name.removesuffix('.font.json')}.coverage.tsv").write_text(index)


def main(sources, resources):
    installed = {}
    for path in sorted(path for path in INSTALLED_FONTS.rglob("*") if path.suffix in FONT_EXTENSIONS):
        installed.setdefault(path.stem, path)
    folder = resources / "Fonts"
    shutil.rmtree(folder, ignore_errors=True)
    (folder / "Files").mkdir(parents=True)
    for description in sorted(sources.glob("*.font.json")):
        shutil.copyfile(description, folder / description.name)
        fields = json.loads(description.read_text(encoding="utf-8"))
        for key, name in fields.items():
            if key in ("fallback", "coverage"):
                continue
            stem = Path(name).name
            if stem not in installed:
                sys.exit(f"{description}: {key}: {stem}.ttf is not installed (see scripts/packages.txt)")
            shutil.copyfile(installed[stem], resources / f"{name}{installed[stem].suffix}")
        if "coverage" in fields:
            own = installed[Path(fields["regular"]).name]
            index_coverage(description, fields["coverage"], own, installed, resources)


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
