# The steps that turn the sources under assets/ into what the game loads and includes.
set(TIDECROWN_ASSETS ${PROJECT_BINARY_DIR}/assets)
set(TIDECROWN_GENERATED ${PROJECT_BINARY_DIR}/generated)
set(TIDECROWN_SANDBOX_FILES ${PROJECT_BINARY_DIR}/sandbox)
set(TIDECROWN_ICON_SET ${PROJECT_SOURCE_DIR}/build/npm/node_modules/@iconify-json/game-icons/icons.json)
file(MAKE_DIRECTORY ${TIDECROWN_ASSETS} ${TIDECROWN_GENERATED} ${PROJECT_BINARY_DIR}/stamps)

add_custom_target(assets)
add_custom_target(generated_headers)

# add_asset_step(<name> COMMAND <program> <arguments>... INPUTS <globs>... [HEADERS <files>...] [AFTER <steps>...])
#
# Runs the command in the project's root whenever an input is changed, added or removed, or an earlier
# step has run. A step that generates HEADERS runs before the game is compiled; it should rewrite a
# header only when its text changes.
function(add_asset_step name)
    cmake_parse_arguments(PARSE_ARGV 1 step "" "" "COMMAND;INPUTS;HEADERS;AFTER")
    set(stamps ${PROJECT_BINARY_DIR}/stamps)

    list(TRANSFORM step_INPUTS PREPEND ${PROJECT_SOURCE_DIR}/)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${step_INPUTS})
    file(CONFIGURE OUTPUT ${stamps}/${name}.inputs CONTENT "${inputs}")
    list(TRANSFORM step_AFTER PREPEND ${stamps}/ OUTPUT_VARIABLE earlier)

    add_custom_command(OUTPUT ${stamps}/${name}
        COMMAND ${step_COMMAND}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamps}/${name}
        BYPRODUCTS ${step_HEADERS}
        DEPENDS ${inputs} ${earlier} ${stamps}/${name}.inputs
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Building ${name}"
        VERBATIM)
    add_custom_target(${name}_step DEPENDS ${stamps}/${name})
    add_dependencies(assets ${name}_step)
    if(step_HEADERS)
        add_dependencies(generated_headers ${name}_step)
    endif()
endfunction()

file(GLOB steps CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/*.cmake)
foreach(step ${steps})
    include(${step})
endforeach()
