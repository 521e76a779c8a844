# The Hoven and Lantern tests: one executable per hoven_*_test.cpp and
# lantern_*_test.cpp, with the effect and editor classes compiled in; the
# *_host_test files load the built deliverables from the bundle.
set(hoven_dir ${CMAKE_SOURCE_DIR}/plugins/equalisers/hoven_tube_eqs)
set(lantern_dir ${CMAKE_SOURCE_DIR}/plugins/equalisers)
set(hoven_lantern_sources
  ${hoven_dir}/CHovenSignalPath.cpp ${hoven_dir}/CHovenTubeEQsEffect.cpp ${hoven_dir}/CHovenTubeEQsEditor.cpp
  ${lantern_dir}/lantern_cinema_tone/CLanternCinemaToneEffect.cpp
  ${lantern_dir}/lantern_cinema_tone/CLanternCinemaToneEditor.cpp
  ${lantern_dir}/lantern_studio_tone/CLanternStudioToneEffect.cpp
  ${lantern_dir}/lantern_studio_tone/CLanternStudioToneEditor.cpp)
file(GLOB hoven_lantern_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/hoven_*_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/lantern_*_test.cpp)
foreach(test_source ${hoven_lantern_tests})
  get_filename_component(name ${test_source} NAME_WE)
  add_executable(equalisers_${name} ${test_source} ${hoven_lantern_sources})
  # The host rig is shared with the dynamics tests.
  target_include_directories(equalisers_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${hoven_dir}
                             ${CMAKE_SOURCE_DIR}/tests/plugins/dynamics
                             ${lantern_dir}/lantern_cinema_tone ${lantern_dir}/lantern_studio_tone)
  target_link_libraries(equalisers_${name} PRIVATE lantern_shared tarnwell_vsthost tarnwell_test_process GTest::gtest_main ${CMAKE_DL_LIBS})
  target_compile_definitions(equalisers_${name} PRIVATE TARNWELL_BUNDLE_DIR="${TARNWELL_BUNDLE_DIR}"
                             TARNWELL_HOST_PATH="$<TARGET_FILE:tarnwell-host>")
  add_dependencies(equalisers_${name} hoven_tube_eqs lantern_cinema_tone lantern_studio_tone tarnwell-host)
  gtest_discover_tests(equalisers_${name} TEST_PREFIX "equalisers." DISCOVERY_TIMEOUT 60)
endforeach()
