# The pictures, the sounds, and the bundles that the sandbox serves (docs/content.md).
set(shared_inputs assets/delivery.tsv tools/art/delivery.py tools/art/files.py)

add_asset_step(art
    COMMAND ${Python3_EXECUTABLE} -B tools/art/build_art.py ${PROJECT_BINARY_DIR} ${TIDECROWN_ICON_SET}
    INPUTS ${shared_inputs} tools/art/*.py assets/sprites/*.tsv assets/sprites/hud_pages.txt assets/art/*)
add_asset_step(sounds
    COMMAND ${Python3_EXECUTABLE} -B tools/art/build_sounds.py ${PROJECT_BINARY_DIR}
    INPUTS ${shared_inputs} tools/art/build_sounds.py tools/art/synth.py assets/sounds/*.py)
add_asset_step(bundles
    COMMAND ${Python3_EXECUTABLE} -B tools/art/build_bundles.py ${PROJECT_BINARY_DIR} ${TIDECROWN_SANDBOX_FILES}/content
    INPUTS ${shared_inputs} tools/art/build_bundles.py
    AFTER art sounds)
