# The Hoven and Lantern tests: one executable per hoven_*_test.cpp and
# lantern_*_test.cpp, on the three plug-ins' cores; the *_host_test files
# load the built deliverables from the bundle.
file(GLOB hoven_lantern_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/hoven_*_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/lantern_*_test.cpp)
foreach(test_source ${hoven_lantern_tests})
  get_filename_component(name ${test_source} NAME_WE)
  add_executable(equalisers_${name} ${test_source})
  # The host rig is shared with the dynamics tests.
  target_include_directories(equalisers_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                             ${CMAKE_SOURCE_DIR}/tests/plugins/dynamics)
  target_link_libraries(equalisers_${name} PRIVATE hoven_tube_eqs_core lantern_cinema_tone_core
                        lantern_studio_tone_core tarnwell_vsthost tarnwell_test_process GTest::gtest_main ${CMAKE_DL_LIBS})
  target_compile_definitions(equalisers_${name} PRIVATE TARNWELL_BUNDLE_DIR="${TARNWELL_BUNDLE_DIR}"
                             TARNWELL_HOST_PATH="$<TARGET_FILE:tarnwell-host>")
  add_dependencies(equalisers_${name} hoven_tube_eqs lantern_cinema_tone lantern_studio_tone tarnwell-host)
  gtest_discover_tests(equalisers_${name} TEST_PREFIX "equalisers." DISCOVERY_TIMEOUT 60)
endforeach()
