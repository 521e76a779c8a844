# tarnwell_add_plugin(<target> PRODUCT <name> SOURCES <src>... [LIBS <lib>...] [SKIN <table>] [TEST_EFFECT]
#                     [ARCH x86-64|i386]
#                     AAX_GROUP <1..7> AAX_CATEGORY <bits> [AAX_PRODUCT_ID <four chars>]
#                     [AAX_CHUNKS FROM_THIRD_PARAMETER|FROM_FIRST_PARAMETER|PARTNER|ALL_IN_PLAIN_VALUE_MODE])
#
# The AAX arguments are the plug-in's line of the adapter's tables: its plug-in
# type group, its category bits, the fixed product identifier of a partner
# plug-in and how its chunks are restored (FROM_THIRD_PARAMETER when omitted).
# Without AAX_GROUP and AAX_CATEGORY the adapter's table for the bundle
# (aax/AdapterPluginTable.cmake) gives them by product.
#
# Makes one deliverable: a shared library named after the product with the
# spaces taken out, gathered in the bundle folder, carrying its own copy of
# every layer it stands on and exporting only its entry points.
#
# Layers append the sources that must be compiled into every deliverable
# (entry points, which a static archive would otherwise drop) to the global
# property TARNWELL_ENTRY_SOURCES, and their library targets to
# TARNWELL_PLUGIN_LAYERS, top layer first.
set_property(GLOBAL PROPERTY TARNWELL_ENTRY_SOURCES "")
set_property(GLOBAL PROPERTY TARNWELL_PLUGIN_LAYERS "")
set_property(GLOBAL PROPERTY TARNWELL_PLUGINS "")
set(TARNWELL_EXPORT_MAP ${CMAKE_CURRENT_LIST_DIR}/plugin-exports.map)
set(TARNWELL_EXPORTS_I386_DEF ${CMAKE_CURRENT_LIST_DIR}/plugin-exports-i386.def)
if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(TARNWELL_WINDOWS_ARCH i386)
  else()
    set(TARNWELL_WINDOWS_ARCH x86-64)
  endif()
  set(TARNWELL_WINDOWS_MANIFEST ${CMAKE_BINARY_DIR}/windows-deliverables.txt)
  file(WRITE ${TARNWELL_WINDOWS_MANIFEST} "")
endif()
# Every deliverable of this build (in a Windows build, of its architecture).
add_custom_target(tarnwell_bundle)

# The bundle's own list of its deliverables, "<arch> <file>" a line, written
# once every folder has added its own: the cross build holds the Windows
# bundle against the Linux one's.
function(tarnwell_write_deliverables)
  get_property(plugins GLOBAL PROPERTY TARNWELL_PLUGINS)
  set(lines "")
  foreach(plugin ${plugins})
    get_target_property(arch ${plugin} TARNWELL_ARCH)
    string(APPEND lines "${arch} $<TARGET_FILE:${plugin}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/deliverables.txt CONTENT "${lines}")
endfunction()
cmake_language(DEFER CALL tarnwell_write_deliverables)

function(tarnwell_register_layer target)
  set_property(GLOBAL APPEND PROPERTY TARNWELL_PLUGIN_LAYERS ${target})
endfunction()

function(tarnwell_register_entry_sources)
  set_property(GLOBAL APPEND PROPERTY TARNWELL_ENTRY_SOURCES ${ARGN})
endfunction()

function(tarnwell_add_plugin target)
  cmake_parse_arguments(PLUG "TEST_EFFECT" "PRODUCT;SKIN;AAX_GROUP;AAX_CATEGORY;AAX_PRODUCT_ID;AAX_CHUNKS;ARCH"
                        "SOURCES;LIBS" ${ARGN})
  if(NOT PLUG_PRODUCT)
    message(FATAL_ERROR "tarnwell_add_plugin(${target}): PRODUCT is required")
  endif()
  if(NOT PLUG_ARCH)
    set(PLUG_ARCH x86-64)
  elseif(NOT PLUG_ARCH MATCHES "^(x86-64|i386)$")
    message(FATAL_ERROR "tarnwell_add_plugin(${target}): unknown ARCH ${PLUG_ARCH}")
  endif()
  string(REPLACE " " "" file_name "${PLUG_PRODUCT}")

  get_property(entry_sources GLOBAL PROPERTY TARNWELL_ENTRY_SOURCES)
  get_property(layers GLOBAL PROPERTY TARNWELL_PLUGIN_LAYERS)
  list(REVERSE layers)

  add_library(${target} SHARED ${PLUG_SOURCES} ${entry_sources})
  if(PLUG_TEST_EFFECT)
    set(out_dir ${CMAKE_BINARY_DIR}/test-effects)
  else()
    set(out_dir ${TARNWELL_BUNDLE_DIR})
    set_property(GLOBAL APPEND PROPERTY TARNWELL_PLUGINS ${target})
    if(NOT WIN32)
      add_dependencies(tarnwell_bundle ${target})
    endif()
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${file_name}"
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${out_dir}
    RUNTIME_OUTPUT_DIRECTORY ${out_dir}
    TARNWELL_PRODUCT "${PLUG_PRODUCT}"
    TARNWELL_ARCH ${PLUG_ARCH})
  target_compile_definitions(${target} PRIVATE TARNWELL_PRODUCT_NAME="${PLUG_PRODUCT}")
  tarnwell_aax_definitions(${target})
  target_link_libraries(${target} PRIVATE ${PLUG_LIBS} ${layers})
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${target} PRIVATE "-Wl,--version-script=${TARNWELL_EXPORT_MAP}")
    if(NOT TARNWELL_SANITIZE)
      target_link_options(${target} PRIVATE "-Wl,--no-undefined")
    endif()
  endif()
  if(WIN32)
    tarnwell_windows_deliverable(${target})
  endif()
  if(PLUG_SKIN AND COMMAND tarnwell_add_skin)
    tarnwell_add_skin(${target} ${PLUG_SKIN})
  endif()
