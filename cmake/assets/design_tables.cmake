add_asset_step(design_tables
    COMMAND ${Python3_EXECUTABLE} -B sandbox/design/build_tables.py ${TIDECROWN_SANDBOX_FILES}/design
    INPUTS sandbox/design/*.py)
