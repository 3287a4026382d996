# Helpers shared by every folder of the project.

# Warnings for our own code only; third-party headers come in as SYSTEM.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# game_library(<name> DIR <folder> [DEPS <targets...>])
# One static library made of every .cpp under <folder>.
function(game_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  game_warnings(${name})
endfunction()

# game_test(<name> DIR <folder> [DEPS <targets...>] [SHARDS <n>])
# One GoogleTest program made of every .cpp under <folder>, run by CTest as
# <n> shards (default 4) so that a suite of thousands of small tests costs a
# handful of processes, not one process each. To run one test by name, run the
# program itself: build/test/tests/<name> --gtest_filter=Suite.Test
function(game_test name)
  cmake_parse_arguments(ARG "" "DIR;SHARDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 4)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  game_warnings(${name})
  # Under the sanitizers the tests' own sources are compiled without
  # optimisation: their assertion macros are most of what the compiler works
  # on, they run little code, and the sanitizers check unoptimised code just
  # as well. What they test is still built as every other program has it.
  if(GAME_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # GLIBC_TUNABLES: a library loaded at run time (Mesa's driver, under the
  # OpenGL tests) gets its thread-local block from the heap rather than from
  # the spare static TLS; the leak checker of this toolchain misreads blocks
  # in that spare room at some addresses and crashes at exit instead of
  # reporting. Each sanitizer build reads its own suppressions of the Mesa
  # driver (tests/lsan.supp, tests/tsan.supp).
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}/${shard} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name}/${shard} PROPERTIES ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard};GAME_BACKEND=headless;GLIBC_TUNABLES=glibc.rtld.optional_static_tls=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp;SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()

# game_precompile(<target> [headers...])
# In batch builds (GAME_UNITY), a target whose sources are compiled one by one
# parses the headers they all share once, into a precompiled header. Every
# source still includes what it uses: the plain build (GAME_UNITY off) compiles
# each on its own and shows a missing include.
function(game_precompile target)
  if(GAME_UNITY)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    # Clang stamps the header's build time into it, which ccache would take
    # for a change on every build.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endif()
endfunction()

# What the sources compiled one by one nearly all include: the standard
# library's heavier parts, the engine's posting, windows, text and sound, and
# the player's profile; the scenes and scene tests add the scene kit (common/SceneKit.h).
set(GAME_ENGINE_HEADERS
  <algorithm> <cmath> <functional> <memory> <string> <vector>
  <engine/core/cEventManager.h> <engine/core/cLog.h> <engine/core/cPost.h> <engine/core/Ease.h>
  <engine/core/Utils.h> <engine/gui/cGUIManager.h> <engine/gui/cGUIMenu.h> <engine/gui/cGUITransform.h>
  <engine/gui/cText.h> <engine/gui/cWindow.h> <engine/render/cTextureList.h>
  <engine/sound/cSoundEngine.h> <game/state/cPlayerProfile.h>)
set(GAME_SCENE_HEADERS ${GAME_ENGINE_HEADERS} <game/scenes/common/SceneKit.h>)
