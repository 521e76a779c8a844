# tarnwell_add_plugin(<target> PRODUCT <name> SOURCES <src>... [LIBS <lib>...] [SKIN <table>] [TEST_EFFECT])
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

function(tarnwell_register_layer target)
  set_property(GLOBAL APPEND PROPERTY TARNWELL_PLUGIN_LAYERS ${target})
endfunction()

function(tarnwell_register_entry_sources)
  set_property(GLOBAL APPEND PROPERTY TARNWELL_ENTRY_SOURCES ${ARGN})
endfunction()

function(tarnwell_add_plugin target)
  cmake_parse_arguments(PLUG "TEST_EFFECT" "PRODUCT;SKIN" "SOURCES;LIBS" ${ARGN})
  if(NOT PLUG_PRODUCT)
    message(FATAL_ERROR "tarnwell_add_plugin(${target}): PRODUCT is required")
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
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${file_name}"
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${out_dir}
    RUNTIME_OUTPUT_DIRECTORY ${out_dir}
    TARNWELL_PRODUCT "${PLUG_PRODUCT}")
  target_compile_definitions(${target} PRIVATE TARNWELL_PRODUCT_NAME="${PLUG_PRODUCT}")
  target_link_libraries(${target} PRIVATE ${PLUG_LIBS} ${layers})
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${target} PRIVATE "-Wl,--version-script=${TARNWELL_EXPORT_MAP}")
    if(NOT TARNWELL_SANITIZE)
      target_link_options(${target} PRIVATE "-Wl,--no-undefined")
    endif()
  endif()
  if(PLUG_SKIN AND COMMAND tarnwell_add_skin)
    tarnwell_add_skin(${target} ${PLUG_SKIN})
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/TarnwellSkin.cmake OPTIONAL)

define_property(TARGET PROPERTY TARNWELL_PRODUCT BRIEF_DOCS "Product name of a deliverable" FULL_DOCS "Product name of a deliverable")
