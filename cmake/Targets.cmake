# The few kinds of target in this project. Each takes every source file in and below the calling folder,
# except the sub-folders that have a CMakeLists.txt of their own.

set(TOCSIN_STAGE ${CMAKE_BINARY_DIR}/stage)

# The complete installation.
add_custom_target(stage ALL)

function(tocsin_folder_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        if(NOT folder STREQUAL CMAKE_CURRENT_SOURCE_DIR)
            file(GLOB_RECURSE theirs ${folder}/*.cpp)
            list(REMOVE_ITEM sources ${theirs} "")
        endif()
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Adds every direct sub-folder that has a CMakeLists.txt.
function(tocsin_add_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Our warnings and the precompiled system headers.
function(tocsin_own_code target)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${TOCSIN_WARNINGS}>)
    target_precompile_headers(${target} REUSE_FROM ${TOCSIN_PRECOMPILED})
endfunction()

# Makes a library or program part of the installation.
function(tocsin_stage target file_name)
    cmake_path(GET file_name STEM LAST_ONLY stem)
    cmake_path(GET file_name EXTENSION LAST_ONLY extension)
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${extension}
        RUNTIME_OUTPUT_DIRECTORY ${TOCSIN_STAGE} LIBRARY_OUTPUT_DIRECTORY ${TOCSIN_STAGE})
    add_dependencies(stage ${target})
endfunction()

# tocsin_stage_file(FILE PATH): copies a file of the source tree to PATH in the installation. What it brings in its
# data folder is also kept apart, where no run of the installation adds to it: each test's data folder starts so.
function(tocsin_stage_file file path)
    configure_file(${file} ${TOCSIN_STAGE}/${path} COPYONLY)
    if(path MATCHES "^data/(.+)")
        configure_file(${file} ${CMAKE_BINARY_DIR}/installed-data/${CMAKE_MATCH_1} COPYONLY)
    endif()
endfunction()

# tocsin_component(NAME [LIBRARY...]): a static library.
function(tocsin_component name)
    tocsin_folder_sources(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    tocsin_own_code(${name})
endfunction()

# tocsin_library_component(NAME [LIBRARY...]): a static library that stands on `module` and is linked into uiTocsin.dll.
add_library(library_components INTERFACE)
function(tocsin_library_component name)
    tocsin_component(${name} module ${ARGN})
    target_link_libraries(library_components INTERFACE ${name})
endfunction()

# tocsin_standin(NAME FILE_NAME [LIBRARY...]): a library of the suite. Its folder's Exports.cpp holds the exports;
# the other files are also the static library NAME_code, which tests may link.
function(tocsin_standin name file_name)
    tocsin_folder_sources(sources)
    list(FILTER sources EXCLUDE REGEX "/Exports\\.cpp$")
    add_library(${name} MODULE Exports.cpp)
    target_link_libraries(${name} PRIVATE coreframe ${ARGN})
    tocsin_own_code(${name})
    tocsin_stage(${name} ${file_name})
    if(sources)
        add_library(${name}_code STATIC ${sources})
        target_link_libraries(${name}_code PUBLIC coreframe ${ARGN})
        tocsin_own_code(${name}_code)
        target_link_libraries(${name} PRIVATE ${name}_code)
    endif()
endfunction()

# tocsin_test(NAME [LIBRARY...]): a program of tests, each of which CTest runs as a process of its own.
function(tocsin_test name)
    tocsin_folder_sources(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE test_support ${ARGN})
    tocsin_own_code(${name})
    add_dependencies(${name} stage)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300 NO_PRETTY_VALUES)
endfunction()

# tocsin_empty_handed_framework(NAME): the test's own calls of the framework's object factory and loader go through
# tests/support/EmptyHandedFactory.h, so that it can make them hand back nothing.
function(tocsin_empty_handed_framework name)
    target_link_options(${name} PRIVATE -Wl,--wrap=CfGetObjectFactory -Wl,--wrap=CfCreateObjectLoader)
endfunction()

# tocsin_failing_allocations(NAME): the program's calls of operator new go through tests/support/FailingAllocations.h,
# so that a test can let them fail.
function(tocsin_failing_allocations name)
    target_link_options(${name} PRIVATE -Wl,--wrap=_Znwy)
endfunction()

# tocsin_test_program(NAME SOURCE [LIBRARY...]): a program that tests start; it lies beside them.
function(tocsin_test_program name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    tocsin_own_code(${name})
endfunction()
