# Every header compiles on its own: one tiny source per header that includes it twice (the
# second time checks the include guard), compiled one file at a time. Batched compilation
# would let a header lean on what an earlier file of its batch happened to include.
#
# Parsing the standard headers takes two thirds of each check's time, so the ones nearly every
# header includes are parsed once, precompiled, ahead of every check. Only those: loading a
# precompiled header costs in proportion to its size, and with every standard header the game
# uses the loading took half of a check's time. A header that leans on a standard header it does
# not include still compiles here; tests/source/StandardIncludes_test.cpp catches that instead.
#
# Sources are not parsed on their own: each includes far more than a header, and parsing them
# all alone would cost about as much as the build's own parsing.
# tests/source/SourceIncludes_test.cpp reads them as text instead, for the names of ours they use
# without including their headers.
#
#   thaloric_header_check(NAME src DIRS src DEPS thaloric_app)
#
# builds the object library thaloric_headers_src from a source per src/**/*.h, with the
# include folders and flags of the DEPS. The sources are regenerated when headers come or go.
function(thaloric_header_check)
  cmake_parse_arguments(H "" "NAME" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(headers "")
  foreach(dir IN LISTS H_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND headers ${found})
  endforeach()
  foreach(pattern IN LISTS H_EXCLUDE)
    list(FILTER headers EXCLUDE REGEX "${pattern}")
  endforeach()
  list(SORT headers)
  set(out "${CMAKE_BINARY_DIR}/header_check/${H_NAME}")
  set(sources "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${header}")
    string(MAKE_C_IDENTIFIER "${rel}" id)
    set(source "${out}/${id}.cpp")
    set(text "#include \"${header}\"\n#include \"${header}\"\n")
    # Rewritten only when it changes, so a new configure does not recompile every check.
    if(EXISTS "${source}")
      file(READ "${source}" old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE "${source}" "${text}")
    endif()
    list(APPEND sources "${source}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(thaloric_headers_${H_NAME} OBJECT ${sources})
  target_link_libraries(thaloric_headers_${H_NAME} PRIVATE ${H_DEPS})
  # Only parsing matters here: the checks are compiled for their diagnostics alone.
  set_target_properties(thaloric_headers_${H_NAME} PROPERTIES UNITY_BUILD OFF
    CXX_COMPILER_LAUNCHER "${PROJECT_SOURCE_DIR}/scripts/syntax-only.sh")
  target_compile_options(thaloric_headers_${H_NAME} PRIVATE -O0 -g0)
  target_precompile_headers(thaloric_headers_${H_NAME} PRIVATE
    <cstdint> <functional> <memory> <string> <utility> <vector>)
endfunction()
