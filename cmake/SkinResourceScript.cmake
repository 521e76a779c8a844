# cmake -DSKIN_DIR=<dir> -DRC_FILE=<file.rc> -P SkinResourceScript.cmake
#
# Writes the resource script of a painted skin for a Windows deliverable:
# bmp<N>.bmp as BITMAP resource N, every other picture (the named PNGs) as a
# resource of type PNG under its file name.
file(GLOB bitmaps RELATIVE "${SKIN_DIR}" "${SKIN_DIR}/bmp*.bmp")
file(GLOB pictures RELATIVE "${SKIN_DIR}" "${SKIN_DIR}/*.png")
list(SORT bitmaps)
list(SORT pictures)
set(script "// Written by SkinResourceScript.cmake from the painted skin.\n")
foreach(bitmap ${bitmaps})
  string(REGEX REPLACE "^bmp([0-9]+)\\.bmp$" "\\1" id "${bitmap}")
  if(id STREQUAL bitmap)
    continue()
  endif()
  string(APPEND script "${id} BITMAP \"${SKIN_DIR}/${bitmap}\"\n")
endforeach()
foreach(picture ${pictures})
  string(APPEND script "\"${picture}\" PNG \"${SKIN_DIR}/${picture}\"\n")
endforeach()
file(WRITE "${RC_FILE}" "${script}")
