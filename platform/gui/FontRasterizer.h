// Turns text into coverage masks for the draw contexts. Uses FreeType with
// Liberation Sans (regular and bold), found at run time; when no font file
// can be loaded it falls back to a built-in 5x7 pixel font scaled to size,
// so text stays legible either way.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

class FontRasterizer {
 public:
  // Receives one pixel of a glyph: position relative to the text origin's
  // baseline start, and coverage 0..255.
  using PixelSink = std::function<void(long x, long y, uint8_t coverage)>;

  static FontRasterizer& instance();

  // Pixel metrics at a pixel size: width of the text, ascent and descent.
  long textWidth(const char* text, long pixelSize, bool bold);
  void lineMetrics(long pixelSize, bool bold, long& ascent, long& descent);
  // Calls sink for every covered pixel; y is relative to the baseline
  // (negative above it).
  void render(const char* text, long pixelSize, bool bold, const PixelSink& sink);

  bool usingFallback();

  // Search paths for the regular and bold faces, in order of preference.
  static const char* const kRegularPaths[];
  static const char* const kBoldPaths[];

 private:
  FontRasterizer();
  ~FontRasterizer();
  bool loadFaces();
  void* faceFor(bool bold);

  std::mutex lock;
  void* library = nullptr;
  void* regular = nullptr;
  void* boldFace = nullptr;
  bool tried = false;
};
