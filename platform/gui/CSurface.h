// A block of 32-bit RGBA pixels in memory, row-major, top row first. Every
// draw context and bitmap of the editor kit keeps its pixels in one of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CPixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const CPixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const CPixel& o) const { return !(*this == o); }
};

class CSurface {
 public:
  CSurface() = default;
  CSurface(int width, int height, CPixel fill = CPixel()) { resize(width, height, fill); }

  void resize(int w, int h, CPixel fill = CPixel()) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  }

  int getWidth() const { return width; }
  int getHeight() const { return height; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // Callers check contains() first; out-of-range access is their fault.
  CPixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const CPixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  CPixel* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const CPixel* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }

  CPixel* data() { return pixels.data(); }
  const CPixel* data() const { return pixels.data(); }
  // Bytes in the order R, G, B, A per pixel, rows top to bottom.
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }

  void fill(CPixel p) { pixels.assign(pixels.size(), p); }

 private:
  int width = 0;
  int height = 0;
  std::vector<CPixel> pixels;
};

static_assert(sizeof(CPixel) == 4, "CPixel must be four packed bytes");
