/*
 * Converts between BMP bytes and a surface whose row 0 is the top. Decoding checks header, masks,
 * palette and pixel extent against the buffer size before it sizes the surface, so the pixel loop
 * reads without further checks. Encoding writes a 54-byte header and then the rows from the bottom
 * up, as the positive height in that header announces.
 */
#include "BmpCodec.h"

#include <limits>

namespace {

// Built byte by byte, so alignment and the machine's byte order don't matter. The top byte is
// widened first because shifting a promoted int by 24 could reach its sign bit.
uint32_t readU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t readU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

void putU32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
void putU16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}

constexpr uint32_t kRgb = 0, kBitFields = 3;

// One colour channel under a bit mask, scaled to 8 bits.
uint8_t channel(uint32_t pixel, uint32_t mask) {
  // A zero mask has no set bit for the loop below to stop at.
  if (mask == 0) return 255;
  int shift = 0;
  while (!(mask & (1u << shift))) ++shift;
  uint32_t max = mask >> shift;
  uint32_t v = (pixel & mask) >> shift;
  // Adding max / 2 rounds to nearest. With mask 0x7C00 the shift is 10 and max is 31, so a field
  // of 16 gives (4080 + 15) / 31 = 132.
  return uint8_t((v * 255 + max / 2) / max);
}

}  // namespace

bool BmpCodec::hasSignature(const uint8_t* bytes, size_t size) {
  return bytes && size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

bool BmpCodec::decode(const uint8_t* bytes, size_t size, CSurface& out) {
  // Emptied first, so that each early return leaves no earlier picture behind.
  out.resize(0, 0);
  if (!hasSignature(bytes, size) || size < 14 + 40) return false;
  const uint32_t dataOffset = readU32(bytes + 10);
  const uint8_t* info = bytes + 14;
  const uint32_t infoSize = readU32(info);
  // Summed in 64 bits, since a huge infoSize would wrap in 32 and pass the test.
  if (infoSize < 40 || 14 + uint64_t(infoSize) > size) return false;
  const int32_t width = int32_t(readU32(info + 4));
  const int32_t rawHeight = int32_t(readU32(info + 8));
  const uint16_t bits = readU16(info + 14);
  const uint32_t compression = readU32(info + 16);
  uint32_t colours = readU32(info + 32);
  // The smallest int32 has no positive counterpart, so it must be refused before the negation
  // below.
  if (width <= 0 || rawHeight == 0 || rawHeight == std::numeric_limits<int32_t>::min()) return false;
  const bool topDown = rawHeight < 0;
  const int32_t height = topDown ? -rawHeight : rawHeight;
  if (width > 32768 || height > 65536) return false;

  uint32_t masks[3] = {0, 0, 0};
  if (compression == kBitFields && (bits == 16 || bits == 32)) {
    // Masks follow a 40-byte header, or sit inside a longer one.
    if (14 + 40 + 12 > size) return false;
    for (int i = 0; i < 3; ++i) masks[i] = readU32(info + 40 + 4 * i);
  } else if (compression != kRgb) {
    return false;
  } else if (bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bits == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  }

  const uint8_t* palette = info + infoSize;
  if (bits == 8) {
    // A count of 0 stands for the full 256 entries.
    if (colours == 0 || colours > 256) colours = 256;
    if (uint64_t(palette - bytes) + uint64_t(colours) * 4 > size) return false;
  } else if (bits != 16 && bits != 24 && bits != 32) {
    return false;
  }

  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4 gives 12
  // bytes for 9 of data.
  const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
  if (dataOffset > size || uint64_t(dataOffset) + stride * uint64_t(height) > size) return false;

  out.resize(width, height);
  for (int32_t y = 0; y < height; ++y) {
    // In a bottom-up file the top row is stored last, so y = 0 reads stored row height - 1.
    const uint8_t* src = bytes + dataOffset + stride * uint64_t(topDown ? y : height - 1 - y);
    CPixel* dst = out.row(y);
    for (int32_t x = 0; x < width; ++x) {
      CPixel& p = dst[x];
      p.a = 255;
      switch (bits) {
        case 8: {
          const uint8_t index = src[x];
          // An index beyond the palette becomes opaque black instead of reading past the table.
          if (index >= colours) {
            p = CPixel{0, 0, 0, 255};
          } else {
            const uint8_t* e = palette + 4 * index;
            p.b = e[0], p.g = e[1], p.r = e[2];
          }
          break;
        }
        case 16: {
          const uint32_t v = readU16(src + 2 * x);
          p.r = channel(v, masks[0]), p.g = channel(v, masks[1]), p.b = channel(v, masks[2]);
          break;
        }
        case 24:
          p.b = src[3 * x], p.g = src[3 * x + 1], p.r = src[3 * x + 2];
          break;
        case 32: {
          const uint32_t v = readU32(src + 4 * x);
          p.r = channel(v, masks[0]), p.g = channel(v, masks[1]), p.b = channel(v, masks[2]);
          break;
        }
      }
    }
  }
  return true;
}

std::vector<uint8_t> BmpCodec::encode(const CSurface& surface, int bitsPerPixel) {
  // Any depth other than 16 is written as 24.
  const int bits = bitsPerPixel == 16 ? 16 : 24;
  const int w = surface.getWidth(), h = surface.getHeight();
  const uint32_t stride = (uint32_t(w) * bits + 31) / 32 * 4;
  const uint32_t dataSize = stride * uint32_t(h);
  std::vector<uint8_t> v;
  v.reserve(54 + dataSize);
  v.push_back('B');
  v.push_back('M');
  putU32(v, 54 + dataSize);
  putU32(v, 0);
  putU32(v, 54);
  putU32(v, 40);
  putU32(v, uint32_t(w));
  putU32(v, uint32_t(h));  // positive: bottom row first
  putU16(v, 1);
  putU16(v, uint16_t(bits));
  putU32(v, kRgb);
  putU32(v, dataSize);
  putU32(v, 2835);  // 72 dpi
  putU32(v, 2835);
  putU32(v, 0);
  putU32(v, 0);
  for (int y = h - 1; y >= 0; --y) {
    const CPixel* row = surface.row(y);
    // Remembered so that the padding below is counted from this row's own start.
    size_t start = v.size();
    for (int x = 0; x < w; ++x) {
      if (bits == 24) {
        v.push_back(row[x].b);
        v.push_back(row[x].g);
        v.push_back(row[x].r);
      } else {
        // Keeps the top five bits of each channel: 200, 100, 50 become 25, 12, 6, packed as
        // 0x6586.
        putU16(v, uint16_t(((row[x].r >> 3) << 10) | ((row[x].g >> 3) << 5) | (row[x].b >> 3)));
      }
    }
    while (v.size() - start < stride) v.push_back(0);
  }
  return v;
}
