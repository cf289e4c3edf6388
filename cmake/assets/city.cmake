# The city's scene, templates and state machines (docs/city-art.md).
add_asset_step(city
    COMMAND ${Python3_EXECUTABLE} -B tools/city/build_city.py ${PROJECT_BINARY_DIR}
    INPUTS tools/city/*.py tools/art/*.py assets/art/*.py)
