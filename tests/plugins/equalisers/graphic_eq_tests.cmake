# The K-Graphic EQ and Skarn Graphic Equalizer tests are made by the loop
# above; this links each with its plug-in's classes. The editor tests also
# drive the built deliverables through the host's editor command.
file(GLOB graphic_eq_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/k_graphic_*_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/skarn_graphic_*_test.cpp)
foreach(test_source ${graphic_eq_tests})
  get_filename_component(name ${test_source} NAME_WE)
  if(name MATCHES "^k_graphic")
    target_link_libraries(equalisers_${name} PRIVATE k_graphic_eq_core)
    add_dependencies(equalisers_${name} k_graphic_eq)
  else()
    target_link_libraries(equalisers_${name} PRIVATE skarn_graphic_equalizer_core)
    add_dependencies(equalisers_${name} skarn_graphic_equalizer)
  endif()
  target_include_directories(equalisers_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/plugins/dynamics)
endforeach()
