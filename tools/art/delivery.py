"""Which atlas and which bundle a resource goes into, as assets/delivery.tsv says."""

from pathlib import Path
from typing import NamedTuple

# Atlas pages lie here. In a bundle they keep their paths, because other assets refer to them.
PAGES_FOLDER = "Textures"


class Rule(NamedTuple):
    prefix: str
    atlas: str = ""
    bundle: str = ""  # empty for what is built in
    labels: str = ""


class Delivery:
    def __init__(self, build):
        """`build` is the build folder; the working folder is the project's."""
        lines = Path("assets/delivery.tsv").read_text().splitlines()
        self.rules = [Rule(*line.split("\t")) for line in lines if line and not line.startswith("#")]
        self.built_in = Path(build, "assets", "resources")
        self.bundled = Path(build, "bundled")

    def rule_of(self, path):
        """The rule with the longest prefix. Without one, a resource is built in, with the others of its top folder."""
        matching = [rule for rule in self.rules if path.startswith(rule.prefix)]
        return max(matching, key=lambda rule: len(rule.prefix), default=Rule("", path.split("/")[0]))

    def folder_of(self, bundle):
        return self.bundled / bundle if bundle else self.built_in

    def file_of(self, path):
        return self.folder_of(self.rule_of(path).bundle) / path
