#include "CFontDesc.h"

namespace {
// Shared for the life of the program; the extra reference keeps a stray
// forget from freeing them.
CFontDesc* kitFont(const char* name, CCoord size, long style = 0) {
  CFontDesc* f = new CFontDesc(name, size, style);
  f->remember();
  return f;
}
}  // namespace

const CFontRef kSystemFont = kitFont("Arial", 12);
const CFontRef kNormalFontVeryBig = kitFont("Arial", 18);
const CFontRef kNormalFontBig = kitFont("Arial", 14);
const CFontRef kNormalFont = kitFont("Arial", 12);
const CFontRef kNormalFontSmall = kitFont("Arial", 11);
const CFontRef kNormalFontSmaller = kitFont("Arial", 10);
const CFontRef kNormalFontVerySmall = kitFont("Arial", 9);
const CFontRef kSymbolFont = kitFont("Symbol", 12);

CFontRef getKitFont(int number) {
  static const CFontRef* const fonts[] = {&kSystemFont,   &kNormalFontVeryBig, &kNormalFontBig,
                                          &kNormalFont,   &kNormalFontSmall,   &kNormalFontSmaller,
                                          &kNormalFontVerySmall, &kSymbolFont};
  if (number < 0 || number >= 8) return kSystemFont;
  return *fonts[number];
}
