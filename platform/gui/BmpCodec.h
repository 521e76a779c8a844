// Windows bitmap files in memory: decoding the depths a skin uses (8-bit
// palette, 16-bit 5-5-5 or bit fields, 24-bit, 32-bit) and encoding 24-bit
// or 16-bit files for the skin generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CSurface.h"

class BmpCodec {
 public:
  // False, and the surface left empty, for anything malformed or truncated.
  static bool decode(const uint8_t* bytes, size_t size, CSurface& out);
  // bitsPerPixel is 24 or 16 (5-5-5); alpha is dropped.
  static std::vector<uint8_t> encode(const CSurface& surface, int bitsPerPixel = 24);
  static bool hasSignature(const uint8_t* bytes, size_t size);
};
