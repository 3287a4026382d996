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

# game_test(<name> DIR <folder> [DEPS <targets...>])
# One GoogleTest program made of every .cpp under <folder>; each test is a CTest case.
function(game_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock)
  game_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "GAME_BACKEND=headless;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
