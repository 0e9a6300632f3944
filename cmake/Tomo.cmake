# Shared build helpers for every folder.

set(TOMO_WARNINGS -Wall -Wextra)
option(TOMO_PCH "Precompile the headers nearly every source includes" ON)
# GCC before 13 drops the standard library's diagnostic pragmas from a precompiled header, and
# its string code then gives false array-bounds and overflow reports.
if(TOMO_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TOMO_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
if(TOMO_WERROR)
  list(APPEND TOMO_WARNINGS -Werror)
endif()
if(TOMO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TOMO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address)
  add_link_options(-fsanitize=address)
endif()

# Debug information level (-g1: line tables only) when TOMO_DEBUG_LEVEL is set: CI and parallel
# work trees use it to keep build folders and links small.
set(TOMO_DEBUG_LEVEL "" CACHE STRING "Debug information level for -g (empty: the build type's own)")
if(TOMO_DEBUG_LEVEL)
  foreach(cfg RELWITHDEBINFO DEBUG)
    string(REGEX REPLACE "(^| )-g[0-9]*( |$)" " " flags "${CMAKE_CXX_FLAGS_${cfg}}")
    set(CMAKE_CXX_FLAGS_${cfg} "${flags} -g${TOMO_DEBUG_LEVEL}")
    string(REGEX REPLACE "(^| )-g[0-9]*( |$)" " " flags "${CMAKE_C_FLAGS_${cfg}}")
    set(CMAKE_C_FLAGS_${cfg} "${flags} -g${TOMO_DEBUG_LEVEL}")
  endforeach()
endif()

# ccache, when installed, serves unchanged sources from its cache (./dev sets its base folder so
# work trees of one clone share it).
find_program(TOMO_CCACHE ccache)
if(TOMO_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${TOMO_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TOMO_CCACHE})
endif()

# Links of the large whole-archive executables take gigabytes each: a Ninja pool bounds how many
# run at once (about one per 6 GB of memory), so a parallel build never dies for memory.
cmake_host_system_information(RESULT tomo_mem_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR tomo_default_links "${tomo_mem_mb} / 6144")
if(tomo_default_links LESS 1)
  set(tomo_default_links 1)
endif()
set(TOMO_LINK_JOBS ${tomo_default_links} CACHE STRING "Links run at once")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS tomo_link=${TOMO_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK tomo_link)

find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

# Precompiled headers: the type builder (which brings the JSON library), the scene object and the
# standard headers nearly every source includes are compiled once for the libraries and the
# player, and once more with GoogleTest for the tests; every target reuses one of the two.
set(TOMO_PCH_HEADERS <algorithm> <functional> <map> <memory> <string> <string_view> <unordered_map>
    <vector> "${PROJECT_SOURCE_DIR}/engine/core/types/TypeBuilder.h"
    "${PROJECT_SOURCE_DIR}/engine/core/objects/SceneObject.h")
function(tomo_pch_target name)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TOMO_WARNINGS})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json ${ARGN})
endfunction()
if(TOMO_PCH AND NOT TOMO_FUZZ)
  tomo_pch_target(tomo_pch)
  target_precompile_headers(tomo_pch PRIVATE ${TOMO_PCH_HEADERS})
endif()
# Makes TARGET use the shared precompiled headers (the tests' set when TESTS is given).
function(tomo_use_pch target)
  if(NOT TARGET tomo_pch)
    return()
  endif()
  if(ARGN)
    if(NOT TARGET tomo_test_pch)
      find_package(GTest REQUIRED)
      tomo_pch_target(tomo_test_pch GTest::gmock GTest::gtest)
      target_precompile_headers(tomo_test_pch PRIVATE ${TOMO_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} REUSE_FROM tomo_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM tomo_pch)
  endif()
endfunction()

# Adds every direct sub-folder of DIR that holds a CMakeLists.txt, in name order.
# TOMO_ENGINE_MODULES, when set, limits the build to those engine folders (a development aid
# while other folders are half-written).
set(TOMO_ENGINE_MODULES "" CACHE STRING "Engine folders to build (empty: all)")
function(tomo_add_subdirectories dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  if(TOMO_ENGINE_MODULES)
    set(children ${TOMO_ENGINE_MODULES})
  endif()
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# tomo_library(NAME SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
# A static library whose headers are included from the repository root ("engine/core/Engine.h").
function(tomo_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TOMO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_DEPS})
  tomo_use_pch(${name})
  set_property(GLOBAL APPEND PROPERTY TOMO_LIBRARIES ${name})
endfunction()

# The project libraries that LIBS reach through their link dependencies, LIBS included.
function(tomo_project_closure out)
  get_property(all_libs GLOBAL PROPERTY TOMO_LIBRARIES)
  set(todo ${ARGN})
  set(seen "")
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST seen OR NOT lib IN_LIST all_libs)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Type registration runs from static initialisers, so an executable takes the project libraries
# it uses as whole archives (otherwise the linker drops registrations nothing refers to): LIBS
# and every project library they depend on, so each type those libraries register can be found
# by name. Libraries outside that set are not linked.
function(tomo_link_whole target)
  tomo_project_closure(libs ${ARGN})
  target_link_libraries(${target} PRIVATE ${ARGN})
  set(opts "LINKER:--whole-archive")
  foreach(lib ${libs})
    list(APPEND opts "$<TARGET_FILE:${lib}>")
  endforeach()
  list(APPEND opts "LINKER:--no-whole-archive")
  target_link_options(${target} PRIVATE ${opts})
endfunction()

# Every project library as a whole archive: the player and the benches, which may meet any type.
function(tomo_link_everything target)
  get_property(all_libs GLOBAL PROPERTY TOMO_LIBRARIES)
  tomo_link_whole(${target} ${all_libs})
endfunction()

# tomo_test(NAME SOURCES ... [DEPS ...]): one GoogleTest executable, its tests listed to CTest.
# DEPS are the project libraries the tests use; they and their dependencies are linked whole.
function(tomo_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${TOMO_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  tomo_link_whole(${name} ${A_DEPS})
  target_link_libraries(${name} PRIVATE tomo_test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TOMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  tomo_use_pch(${name} TESTS)
  # The whole binary runs as one test, its tests in a shuffled order (GoogleTest prints the seed;
  # GTEST_RANDOM_SEED=N repeats an order), so a test that leans on another's leftovers fails.
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "TOMO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# tomo_bench(NAME SOURCES ... [DEPS ...]): one Google Benchmark executable in build/bench.
function(tomo_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${TOMO_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  tomo_link_everything(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE TOMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  tomo_use_pch(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# tomo_fuzz(NAME SOURCES ... [DEPS ...]): one libFuzzer target, fuzz_NAME.
function(tomo_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${A_SOURCES})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  tomo_link_everything(fuzz_${name})
  target_link_libraries(fuzz_${name} PRIVATE ${A_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()
