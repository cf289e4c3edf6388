add_asset_step(fonts
    COMMAND ${Python3_EXECUTABLE} tools/collect_fonts.py assets/fonts ${TIDECROWN_ASSETS}/resources
    INPUTS tools/collect_fonts.py assets/fonts/*.font.json)
