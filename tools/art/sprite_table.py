"""Reads the tables under assets/sprites, and writes the constants of the sprite registry from them.

Usage: sprite_table.py <tables folder> <output file>
"""

import re
import sys
from pathlib import Path
from typing import NamedTuple

from files import SourceError, run, write_if_changed


class Row(NamedTuple):
    id: str  # empty for a picture that only the design data names
    constant: str
    path: str
    art: str  # empty when another row, an SVG file or a generator draws the path
    origin: str


def expand(ids):
    """An id such as "Mail_7..9" stands for Mail_7, Mail_8 and Mail_9."""
    span = re.fullmatch(r"(\w+_)(\d+)\.\.(\d+)", ids)
    return [f"{span[1]}{n}" for n in range(int(span[2]), int(span[3]) + 1)] if span else [ids]


def read_rows(folder):
    rows = []
    for table in sorted(Path(folder).glob("*.tsv")):
        for number, line in enumerate(table.read_text().splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            origin = f"{table}:{number}"
            cells = [cell.strip() for cell in line.split("\t")]
            if len(cells) not in (3, 4) or not re.fullmatch(r"[\w /-]+", cells[2]):
                raise SourceError(origin, "expected id, constant, path and art, with tabs between")
            ids, constant, path, art = (cells + [""])[:4]
            rows += [Row(id_, constant or id_, path, art, origin) for id_ in expand(ids)]
    return rows


def main(folder, output):
    lines = ["// Generated from assets/sprites."]
    seen = {}
    for row in filter(lambda row: row.id, read_rows(folder)):
        for name in {row.id, row.constant}:
            if seen.setdefault(name, row) is not row:
                raise SourceError(row.origin, f"{name} is already used at {seen[name].origin}")
        lines.append(f'SPRITE({row.constant}, "{row.id}", "{row.path}")')
    write_if_changed(Path(output), "\n".join(lines) + "\n")


if __name__ == "__main__":
    run(main, sys.argv[1:])
