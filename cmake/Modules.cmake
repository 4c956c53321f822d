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
function(thaloric_tests)
  cmake_parse_arguments(T "" "NAME;DIR;EXCLUDE" "DEPS" ${ARGN})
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
  # Test fixtures live in unnamed namespaces; batched with other files, GCC would flag the
  # test classes derived from them, though each test file keeps its fixtures to itself.
  target_compile_options(thaloric_${T_NAME}_tests PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # The tests drive the optimised libraries; their own code gains nothing from full
  # optimisation, which takes most of their compile time.
  target_compile_options(thaloric_${T_NAME}_tests PRIVATE $<$<CONFIG:Release>:-O1>)
  target_link_libraries(thaloric_${T_NAME}_tests PRIVATE ${T_DEPS} thaloric_testsupport
                        GTest::gtest_main GTest::gmock)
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

set(THALORIC_NESTED_MODULES platform/sdl world/content world/quest)
