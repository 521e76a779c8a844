# The AAX adapter's line for each plug-in of the bundle, by product:
# "<product>|<plug-in type group>|<category bits>[|<chunk style>[|<product id>]]".
# The chunk style is given where it differs from the usual restore of
# parameters 2 and up; a partner plug-in's unique identifier is its fixed
# product identifier. The only place these are given: tarnwell_add_plugin
# takes every deliverable's description from here.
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
  "FERRIN II|6|66|PARTNER|Frn2"  "VESSARY|6|66|PARTNER|Vsry"  "FERRIN|6|66|PARTNER|Frn1"
  "TOLLEN|6|16|PARTNER|Tlln"
  "Brannock Console EQ|7|1|ALL_IN_PLAIN_VALUE_MODE")

# Sets <prefix>_GROUP, <prefix>_CATEGORY, <prefix>_CHUNKS and
# <prefix>_PRODUCT_ID for product (the last two where its row gives them), or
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
      if(count GREATER 4)
        list(GET fields 4 product_id)
        set(${prefix}_PRODUCT_ID ${product_id} PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
endfunction()
