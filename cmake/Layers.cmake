# A target that only holds precompiled headers, for other targets to reuse.
function(precompiled_headers name)
    cmake_parse_arguments(ARG "" "" "USES;HEADERS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS} <algorithm> <functional> <memory> <optional> <variant>)
endfunction()

# Makes the folder src/NAME a library that builds on all the layers declared before it.
#
# src/ itself is on no include path. A layer publishes a folder that holds nothing but a link to its own sources, so an
# include of a later layer finds no file and does not compile.
function(layer name)
    cmake_parse_arguments(ARG "" "HEADERS" "PUBLIC;PRIVATE" ${ARGN})
    set(folder ${PROJECT_SOURCE_DIR}/src/${name})
    set(published ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${published})
    file(CREATE_LINK ${folder} ${published}/${name} SYMBOLIC)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${published})
    target_link_libraries(${name} PUBLIC ${previous_layer} ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM ${ARG_HEADERS})
    set(previous_layer ${name} PARENT_SCOPE)
endfunction()
