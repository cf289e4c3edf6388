"""Copies the hand-written resources to where the game loads them, and removes copies whose source is gone.

Usage: copy_resources.py <resources folder> <file that remembers the copies>
"""
import sys
from pathlib import Path

PLACES = {"assets/templates": "", "assets/scenes": "Scenes", "assets/shaders": "Shaders"}


def main(resources, record):
    copies = {
        resources / place / source.relative_to(folder): source
        for folder, place in PLACES.items()
        for source in sorted(Path(folder).rglob("*"))
        if source.is_file()
    }
    earlier = record.read_text().splitlines() if record.exists() else []
    for stale in set(map(Path, earlier)) - set(copies):
        stale.unlink(missing_ok=True)
    for copy, source in copies.items():
        content = source.read_bytes()
        if not copy.exists() or copy.read_bytes() != content:
            copy.parent.mkdir(parents=True, exist_ok=True)
            copy.write_bytes(content)
    record.write_text("".join(f"{copy}\n" for copy in copies))


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
