# The K maximiser tests: their plug-ins' cores linked, and the two
# deliverables built for the tests that drive them through the host.
foreach(name k_maximizer_test k_vintage_maximizer_test k_maximizer_editor_test k_maximizers_host_test)
  if(NOT TARGET limiters_${name})
    continue()
  endif()
  target_link_libraries(limiters_${name} PRIVATE k_maximizer_core k_vintage_maximizer_core)
  add_dependencies(limiters_${name} k_maximizer k_vintage_maximizer)
endforeach()
