# tarnwell_add_plugin(<target> PRODUCT <name>
#                     [DSP <src>... [DSP_LIBS <floor>...]]
#                     CORE <src>... [LIBS <lib>...]
#                     SOURCES <entry>...
#                     [SKIN <table>] [ARCH x86-64|i386])
# tarnwell_add_plugin(<target> PRODUCT <name> TEST_EFFECT SOURCES <src>... [LIBS <lib>...] [SKIN <table>]
#                     [AAX_GROUP <1..7>] [AAX_CATEGORY <bits>] [AAX_PRODUCT_ID <four chars>]
#                     [AAX_CHUNKS FROM_THIRD_PARAMETER|FROM_FIRST_PARAMETER|PARTNER|ALL_IN_PLAIN_VALUE_MODE])
#
# Makes one deliverable in three libraries:
#   <target>_dsp   the plug-in's own signal code (DSP), on tarnwell_dsp and
#                  the DSP floors named in DSP_LIBS alone, so a DSP source
#                  that reaches for a framework, editor or platform header
#                  does not build;
#   <target>_core  its effect and editor (CORE), on its DSP and LIBS: what
#                  the plug-in's tests link;
#   <target>       the shared library itself, named after the product with
#                  the spaces taken out and gathered in the bundle folder: its
#                  entry (SOURCES, whose createEffectInstance goes through
#                  makeEffectInstance), its core and its own copy of every
#                  layer it stands on, exporting only its entry points.
# Both static libraries take the plug-in's folder as their include folder.
#
# A deliverable's AAX description (plug-in type group, category bits, chunk
# style and, for a partner plug-in, the fixed product identifier) is its row
# of the adapter's table, aax/AdapterPluginTable.cmake, by product; only a
# test effect, which has no row, gives its own.
#
# A DSP floor is a library marked by tarnwell_dsp_floor: tarnwell_dsp, the
# DSP a product line shares and every <target>_dsp.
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

# Each plug-in's DSP stands on DSP floors alone; checked once every folder
# has made its targets, since a floor may be made after the plug-in.
set_property(GLOBAL PROPERTY TARNWELL_DSP_CHECKS "")
function(tarnwell_check_dsp_floors)
  get_property(checks GLOBAL PROPERTY TARNWELL_DSP_CHECKS)
  foreach(check IN LISTS checks)
    string(REPLACE "|" ";" fields "${check}")
    list(POP_FRONT fields dsp)
    foreach(lib IN LISTS fields)
      if(NOT TARGET ${lib})
        message(FATAL_ERROR "${dsp}: DSP_LIBS names ${lib}, which is no target")
      endif()
      get_target_property(floor ${lib} TARNWELL_DSP_FLOOR)
      if(NOT floor)
        message(FATAL_ERROR "${dsp}: ${lib} is no DSP floor; a plug-in's DSP stands on tarnwell_dsp "
                            "and its line's DSP alone")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER CALL tarnwell_check_dsp_floors)

function(tarnwell_register_layer target)
  set_property(GLOBAL APPEND PROPERTY TARNWELL_PLUGIN_LAYERS ${target})
endfunction()

function(tarnwell_register_entry_sources)
  set_property(GLOBAL APPEND PROPERTY TARNWELL_ENTRY_SOURCES ${ARGN})
endfunction()

# Marks a library as signal code that others' DSP may stand on. It must
# itself stand on DSP floors alone.
function(tarnwell_dsp_floor target)
  set_property(TARGET ${target} PROPERTY TARNWELL_DSP_FLOOR ON)
endfunction()

