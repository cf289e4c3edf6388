add_asset_step(resources
    COMMAND ${Python3_EXECUTABLE} tools/copy_resources.py ${TIDECROWN_ASSETS}/resources ${PROJECT_BINARY_DIR}/stamps/resources.copied
    INPUTS tools/copy_resources.py assets/templates/* assets/scenes/* assets/shaders/*)
