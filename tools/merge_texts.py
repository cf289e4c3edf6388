#!/usr/bin/env python3
"""Merges one language's text tables into the asset that the game loads.

A table has one `KEY<TAB>text` a line; `\\n` is a line break, and a line that starts with `#` is a comment.
When several tables hold a key, the first by file name wins.
"""
import argparse
import re
import sys
from pathlib import Path

KEY = re.compile(r"[A-Za-z0-9_]+")
DELIMITER = "|"
RECORD_END = "[E]"


def read_table(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        key, tab, text = line.partition("\t")
        if not tab or not KEY.fullmatch(key):
            sys.exit(f"{path}:{number}: error: expected a key of letters, digits and underscores, a tab and a text")
        if DELIMITER in text or RECORD_END in text:
            sys.exit(f'{path}:{number}: error: a text cannot hold "{DELIMITER}" or "{RECORD_END}"')
        yield key, text.replace("\\n", "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()

    texts = {}
    for table in sorted(arguments.folder.glob("*.tsv")):
        for key, text in read_table(table):
            texts.setdefault(key, text)
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    records = (f"{key}{DELIMITER}{text}{RECORD_END}\n" for key, text in texts.items())
    arguments.output.write_text("".join(records), encoding="utf-8")


if __name__ == "__main__":
    main()
