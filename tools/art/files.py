"""What the art, sound and bundle steps share: errors that name their source, and careful writing."""

import json
import sys
from pathlib import Path


class SourceError(Exception):
    def __init__(self, origin, problem):
        super().__init__(f"{origin}: error: {problem}")


def run(main, arguments):
    try:
        main(*arguments)
    except SourceError as error:
        sys.exit(str(error))


def write_if_changed(path, content):
    """Leaves an unchanged file alone, so that nothing is rebuilt for it. The file is never half written."""
    data = content.encode() if isinstance(content, str) else content
    if path.is_file() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    aside = path.with_name(path.name + ".part")
    aside.write_bytes(data)
    aside.replace(path)


class Outputs:
    """The files that one step writes into folders that it shares. `finish` removes those of earlier runs."""

    def __init__(self, ledger):
        self._ledger = ledger
        self._written = set()

    def write(self, path, content):
        write_if_changed(path, content)
        self._written.add(str(path))

    def write_json(self, path, value):
        self.write(path, json.dumps(value, indent=1) + "\n")

    def finish(self):
        earlier = self._ledger.read_text().splitlines() if self._ledger.is_file() else []
        for stale in set(earlier) - self._written:
            Path(stale).unlink(missing_ok=True)
        write_if_changed(self._ledger, "\n".join(sorted(self._written)))
