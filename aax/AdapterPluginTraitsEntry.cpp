// Compiled into every deliverable with the values its plug-in line gives.
#include "AdapterPluginTraits.h"

#ifndef TARNWELL_AAX_GROUP
#error "TARNWELL_AAX_GROUP must name the plug-in's type group"
#endif
#ifndef TARNWELL_AAX_CATEGORY
#error "TARNWELL_AAX_CATEGORY must give the plug-in's AAX category"
#endif
#ifndef TARNWELL_AAX_CHUNKS
#define TARNWELL_AAX_CHUNKS kFromThirdParameter
#endif

namespace {

// Packs four characters with the first in the highest byte, so "ABCD" becomes 0x41424344. The
// casts to unsigned char keep a character above 127 from spreading its sign into the other bytes.
constexpr uint32_t productIdFrom(const char* code) {
  return code[0] == 0 ? 0
                      : ((uint32_t)(unsigned char)code[0] << 24) | ((uint32_t)(unsigned char)code[1] << 16) |
                            ((uint32_t)(unsigned char)code[2] << 8) | (uint32_t)(unsigned char)code[3];
}

#ifdef TARNWELL_AAX_PRODUCT_ID
// The size of a string literal includes its ending zero, hence 5 for four characters.
static_assert(sizeof(TARNWELL_AAX_PRODUCT_ID) == 5, "a product identifier has four characters");
constexpr uint32_t kProductId = productIdFrom(TARNWELL_AAX_PRODUCT_ID);
#else
constexpr uint32_t kProductId = 0;
#endif

}  // namespace

const AdapterPluginTraits& adapterPluginTraits() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const AdapterPluginTraits traits = {TARNWELL_AAX_GROUP, TARNWELL_AAX_CATEGORY, kProductId,
                                             AdapterChunkStyle::TARNWELL_AAX_CHUNKS};
  return traits;
}
