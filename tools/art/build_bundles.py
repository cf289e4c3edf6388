"""Packs the bundles and publishes them with both manifests and the on-demand index (docs/content.md).

Usage, in the project's root: build_bundles.py <build folder> <folder to publish in>
"""

import hashlib
import io
import json
import sys
import zipfile
from pathlib import Path, PurePosixPath

from delivery import PAGES_FOLDER, Delivery
from files import Outputs, run

PLATFORM = "Default"
INDEX_BUNDLE = "on_demand_content_data"


def md5(data):
    return hashlib.md5(data, usedforsecurity=False).hexdigest()


def stored_name(resource):
    """What an asset is called inside a bundle, less its extension. The client's BundleContentHelper agrees."""
    path = PurePosixPath("assets/resources", resource.lower())
    return f"{path.stem}__{md5(str(path).encode())}"


def archive(name, files):
    """The same bytes for the same files, so that an unchanged bundle keeps its hash."""
    manifest = json.dumps({"name": name, "assets": sorted(files), "dependencies": []})
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as bundle:
        for path, content in sorted((files | {"manifest.json": manifest}).items()):
            method = zipfile.ZIP_STORED if path.endswith(".png") else zipfile.ZIP_DEFLATED
            bundle.writestr(zipfile.ZipInfo(path), content, method)
    return buffer.getvalue()


def pack(folder, delivery):
    """A bundle's bytes, and its assets as the index lists them."""
    files, items = {}, []
    for file in sorted(filter(Path.is_file, folder.rglob("*"))):
        resource = file.relative_to(folder).as_posix()
        if resource.startswith(PAGES_FOLDER + "/"):
            files[resource] = file.read_bytes()
        else:
            files[stored_name(resource) + file.suffix] = file.read_bytes()
            items.append({"_path": stored_name(resource), "_labels": delivery.rule_of(resource).labels.split()})
    return archive(folder.name, files), items


def main(build, destination):
    delivery = Delivery(build)
    bundles, index = {}, []
    for folder in sorted(delivery.bundled.iterdir()):
        content, items = pack(folder, delivery)
        if items:
            bundles[folder.name] = content
            if not folder.name.startswith("required"):
                index.append({"_name": folder.name, "_content": items})
    bundles[INDEX_BUNDLE] = archive(INDEX_BUNDLE, {"on_demand_content.txt": json.dumps({"_data": index})})

    listing = {"bundles": [{"name": name, "hash": md5(content)} for name, content in bundles.items()]}
    files = {PLATFORM: archive(PLATFORM, {"assetbundlemanifest.json": json.dumps(listing)})} | bundles

    outputs = Outputs(Path(build, "stamps", "bundles.outputs"))
    for name, content in reversed(files.items()):  # the manifests last, so that they never name what is not there
        outputs.write(Path(destination, PLATFORM, name), content)
    nodes = [{"file_name": name, "md5": md5(content), "filesize": len(content)} for name, content in files.items()]
    outputs.write_json(Path(destination, "manifest.json"), [{"folder_name": PLATFORM, "content": nodes}])
    outputs.finish()


if __name__ == "__main__":
    run(main, sys.argv[1:])
