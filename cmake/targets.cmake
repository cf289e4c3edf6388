# Every .cpp below the given folders, relative to the current one.
function(find_sources result)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Every file of the target sees the prelude and the given headers first. They are not precompiled: a precompiled
# header records the absolute paths of its checkout, so no other checkout could take its compilations from the cache.
function(use_project_settings target)
    set(headers ${PROJECT_SOURCE_DIR}/cmake/prelude.h ${ARGN})
    list(TRANSFORM headers REPLACE "^<(.*)>$" "\\1")
    foreach(header ${headers})
        target_compile_options(${target} PRIVATE "SHELL:-include ${header}")
    endforeach()
endfunction()

# add_layer(<name> [EXCLUDE <source>...])
#
# A library tidecrown_<name> of the sources under src/<name>, whose include path holds that folder alone.
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "EXCLUDE")
    set(includes ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${includes})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${name} ${includes}/${name} SYMBOLIC)

    find_sources(sources src/${name})
    if(layer_EXCLUDE)
        list(REMOVE_ITEM sources ${layer_EXCLUDE})
    endif()
    add_library(tidecrown_${name} STATIC ${sources})
    use_project_settings(tidecrown_${name})
    target_include_directories(tidecrown_${name} PUBLIC ${includes})
endfunction()

function(add_program name)
    add_executable(${name} ${ARGN})
    # A program exports none of its names, which the loader would map and search at every start: a stack trace reads
    # them from its file (base/program_symbols.h).
endfunction()
