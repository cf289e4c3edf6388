# The default settings, where the game looks for them when it is given no file.
add_asset_step(settings
    COMMAND ${CMAKE_COMMAND} -E copy config/settings.json ${TIDECROWN_ASSETS}/settings.json
    INPUTS config/settings.json)
