set(sprite_table ${TIDECROWN_GENERATED}/model/model/registry/sprite_table.inc)
add_asset_step(sprite_table
    COMMAND ${Python3_EXECUTABLE} -B tools/art/sprite_table.py assets/sprites ${sprite_table}
    INPUTS tools/art/sprite_table.py assets/sprites/*.tsv
    HEADERS ${sprite_table})
