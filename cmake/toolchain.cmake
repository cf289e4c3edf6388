if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "GCC before 13 frees temporaries twice in co_await expressions. Use clang-19.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Single-precision steps must round as written, and a bad index must stop rather than read on.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -ffp-contract=off)
add_compile_definitions(_GLIBCXX_ASSERTIONS TIDECROWN_VERSION="${PROJECT_VERSION}")

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-gline-tables-only)
endif()

if(CMAKE_BUILD_TYPE STREQUAL "Check")
    add_compile_options(-Werror -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Coverage for libFuzzer over all the code, and the same sanitizers; the fuzzers link libFuzzer itself.
if(CMAKE_BUILD_TYPE STREQUAL "Fuzz")
    set(CMAKE_CXX_FLAGS_FUZZ "-O1")
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
    # Functions that compile to the same code, and whose address nothing compares, are kept once. The linker fails
    # on the sanitizers' objects, so only the release build has it.
    add_link_options($<$<CONFIG:Release>:-Wl,--icf=safe>)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1
        # Checkouts of the same tree share their cache entries, and the cache holds all three presets of several.
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=20G ${CCACHE})
endif()
