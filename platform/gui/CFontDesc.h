// A font by family name, size in pixels and face bits. The kit's numbered
// fonts (kSystemFont .. kSymbolFont) are shared instances that are never freed.
#pragma once

#include <string>

#include "CBaseObject.h"
#include "CPoint.h"

class CFontDesc : public CBaseObject {
 public:
  CFontDesc(const char* name = "Arial", CCoord size = 12, long style = 0)
      : name(name ? name : "Arial"), size(size), style(style) {}

  const char* getName() const { return name.c_str(); }
  CCoord getSize() const { return size; }
  long getStyle() const { return style; }
  void setName(const char* n) { name = n ? n : ""; }
  void setSize(CCoord s) { size = s; }
  void setStyle(long s) { style = s; }

 private:
  std::string name;
  CCoord size;
  long style;
};

using CFontRef = CFontDesc*;

extern const CFontRef kSystemFont;          // 0
extern const CFontRef kNormalFontVeryBig;   // 1
extern const CFontRef kNormalFontBig;       // 2
extern const CFontRef kNormalFont;          // 3
extern const CFontRef kNormalFontSmall;     // 4, Arial 11
extern const CFontRef kNormalFontSmaller;   // 5, Arial 10
extern const CFontRef kNormalFontVerySmall; // 6
extern const CFontRef kSymbolFont;          // 7

// The numbered font, kSystemFont for a number out of range.
CFontRef getKitFont(int number);
