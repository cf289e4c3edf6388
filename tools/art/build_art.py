"""Draws every picture of the game and packs the atlases (docs/content.md).

Usage, in the project's root: build_art.py <build folder> <icons.json>
"""

import os
import runpy
import sys
from collections import defaultdict
from pathlib import Path
from typing import NamedTuple
from xml.etree import ElementTree

import atlas
import kit
import sprite_table
from delivery import PAGES_FOLDER, Delivery
from files import Outputs, SourceError, run
from picture import Picture

ART = Path("assets/art")
UI_SPRITES = "UI/Sprites/"
LARGE = 350 * 350  # pixels; a larger picture of the interface is a texture of its own, loaded only when shown
HUD_PAGES = Path("assets/sprites/hud_pages.txt")


class Source(NamedTuple):
    path: str
    picture: Picture
    origin: str


def from_tables():
    for row in sprite_table.read_rows("assets/sprites"):
        try:
            if row.art:
                yield Source(UI_SPRITES + row.path, kit.draw(row.art), row.origin)
        except (KeyError, TypeError, ValueError) as error:
            raise SourceError(row.origin, f'cannot draw "{row.art}": {error!r}') from error


def from_files():
    for file in sorted(ART.rglob("*.svg")):
        try:
            if not any(part.startswith("_") for part in file.parts):
                yield Source(str(file.relative_to(ART).with_suffix("")), Picture.from_svg(file.read_text()), str(file))
        except (ElementTree.ParseError, ValueError) as error:
            raise SourceError(file, error) from error


def from_generators():
    sys.path.append(str(ART))
    for script in sorted(ART.rglob("*.art.py")):
        for path, picture in runpy.run_path(str(script))["pictures"]():
            yield Source(path, picture, str(script))


def collect():
    """By path. The game finds a resource whatever the case of its path, so such twins must look alike."""
    sources, first = {}, {}
    for source in (*from_tables(), *from_files(), *from_generators()):
        earlier = first.setdefault(source.path.lower(), source)
        if earlier.picture != source.picture:
            raise SourceError(source.origin, f"{source.path} is already drawn by {earlier.origin}")
        sources[source.path] = source
    for row in sprite_table.read_rows("assets/sprites"):
        if UI_SPRITES + row.path not in sources:
            raise SourceError(row.origin, f"nothing draws {row.path}")
    return sources


def hud_paths(sources):
    """The paths that `HUD_PAGES` lists, in its order."""
    paths = {}
    for number, line in enumerate(HUD_PAGES.read_text().splitlines(), 1):
        if line.strip() and not line.startswith("#"):
            path = UI_SPRITES + line.strip()
            listed = [
                source for name, source in sources.items() if name == path or path.endswith("/") and name.startswith(path)
            ]
            if not listed:
                raise SourceError(f"{HUD_PAGES}:{number}", f"nothing draws {line.strip()}")
            paths |= dict.fromkeys(source.path for source in listed)
    return list(paths)


def is_single(source):
    width, height = source.picture.pixels
    return source.path.startswith(UI_SPRITES) and width * height > LARGE


def is_interface(paths):
    return all(path.startswith(UI_SPRITES) for path in paths)


def distinct(paths):
    return list({path.lower(): path for path in paths}.values())


class ArtBuild:
    def __init__(self, build):
        self.delivery = Delivery(build)
        self.renderer = atlas.Renderer(Path(build, "art_cache"))
        self.outputs = Outputs(Path(build, "stamps", "art.outputs"))
        self.sources = collect()
        self.hud = hud_paths(self.sources)

    def run(self):
        self.renderer.render({source.picture: source.origin for source in self.sources.values()})
        atlases = defaultdict(list)
        for path, source in self.sources.items():
            rule = self.delivery.rule_of(path)
            if is_single(source) and rule.bundle:
                self.outputs.write(
                    self.delivery.file_of(path + ".png"), self.renderer.png_of(source.picture).read_bytes()
                )
            else:
                name = self.renderer.png_of(source.picture).stem if is_single(source) else rule.atlas
                atlases[rule.bundle, name].append(path)
        self.write_pages(atlases)
        self.write_resolvers()
        self.outputs.finish()
        self.renderer.forget_unused()

    def write_pages(self, atlases):
        pages = []
        for (bundle, name), paths in atlases.items():
            pictures = {path: self.sources[path].picture for path in paths}
            if is_interface(paths):
                shown = list(dict.fromkeys(pictures[path] for path in self.hud if path in pictures))
                kept, gathered = atlas.gather(atlas.pack_by_folder(pictures), shown)
                packed = {"": kept, "Hud": gathered}
            else:
                packed = atlas.pack_apart(pictures.values())
            for kind, kept in packed.items():
                for number, page in enumerate(kept):
                    file = self.delivery.folder_of(bundle) / PAGES_FOLDER / f"{name}{kind}{number}.png"
                    pages.append((file, page, page.as_picture(self.renderer), distinct(paths)))
        self.renderer.render({picture: file.name for file, _, picture, _ in pages})
        for file, page, picture, paths in pages:
            pictures = {path: self.sources[path].picture for path in paths}
            png = self.renderer.png_of(picture).read_bytes()
            opacity = atlas.opacity_rows(png) if any(shown.outlined for shown in page.places) else None
            sprites = {
                path: describe(shown, page.places[shown], opacity)
                for path, shown in pictures.items()
                if shown in page.places
            }
            self.outputs.write(file, png)
            atlas_file = {"texture": file.name, "sprites": sprites}
            if all(shown.sixteen_bits for shown in page.places):
                atlas_file["sixteenBits"] = True
            self.outputs.write_json(file.with_suffix(".atlas.json"), atlas_file)

    def write_resolvers(self):
        """Lists the packed sprites of the interface: folder by folder, and which list holds which sprite."""
        lists = defaultdict(list)
        for path, source in self.sources.items():
            if path.startswith(UI_SPRITES) and not is_single(source):
                lists[self.delivery.rule_of(path).bundle, path.rpartition("/")[0]].append(path)
        everything, built_in = [], []
        for (bundle, folder), paths in lists.items():
            name = f"Atlases/{bundle or 'built_in'}_{folder.replace('/', '_')}"
            listing = {"NamePrefix": folder + "/", "Refs": distinct(paths)}
            self.outputs.write_json(self.delivery.folder_of(bundle) / f"{name}_ref.asset", listing)
            records = [{"SpritePath": path, "AtlasPath": name} for path in paths]
            everything += records
            built_in += [] if bundle else records
        self.outputs.write_json(self.delivery.file_of("AtlasResolver.asset"), {"_data": everything})
        self.outputs.write_json(self.delivery.file_of("AtlasResolverDefault.asset"), {"_data": built_in})


def describe(picture, place, opacity):
    described = {
        "rect": [*place, *picture.pixels],
        "pivot": picture.pivot,
        "border": picture.border,
        "scale": picture.scale,
        "pixelsPerUnit": picture.pixels_per_unit,
    }
    if picture.outlined:
        described["outline"] = atlas.outline(opacity, place, picture.pixels)
        near = atlas.outline(opacity, place, picture.pixels, atlas.NEAR_REACH)
        if near != described["outline"]:
            described["nearOutline"] = near
        first = atlas.outline(opacity, place, picture.pixels, atlas.FIRST_LEVEL_REACH)
        if first != near:
            described["firstLevelOutline"] = first
    return described


def main(build, icon_set):
    os.environ["TIDECROWN_ICON_SET"] = icon_set
    ArtBuild(build).run()


if __name__ == "__main__":
    run(main, sys.argv[1:])
