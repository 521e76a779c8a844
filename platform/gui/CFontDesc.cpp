#include "CFontDesc.h"

namespace {
// Shared for the life of the library, in static storage so that unloading a
// deliverable leaves nothing behind; the extra reference keeps a stray
// forget from freeing them.
struct KitFont : CFontDesc {
  KitFont(const char* name, CCoord size) : CFontDesc(name, size, 0) { remember(); }
};
KitFont systemFont("Arial", 12);
KitFont normalFontVeryBig("Arial", 18);
KitFont normalFontBig("Arial", 14);
KitFont normalFont("Arial", 12);
KitFont normalFontSmall("Arial", 11);
KitFont normalFontSmaller("Arial", 10);
KitFont normalFontVerySmall("Arial", 9);
KitFont symbolFont("Symbol", 12);
}  // namespace

const CFontRef kSystemFont = &systemFont;
const CFontRef kNormalFontVeryBig = &normalFontVeryBig;
const CFontRef kNormalFontBig = &normalFontBig;
const CFontRef kNormalFont = &normalFont;
const CFontRef kNormalFontSmall = &normalFontSmall;
const CFontRef kNormalFontSmaller = &normalFontSmaller;
const CFontRef kNormalFontVerySmall = &normalFontVerySmall;
const CFontRef kSymbolFont = &symbolFont;

CFontRef getKitFont(int number) {
  static const CFontRef* const fonts[] = {&kSystemFont,   &kNormalFontVeryBig, &kNormalFontBig,
                                          &kNormalFont,   &kNormalFontSmall,   &kNormalFontSmaller,
                                          &kNormalFontVerySmall, &kSymbolFont};
  if (number < 0 || number >= 8) return kSystemFont;
  return *fonts[number];
}
