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
# one GoogleTest binary per subsystem, registered with CTest as one test that runs it whole
# (GoogleTest still names every case in the output; --gtest_filter picks cases).
#
# A program reuses the precompiled header of thaloric_test_pch (see thaloric_test_pch())
# unless given NO_PCH.
function(thaloric_tests)
  cmake_parse_arguments(T "NO_PCH" "NAME;DIR;EXCLUDE" "DEPS;SUITES" ${ARGN})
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
  # One test a program: starting a test program costs more than most of its cases take.
  # SUITES: long suites run as tests of their own, started first, so that both cores share
  # them and no long one is left for the end. EXCLUDE: a gtest filter of cases left out of the
  # plain build's run (the caller adds its own test).
  set(rest "")
  foreach(suite IN LISTS T_SUITES)
    thaloric_test_run(thaloric_${T_NAME}_tests.${suite} thaloric_${T_NAME}_tests "${suite}.*")
    set_tests_properties(thaloric_${T_NAME}_tests.${suite} PROPERTIES COST 1000)
    list(APPEND rest "${suite}.*")
  endforeach()
  if(T_EXCLUDE AND NOT THALORIC_SANITIZE)
    list(APPEND rest "${T_EXCLUDE}")
  endif()
  set(filter "")
  if(rest)
    list(JOIN rest ":" rest)
    set(filter "-${rest}")
  endif()
  thaloric_test_run(thaloric_${T_NAME}_tests thaloric_${T_NAME}_tests "${filter}")
endfunction()

# A CTest test that runs a test program, with the cases of a gtest filter if one is given.
function(thaloric_test_run name program filter)
  set(args "")
  if(filter)
    set(args "--gtest_filter=${filter}")
  endif()
  add_test(NAME ${name} COMMAND ${program} ${args} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "THALORIC_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    ENVIRONMENT_MODIFICATION "THALORIC_CONTENT_DIR=set:${THALORIC_CONTENT_DIR}")
endfunction()

# The compile flags and the main every test program shares (and the precompiled header with them).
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
    # Each check of the test code calls into the sanitizer's runtime instead of being written
    # out in place: the same checks, a fifth less to compile, and the tests spend their time in
    # the game's code anyway.
    target_compile_options(${target} PRIVATE
      $<$<CXX_COMPILER_ID:GNU>:--param=asan-instrumentation-with-call-threshold=0>)
  endif()
  target_link_libraries(${target} PRIVATE thaloric_testmain GTest::gmock)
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
