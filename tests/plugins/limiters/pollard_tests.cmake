# One test executable per pollard_*_test.cpp, on the three Pollard plug-ins'
# cores; the *_host_test files load the deliverables from the bundle through
# the project's host.
file(GLOB pollard_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pollard_*_test.cpp)
set(pollard_plugins pollard_leveler pollard_warmth pollard_multiband)
foreach(test_source ${pollard_tests})
  get_filename_component(name ${test_source} NAME_WE)
  add_executable(limiters_${name} ${test_source})
  target_include_directories(limiters_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                             ${CMAKE_SOURCE_DIR}/tests/plugins/dynamics)
  target_link_libraries(limiters_${name} PRIVATE pollard_leveler_core pollard_warmth_core pollard_multiband_core
                        tarnwell_vsthost tarnwell_test_process GTest::gtest_main ${CMAKE_DL_LIBS})
  target_compile_definitions(limiters_${name} PRIVATE TARNWELL_BUNDLE_DIR="${TARNWELL_BUNDLE_DIR}"
                             TARNWELL_HOST_PATH="$<TARGET_FILE:tarnwell-host>")
  add_dependencies(limiters_${name} ${pollard_plugins} tarnwell-host)
  # The host test answers the loaded deliverables' message boxes.
  if(name STREQUAL "pollard_host_test")
    target_link_libraries(limiters_${name} PRIVATE tarnwell_os_export)
  endif()
  gtest_discover_tests(limiters_${name} TEST_PREFIX "limiters." DISCOVERY_TIMEOUT 60)
endforeach()
