// An RGBA colour; alpha 255 is opaque.
#pragma once

#include "CSurface.h"

// Holds a colour as four 8-bit channels and converts it to and from a surface pixel without
// scaling or premultiplying. Equality compares alpha as well, so white with alpha 0 differs from
// opaque white.
struct CColor {
  unsigned char red = 0, green = 0, blue = 0, alpha = 255;

  bool operator==(const CColor& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
  bool operator!=(const CColor& o) const { return !(*this == o); }

  // Filled by position, so CPixel's members must stay in the order red, green, blue, alpha.
  CPixel toPixel() const { return CPixel{red, green, blue, alpha}; }
  static CColor fromPixel(const CPixel& p) { return CColor{p.r, p.g, p.b, p.a}; }
};

inline CColor MakeCColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255) {
  return CColor{r, g, b, a};
}

// White with zero alpha: blending it changes nothing, but copying it writes these channels.
const CColor kTransparentCColor = {255, 255, 255, 0};
const CColor kBlackCColor = {0, 0, 0, 255};
const CColor kWhiteCColor = {255, 255, 255, 255};
const CColor kGreyCColor = {127, 127, 127, 255};
const CColor kRedCColor = {255, 0, 0, 255};
const CColor kGreenCColor = {0, 255, 0, 255};
const CColor kBlueCColor = {0, 0, 255, 255};
const CColor kYellowCColor = {255, 255, 0, 255};
const CColor kCyanCColor = {0, 255, 255, 255};
const CColor kMagentaCColor = {255, 0, 255, 255};
