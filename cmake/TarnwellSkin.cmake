# tarnwell_add_skin(<target> <skin table>)
#
# Paints the pictures of a skin table at build time (resources/skingen) and
# embeds them in the deliverable, where CBitmap finds them by number or name.
# A cross build cannot run the generator it builds: point TARNWELL_SKINGEN at
# one built for this machine. Windows deliverables take the pictures as
# resources of the DLL instead, from a resource script written beside them.
set(TARNWELL_SKINGEN "" CACHE FILEPATH "Skin generator to run instead of building one (cross builds)")
set(TARNWELL_SKIN_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/SkinResourceScript.cmake)
if(WIN32)
  # "<dll> <resource script>" per skinned deliverable, for the cross build's checks.
  set(TARNWELL_WINDOWS_SKINS ${CMAKE_BINARY_DIR}/windows-skins.txt)
  file(WRITE ${TARNWELL_WINDOWS_SKINS} "")
endif()

function(tarnwell_add_skin target table)
  get_filename_component(table_path "${table}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_target_property(product ${target} TARNWELL_PRODUCT)
  # The editor checks read the table beside the deliverable.
  set_target_properties(${target} PROPERTIES TARNWELL_SKIN_TABLE "${table_path}")
  if(TARNWELL_SKINGEN)
    set(generator "${TARNWELL_SKINGEN}")
  elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "${target}: a cross build needs TARNWELL_SKINGEN to paint its skin")
  else()
    set(generator tarnwell_skingen)
  endif()
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}-skin")
  set(out_source "${out_dir}/${target}_skin.cpp")
  file(MAKE_DIRECTORY "${out_dir}")
  set(outputs "${out_source}")
  set(resource_command "")
  if(WIN32)
    set(out_rc "${out_dir}/${target}_skin.rc")
    list(APPEND outputs "${out_rc}")
    set(resource_command COMMAND ${CMAKE_COMMAND} -DSKIN_DIR=${out_dir} -DRC_FILE=${out_rc}
                         -P ${TARNWELL_SKIN_RESOURCES_SCRIPT})
    get_target_property(arch ${target} TARNWELL_ARCH)
    get_target_property(file_name ${target} OUTPUT_NAME)
    if(arch)
      file(APPEND ${TARNWELL_WINDOWS_SKINS} "${file_name}.dll ${out_rc}\n")
    endif()
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${generator} --table "${table_path}" --out-dir "${out_dir}" --source "${out_source}"
            --product "${product}"
    ${resource_command}
    DEPENDS ${generator} "${table_path}" ${TARNWELL_SKIN_RESOURCES_SCRIPT}
    COMMENT "Painting the skin of ${product}"
    VERBATIM)
  if(WIN32)
    target_sources(${target} PRIVATE "${out_rc}")
  else()
    target_sources(${target} PRIVATE "${out_source}")
  endif()
endfunction()
