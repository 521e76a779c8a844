# The AAX adapter's line for each plug-in of the bundle, by product: plug-in
# type group, category bits and, where it differs from the usual restore of
# parameters 2 and up, the chunk style. tarnwell_add_plugin takes these when
# the plug-in's own line does not give AAX_GROUP and AAX_CATEGORY.
set(TARNWELL_AAX_TABLE
  "Skarn Chorus|1|32"            "Merrow Delays 2|1|16"         "Merrow Phase 2|1|32"
  "Merrow Verb 2|1|8"            "Skarn Tempo Delay|1|16"       "Skarn Phaser|1|32"
  "Merrow Mod 2|1|32"            "Skarn Tank Delay|1|16"
  "Skarn Tube Drive|2|64"        "Hoven Tube EQs|2|1"           "Skarn Console Strip|2|3"
  "Skarn Equalizer Type 1|2|1"   "Skarn Limiter|2|2"            "Merrow Compressor 2|2|2"
  "Pollard Warmth|2|2"           "Merrow Gate 2|2|2"            "Skarn Equalizer Type 2|2|1"
  "Skarn Equalizer Type 3|2|1"   "Pollard Leveler|2|2"          "Lantern Cinema Tone|2|1"
  "Lantern Studio Tone|2|1"      "Skarn De-Esser|2|2"           "Skarn Expander Gate|2|2"
  "Skarn Equalizer Type 4|2|1"   "Skarn Compressor Type 1|2|2"  "Skarn Graphic Equalizer|2|1"
  "Pollard Multiband|2|2"        "Skarn Compressor Type 2|2|2"  "Skarn Hard Limiter|2|2"
  "Skarn Stereo Width|3|64"
  "K-Sepia|4|2|FROM_FIRST_PARAMETER"              "K-Compressor|4|2|FROM_FIRST_PARAMETER"
  "K-Channel|4|3|FROM_FIRST_PARAMETER"            "K-Vintage Compressor|4|2|FROM_FIRST_PARAMETER"
  "Caddow Program EQ|4|1"                         "Caddow Amplifier|4|2"
  "K-Vintage Maximizer|4|2|FROM_FIRST_PARAMETER"  "K-Tape Warmer|4|8192|FROM_FIRST_PARAMETER"
  "K-Gate Expander|4|2|FROM_FIRST_PARAMETER"      "K-Graphic EQ|4|1|FROM_FIRST_PARAMETER"
  "Caddow Console|4|3"                            "K-Maximizer|4|2|FROM_FIRST_PARAMETER"
  "Caddow Reverb|5|8"
  "FERRIN II|6|66|PARTNER"       "VESSARY|6|66|PARTNER"         "FERRIN|6|66|PARTNER"
  "TOLLEN|6|16|PARTNER"
  "Brannock Console EQ|7|1|ALL_IN_PLAIN_VALUE_MODE")

# Sets <prefix>_GROUP, <prefix>_CATEGORY and <prefix>_CHUNKS for product, or
# leaves them unset when the product is not in the table.
function(tarnwell_aax_table_lookup product prefix)
  foreach(row IN LISTS TARNWELL_AAX_TABLE)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    if(name STREQUAL product)
      list(GET fields 1 group)
      list(GET fields 2 category)
      set(${prefix}_GROUP ${group} PARENT_SCOPE)
      set(${prefix}_CATEGORY ${category} PARENT_SCOPE)
      list(LENGTH fields count)
      if(count GREATER 3)
        list(GET fields 3 chunks)
        set(${prefix}_CHUNKS ${chunks} PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
endfunction()