endfunction()

# Called from tarnwell_add_plugin, in its scope. A self-contained DLL: the
# compiler's runtime is linked in, so a host needs no other file. The i386
# AAX entry points are exported under their decorated stdcall names by the
# module definition file. Deliverables of the other architecture are still
# defined, so what refers to them configures, but are built only on request.
macro(tarnwell_windows_deliverable target)
  target_link_options(${target} PRIVATE -static -Wl,--exclude-all-symbols)
  if(TARNWELL_WINDOWS_ARCH STREQUAL "i386")
    target_sources(${target} PRIVATE ${TARNWELL_EXPORTS_I386_DEF})
  endif()
  if(NOT PLUG_TEST_EFFECT AND PLUG_ARCH STREQUAL TARNWELL_WINDOWS_ARCH)
    add_dependencies(tarnwell_bundle ${target})
    file(APPEND ${TARNWELL_WINDOWS_MANIFEST} "${file_name}.dll\n")
  else()
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endmacro()

# Called from tarnwell_add_plugin, in its scope.
macro(tarnwell_aax_definitions target)
  if(PLUG_TEST_EFFECT AND NOT PLUG_AAX_GROUP)
    # Test effects see every layout's identifiers unless they ask otherwise.
    set(PLUG_AAX_GROUP 1)
  endif()
  if(PLUG_TEST_EFFECT AND NOT PLUG_AAX_CATEGORY)
    set(PLUG_AAX_CATEGORY 0)
  elseif(NOT PLUG_AAX_GROUP OR NOT PLUG_AAX_CATEGORY)
    if(COMMAND tarnwell_aax_table_lookup)
      tarnwell_aax_table_lookup("${PLUG_PRODUCT}" aax_row)
      if(DEFINED aax_row_GROUP)
        set(PLUG_AAX_GROUP ${aax_row_GROUP})
        set(PLUG_AAX_CATEGORY ${aax_row_CATEGORY})
        if(NOT PLUG_AAX_CHUNKS AND DEFINED aax_row_CHUNKS)
          set(PLUG_AAX_CHUNKS ${aax_row_CHUNKS})
        endif()
      endif()
    endif()
  endif()
  if(NOT PLUG_TEST_EFFECT AND (NOT PLUG_AAX_GROUP OR NOT PLUG_AAX_CATEGORY))
    message(WARNING "tarnwell_add_plugin(${target}): AAX_GROUP and AAX_CATEGORY are missing; "
                    "it is described to AAX hosts without plug-in type identifiers or category")
    set(PLUG_AAX_GROUP 0)
    set(PLUG_AAX_CATEGORY 0)
  endif()
  if(NOT PLUG_AAX_CHUNKS)
    set(PLUG_AAX_CHUNKS FROM_THIRD_PARAMETER)
  endif()
  set(aax_chunk_styles_FROM_THIRD_PARAMETER kFromThirdParameter)
  set(aax_chunk_styles_FROM_FIRST_PARAMETER kFromFirstParameter)
  set(aax_chunk_styles_PARTNER kPartner)
  set(aax_chunk_styles_ALL_IN_PLAIN_VALUE_MODE kAllInPlainValueMode)
  if(NOT DEFINED aax_chunk_styles_${PLUG_AAX_CHUNKS})
    message(FATAL_ERROR "tarnwell_add_plugin(${target}): unknown AAX_CHUNKS ${PLUG_AAX_CHUNKS}")
  endif()
  target_compile_definitions(${target} PRIVATE
    TARNWELL_AAX_GROUP=${PLUG_AAX_GROUP}
    TARNWELL_AAX_CATEGORY=${PLUG_AAX_CATEGORY}u
    TARNWELL_AAX_CHUNKS=${aax_chunk_styles_${PLUG_AAX_CHUNKS}})
  if(PLUG_AAX_PRODUCT_ID)
    target_compile_definitions(${target} PRIVATE TARNWELL_AAX_PRODUCT_ID="${PLUG_AAX_PRODUCT_ID}")
  endif()
endmacro()

include(${CMAKE_CURRENT_LIST_DIR}/TarnwellSkin.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/../aax/AdapterPluginTable.cmake OPTIONAL)

define_property(TARGET PROPERTY TARNWELL_PRODUCT BRIEF_DOCS "Product name of a deliverable" FULL_DOCS "Product name of a deliverable")
define_property(TARGET PROPERTY TARNWELL_SKIN_TABLE BRIEF_DOCS "Skin table of a deliverable" FULL_DOCS "The skin table a deliverable's pictures were painted from")
define_property(TARGET PROPERTY TARNWELL_ARCH BRIEF_DOCS "Windows architecture of a deliverable" FULL_DOCS "Windows architecture of a deliverable: x86-64 or i386")
