# The Brannock Console EQ and Skarn Equalizer Type 4 tests: one executable per
# brannock_*_test.cpp and skarn_eq4_*_test.cpp on the two
# plug-ins' cores; the *_host_test files load the built deliverables.
file(GLOB brannock_eq4_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/brannock_*_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/skarn_eq4_*_test.cpp)
foreach(test_source ${brannock_eq4_tests})
  get_filename_component(name ${test_source} NAME_WE)
  add_executable(equalisers_${name} ${test_source})
  target_include_directories(equalisers_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                             ${CMAKE_SOURCE_DIR}/tests/plugins/dynamics)
  target_link_libraries(equalisers_${name} PRIVATE brannock_console_eq_core skarn_equalizer_type4_core tarnwell_vsthost
                        tarnwell_test_process GTest::gtest_main ${CMAKE_DL_LIBS})
  target_compile_definitions(equalisers_${name} PRIVATE TARNWELL_BUNDLE_DIR="${TARNWELL_BUNDLE_DIR}"
                             TARNWELL_HOST_PATH="$<TARGET_FILE:tarnwell-host>")
  add_dependencies(equalisers_${name} brannock_console_eq skarn_equalizer_type4 tarnwell-host)
  gtest_discover_tests(equalisers_${name} TEST_PREFIX "equalisers." DISCOVERY_TIMEOUT 60)
endforeach()
