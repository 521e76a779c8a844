# tarnwell_add_skin(<target> <skin table>)
#
# Paints the pictures of a skin table at build time (resources/skingen) and
# embeds them in the deliverable, where CBitmap finds them by number or name.
function(tarnwell_add_skin target table)
  get_filename_component(table_path "${table}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_target_property(product ${target} TARNWELL_PRODUCT)
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}-skin")
  set(out_source "${out_dir}/${target}_skin.cpp")
  file(MAKE_DIRECTORY "${out_dir}")
  add_custom_command(
    OUTPUT "${out_source}"
    COMMAND tarnwell_skingen --table "${table_path}" --out-dir "${out_dir}" --source "${out_source}"
            --product "${product}"
    DEPENDS tarnwell_skingen "${table_path}"
    COMMENT "Painting the skin of ${product}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out_source}")
endfunction()
