# The sea map's terrain, scene and templates, and the sandbox's copy of the terrain.
add_asset_step(map
    COMMAND ${Python3_EXECUTABLE} -B tools/map/build_map.py ${PROJECT_BINARY_DIR}
    INPUTS tools/map/*.py tools/city/*.py tools/art/*.py assets/art/*.py)
