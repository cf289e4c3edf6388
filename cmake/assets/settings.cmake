# The default settings, where the game looks for them when it is given no file.
add_asset_step(settings
    COMMAND ${CMAKE_COMMAND} -E copy config/settings.json ${TIDECROWN_ASSETS}/settings.json
    INPUTS config/settings.json)

# What the stand-in of the phone's store lists when nothing else has been set.
add_asset_step(billing_catalogue
    COMMAND ${CMAKE_COMMAND} -E copy config/stand-ins/billing.json ${TIDECROWN_ASSETS}/stand-ins/billing.json
    INPUTS config/stand-ins/billing.json)