function(tarnwell_add_plugin target)
  cmake_parse_arguments(PLUG "TEST_EFFECT" "PRODUCT;SKIN;AAX_GROUP;AAX_CATEGORY;AAX_PRODUCT_ID;AAX_CHUNKS;ARCH"
                        "SOURCES;LIBS;DSP;DSP_LIBS;CORE" ${ARGN})
  if(PLUG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tarnwell_add_plugin(${target}): unknown arguments ${PLUG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT PLUG_PRODUCT)
    message(FATAL_ERROR "tarnwell_add_plugin(${target}): PRODUCT is required")
  endif()
  if(NOT PLUG_SOURCES)
    message(FATAL_ERROR "tarnwell_add_plugin(${target}): SOURCES (the entry) is required")
  endif()
  if(NOT PLUG_TEST_EFFECT)
    if(NOT PLUG_CORE)
      message(FATAL_ERROR "tarnwell_add_plugin(${target}): CORE (the effect and editor sources) is required")
    endif()
    # The entry makes the effect through makeEffectInstance (for a legacy
    # plug-in through makeLegacyEffectInstance, which calls it), so an
    # effect that cannot be made answers the host with null.
    set(entry_text "")
    foreach(source ${PLUG_SOURCES})
      get_filename_component(source_path ${source} ABSOLUTE)
      file(READ ${source_path} text)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_path})
      string(APPEND entry_text "${text}")
    endforeach()
    if(NOT entry_text MATCHES "make(Legacy)?EffectInstance<")
      message(FATAL_ERROR "tarnwell_add_plugin(${target}): its entry (SOURCES) must make the effect "
                          "through makeEffectInstance")
    endif()
    foreach(option AAX_GROUP AAX_CATEGORY AAX_PRODUCT_ID AAX_CHUNKS)
      if(DEFINED PLUG_${option})
        message(FATAL_ERROR "tarnwell_add_plugin(${target}): ${option} comes from the plug-in's row "
                            "of aax/AdapterPluginTable.cmake")
      endif()
    endforeach()
  endif()
  if(PLUG_DSP_LIBS AND NOT PLUG_DSP)
    message(FATAL_ERROR "tarnwell_add_plugin(${target}): DSP_LIBS without DSP")
  endif()
  if(NOT PLUG_ARCH)
    set(PLUG_ARCH x86-64)
  elseif(NOT PLUG_ARCH MATCHES "^(x86-64|i386)$")
    message(FATAL_ERROR "tarnwell_add_plugin(${target}): unknown ARCH ${PLUG_ARCH}")
  endif()
  string(REPLACE " " "" file_name "${PLUG_PRODUCT}")

  set(core_libs ${PLUG_LIBS})
  if(PLUG_DSP)
    add_library(${target}_dsp STATIC ${PLUG_DSP})
    target_include_directories(${target}_dsp PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE ";" "|" floors "${target}_dsp;${PLUG_DSP_LIBS}")
    set_property(GLOBAL APPEND PROPERTY TARNWELL_DSP_CHECKS "${floors}")
    target_link_libraries(${target}_dsp PUBLIC ${PLUG_DSP_LIBS} tarnwell_dsp)
    tarnwell_dsp_floor(${target}_dsp)
    list(PREPEND core_libs ${target}_dsp)
  endif()
  if(PLUG_CORE)
    add_library(${target}_core STATIC ${PLUG_CORE})
    target_include_directories(${target}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target}_core PUBLIC ${core_libs})
    set(entry_libs ${target}_core)
  else()
    set(entry_libs ${core_libs})
  endif()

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
  target_link_libraries(${target} PRIVATE ${entry_libs} ${layers})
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
  if(PLUG_TEST_EFFECT)
    # Test effects see every layout's identifiers unless they ask otherwise.
    if(NOT PLUG_AAX_GROUP)
      set(PLUG_AAX_GROUP 1)
    endif()
    if(NOT PLUG_AAX_CATEGORY)
      set(PLUG_AAX_CATEGORY 0)
    endif()
  else()
    tarnwell_aax_table_lookup("${PLUG_PRODUCT}" aax_row)
    if(NOT DEFINED aax_row_GROUP)
      message(FATAL_ERROR "tarnwell_add_plugin(${target}): \"${PLUG_PRODUCT}\" has no row in "
                          "aax/AdapterPluginTable.cmake")
    endif()
    set(PLUG_AAX_GROUP ${aax_row_GROUP})
    set(PLUG_AAX_CATEGORY ${aax_row_CATEGORY})
    set(PLUG_AAX_CHUNKS ${aax_row_CHUNKS})
    set(PLUG_AAX_PRODUCT_ID ${aax_row_PRODUCT_ID})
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
include(${CMAKE_CURRENT_LIST_DIR}/../aax/AdapterPluginTable.cmake)

define_property(TARGET PROPERTY TARNWELL_PRODUCT BRIEF_DOCS "Product name of a deliverable" FULL_DOCS "Product name of a deliverable")
define_property(TARGET PROPERTY TARNWELL_SKIN_TABLE BRIEF_DOCS "Skin table of a deliverable" FULL_DOCS "The skin table a deliverable's pictures were painted from")
define_property(TARGET PROPERTY TARNWELL_ARCH BRIEF_DOCS "Windows architecture of a deliverable" FULL_DOCS "Windows architecture of a deliverable: x86-64 or i386")
define_property(TARGET PROPERTY TARNWELL_DSP_FLOOR BRIEF_DOCS "A DSP floor" FULL_DOCS "Signal code a plug-in's own DSP may stand on")
