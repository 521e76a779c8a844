# The K maximiser tests: their effect and editor classes compiled in, and the
# two deliverables built for the tests that drive them through the host.
set(k_maximizers_dir ${CMAKE_SOURCE_DIR}/plugins/limiters)
foreach(name k_maximizer_test k_vintage_maximizer_test k_maximizer_editor_test k_maximizers_host_test)
  if(NOT TARGET limiters_${name})
    continue()
  endif()
  target_sources(limiters_${name} PRIVATE
    ${k_maximizers_dir}/k_maximizer/CKMaximizerEffect.cpp ${k_maximizers_dir}/k_maximizer/CKMaximizerEditor.cpp
    ${k_maximizers_dir}/k_vintage_maximizer/CKVintageMaximizerEffect.cpp
    ${k_maximizers_dir}/k_vintage_maximizer/CKVintageMaximizerEditor.cpp)
  target_include_directories(limiters_${name} PRIVATE ${k_maximizers_dir}/k_maximizer
                             ${k_maximizers_dir}/k_vintage_maximizer)
  target_link_libraries(limiters_${name} PRIVATE k_dynamics_shared)
  add_dependencies(limiters_${name} k_maximizer k_vintage_maximizer)
endforeach()
