# One static library per subsystem folder. Sources are picked up by glob, so adding a
# file never needs an edit here; a module only lists the modules it links against.
#
#   thaloric_module(NAME model DIR model DEPS thaloric_platform)
#
# gives the library thaloric_model built from src/model/**/*.cpp.
function(thaloric_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/${M_DIR}/*.cpp")
  # Nested modules (src/world/content, src/world/quest, src/platform/sdl) are their own libraries.
  foreach(nested IN LISTS THALORIC_NESTED_MODULES)
    if(NOT nested STREQUAL M_DIR)
      string(FIND "${nested}" "${M_DIR}/" at)
      if(at EQUAL 0)
        list(FILTER sources EXCLUDE REGEX "/src/${nested}/")
      endif()
    endif()
  endforeach()
  if(NOT sources)
    add_library(thaloric_${M_NAME} INTERFACE)
    target_include_directories(thaloric_${M_NAME} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(thaloric_${M_NAME} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(thaloric_${M_NAME} STATIC ${sources})
  target_include_directories(thaloric_${M_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(thaloric_${M_NAME} PUBLIC ${M_DEPS})
endfunction()

# Test executables: every tests/<dir>/**/*_test.cpp becomes part of thaloric_<name>_tests,
# one GoogleTest binary per subsystem, registered case by case with CTest.
#
# A program reuses the precompiled header of thaloric_test_pch (see thaloric_test_pch())
# unless given NO_PCH.
function(thaloric_tests)
  cmake_parse_arguments(T "NO_PCH" "NAME;DIR;EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/tests/${T_DIR}/*_test.cpp"
       "${PROJECT_SOURCE_DIR}/tests/${T_DIR}/*_fixture.cpp")
  foreach(nested IN LISTS THALORIC_NESTED_MODULES)
    if(NOT nested STREQUAL T_DIR)
      string(FIND "${nested}" "${T_DIR}/" at)
      if(at EQUAL 0)
        list(FILTER sources EXCLUDE REGEX "/tests/${nested}/")
      endif()
    endif()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(thaloric_${T_NAME}_tests ${sources})
  thaloric_test_flags(thaloric_${T_NAME}_tests)
  target_link_libraries(thaloric_${T_NAME}_tests PRIVATE ${T_DEPS} thaloric_testsupport)
  if(NOT T_NO_PCH AND TARGET thaloric_test_pch)
    target_precompile_headers(thaloric_${T_NAME}_tests REUSE_FROM thaloric_test_pch)
  endif()
  if(THALORIC_SANITIZE)
    # Under the sanitizers starting a process costs more than most tests take: each program
    # runs whole, as one test (GoogleTest still names every case in the output).
    add_test(NAME thaloric_${T_NAME}_tests COMMAND thaloric_${T_NAME}_tests
             WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
    set_tests_properties(thaloric_${T_NAME}_tests PROPERTIES
      ENVIRONMENT "THALORIC_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      ENVIRONMENT_MODIFICATION "THALORIC_CONTENT_DIR=set:${THALORIC_CONTENT_DIR}")
    return()
  endif()
  # EXCLUDE: a gtest filter of cases left out of the discovered tests (the caller adds its own
  # test for them).
  set(filter "")
  if(T_EXCLUDE)
    set(filter TEST_FILTER "-${T_EXCLUDE}")
  endif()
  gtest_discover_tests(thaloric_${T_NAME}_tests
    ${filter}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    # Two single-valued properties: gtest_discover_tests splits a list-valued ENVIRONMENT
    # into separate arguments, which dropped the second variable.
    PROPERTIES ENVIRONMENT "THALORIC_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      ENVIRONMENT_MODIFICATION "THALORIC_CONTENT_DIR=set:${THALORIC_CONTENT_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# The compile flags every test program shares (and the precompiled header with them).
function(thaloric_test_flags target)
  # Test fixtures live in unnamed namespaces; batched with other files, GCC would flag the
  # test classes derived from them, though each test file keeps its fixtures to itself.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # The tests drive the optimised libraries; their own code gains nothing from optimisation,
  # which takes most of their compile time. -Og costs no more to compile than -O0.
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Og>)
  if(THALORIC_SANITIZE)
    # Instrumented, even -Og costs a fifth more than -O0 on test code. The test code itself
    # is checked by AddressSanitizer only: UndefinedBehaviorSanitizer's checks of it cost two
    # fifths of the sanitizer build's test compile time. The game's code the tests run keeps
    # both, and the programs run under both.
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=undefined)
  endif()
  target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
endfunction()

# GoogleTest and the standard headers the tests use most, parsed once for every test
# program: each batch of test sources would otherwise parse them again. A precompiled
# header only serves sources compiled with the same flags and macros, so the programs that
# take the test flags and nothing that changes the system headers share it (thaloric_tests
# NO_PCH leaves one out). Only outside headers go in: they never change while the game's do,
# and every source still includes what it uses, as it must to build without it.
function(thaloric_test_pch)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/thaloric_test_pch.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "")
  endif()
  add_library(thaloric_test_pch OBJECT "${source}")
  thaloric_test_flags(thaloric_test_pch)
  target_precompile_headers(thaloric_test_pch PRIVATE
    <gtest/gtest.h> <algorithm> <cmath> <cstdint> <cstdlib> <filesystem> <fstream> <functional>
    <map> <memory> <set> <string> <utility> <vector>)
endfunction()

set(THALORIC_NESTED_MODULES platform/sdl world/content world/quest)
