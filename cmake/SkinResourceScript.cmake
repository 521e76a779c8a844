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
# Names go unquoted: the resource compiler joins a quoted name to the string
# that ends the line before. It keeps them in capitals, and the system finds
# them whatever their case.
foreach(picture ${pictures})
  if(NOT picture MATCHES "^[A-Za-z_][A-Za-z0-9._-]*$")
    message(FATAL_ERROR "${SKIN_DIR}/${picture}: a resource name takes letters, digits, '.', '_' and '-' only")
  endif()
  string(APPEND script "${picture} PNG \"${SKIN_DIR}/${picture}\"\n")
endforeach()
file(WRITE "${RC_FILE}" "${script}")
