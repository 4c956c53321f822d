# Joins the licence parts of the content steps into CONTENT_DIR/Licenses.txt; the file is
# only replaced when its text changes.
file(GLOB parts "${CONTENT_DIR}/licenses/*.txt")
list(SORT parts)
set(text "Thaloric: where its pictures, sounds and music come from, and their licences\n")
string(APPEND text "=============================================================================\n\n")
foreach(part IN LISTS parts)
  file(READ "${part}" body)
  string(APPEND text "${body}\n")
endforeach()
set(fresh "${CONTENT_DIR}/.Licenses.txt.partial-licences")
file(WRITE "${fresh}" "${text}")
file(COPY_FILE "${fresh}" "${CONTENT_DIR}/Licenses.txt" ONLY_IF_DIFFERENT)
file(REMOVE "${fresh}")
