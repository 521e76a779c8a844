// PNG images to and from RGBA surfaces, through libpng: decoding the named
// skin resources, writing editor snapshots and test fixtures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CSurface.h"

class PngIO {
 public:
  // Every colour type and depth is expanded to 8-bit RGBA. False, and the
  // surface left empty, for anything that is not a whole PNG image.
  static bool decode(const uint8_t* bytes, size_t size, CSurface& out);
  static bool read(const char* path, CSurface& out);
  // 8-bit RGBA, no interlace.
  static bool encode(const CSurface& surface, std::vector<uint8_t>& out);
  static bool write(const CSurface& surface, const char* path);
  static bool hasSignature(const uint8_t* bytes, size_t size);
};
