# Probe effects for the AAX adapter: one source, traits chosen per deliverable.
function(aax_probe_effect target product)
  cmake_parse_arguments(PROBE "" "" "DEFINES;AAX" ${ARGN})
  tarnwell_add_plugin(${target} PRODUCT "${product}" TEST_EFFECT ${PROBE_AAX}
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/aax_ProbeEffect.cpp ${CMAKE_CURRENT_SOURCE_DIR}/aax_ProbeEntry.cpp)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE ${PROBE_DEFINES})
endfunction()
aax_probe_effect(aax_probe_stereo "AAX Probe Stereo" DEFINES AAX_PROBE_PARAMS=12 AAX_PROBE_DELAY=64
  AAX AAX_GROUP 2 AAX_CATEGORY 3)
aax_probe_effect(aax_probe_mono "AAX Probe Mono" DEFINES AAX_PROBE_OUTPUTS=1 AAX AAX_GROUP 1 AAX_CATEGORY 32)
aax_probe_effect(aax_probe_synth "AAX Probe Synth" DEFINES AAX_PROBE_SYNTH=1 AAX AAX_GROUP 5 AAX_CATEGORY 8)
aax_probe_effect(aax_probe_no_editor "AAX Probe No Editor" DEFINES AAX_PROBE_EDITOR=0
  AAX AAX_GROUP 3 AAX_CATEGORY 64)
aax_probe_effect(aax_probe_partner "AAX Probe Partner" DEFINES AAX_PROBE_EVENTS=1
  AAX AAX_GROUP 6 AAX_CATEGORY 66 AAX_PRODUCT_ID "Frn2" AAX_CHUNKS PARTNER)
aax_probe_effect(aax_probe_null "AAX Probe Null" DEFINES AAX_PROBE_NULL=1)
