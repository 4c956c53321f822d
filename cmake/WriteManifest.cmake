# Writes the asset list "manifest" into ROOT (cmake -DROOT=<folder> -P WriteManifest.cmake):
# every file under data/ and sound/, one path a line relative to ROOT, sorted. It runs after
# every content tool has run, so the list always matches what the tools produced, and no
# tool has to know about the others. The format is described in src/platform/Assets.h.
if(NOT ROOT)
  message(FATAL_ERROR "WriteManifest.cmake needs -DROOT=<content folder>")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/data/*" "${ROOT}/sound/*")
list(SORT files)
set(text "# Asset list written by the content build: one path a line, relative to this folder.\n")
foreach(f IN LISTS files)
  # Hidden files (unfinished writes, editor leftovers) are not assets.
  if(f MATCHES "(^|/)\\.")
    continue()
  endif()
  string(APPEND text "${f}\n")
endforeach()
file(WRITE "${ROOT}/.manifest.partial" "${text}")
file(RENAME "${ROOT}/.manifest.partial" "${ROOT}/manifest")
