# One test executable per pollard_*_test.cpp, with the three Pollard effects
# and editors compiled in; the *_host_test files load the deliverables from
# the bundle through the project's host.
file(GLOB pollard_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pollard_*_test.cpp)
set(pollard_dir ${CMAKE_SOURCE_DIR}/plugins/limiters)
set(pollard_plugins pollard_leveler pollard_warmth pollard_multiband)
set(pollard_sources)
foreach(plugin ${pollard_plugins})
  file(GLOB plugin_sources ${pollard_dir}/${plugin}/CPollard*.cpp)
  list(APPEND pollard_sources ${plugin_sources})
endforeach()
foreach(test_source ${pollard_tests})
  get_filename_component(name ${test_source} NAME_WE)
  add_executable(limiters_${name} ${test_source} ${pollard_sources})
  target_include_directories(limiters_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                             ${CMAKE_SOURCE_DIR}/tests/plugins/dynamics
                             ${pollard_dir}/pollard_leveler ${pollard_dir}/pollard_warmth
                             ${pollard_dir}/pollard_multiband)
  target_link_libraries(limiters_${name} PRIVATE pollard_shared tarnwell_vsthost tarnwell_test_process GTest::gtest_main ${CMAKE_DL_LIBS})
  target_compile_definitions(limiters_${name} PRIVATE TARNWELL_BUNDLE_DIR="${TARNWELL_BUNDLE_DIR}"
                             TARNWELL_HOST_PATH="$<TARGET_FILE:tarnwell-host>")
  add_dependencies(limiters_${name} ${pollard_plugins} tarnwell-host)
  # The host test answers the loaded deliverables' message boxes.
  if(name STREQUAL "pollard_host_test")
    target_link_libraries(limiters_${name} PRIVATE tarnwell_os_export)
  endif()
  gtest_discover_tests(limiters_${name} TEST_PREFIX "limiters." DISCOVERY_TIMEOUT 60)
endforeach()
