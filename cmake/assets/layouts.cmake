# Checks the layouts, and makes their SVG files and their constants (docs/layouts.md).
file(GLOB_RECURSE layout_headers CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/assets/layouts/*.layout ${PROJECT_SOURCE_DIR}/assets/layouts/*.svg)
list(FILTER layout_headers EXCLUDE REGEX "/pieces/[^/]*$")
list(TRANSFORM layout_headers REPLACE "^.*/([^/]*)\\.[a-z]*$" "${TIDECROWN_GENERATED}/view/layouts/\\1.h")

add_asset_step(layouts
    COMMAND ${Python3_EXECUTABLE} tools/layouts/build_layouts.py --project .
        --drawings ${TIDECROWN_ASSETS}/resources/PaxResearch/SVG --headers ${TIDECROWN_GENERATED}/view/layouts
    INPUTS assets/layouts/* assets/sprites/*.tsv assets/texts/en/*.tsv src/model/registry/*.inc tools/layouts/*.py
    HEADERS ${TIDECROWN_GENERATED}/view/layouts/pax_ui_names.h ${TIDECROWN_GENERATED}/view/layouts/layout_images.h
        ${layout_headers})
