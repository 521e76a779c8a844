/*
 * Formats a value as text and paints it over a background. Drawing runs from getDisplayString
 * through drawText, which packs the display's fields into a ValueTextLook, to the free function
 * drawValueText, which needs no control object. The setters mark the display dirty, most of them
 * only on a real change, and drawText clears that mark.
 */
#include "CParamDisplay.h"

#include <cstdio>
#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, const long style)
    : CControl(size, nullptr, 0, background), style(style), fontID(kNormalFontSmall) {
  fontID->remember();
}

CParamDisplay::~CParamDisplay() {
  if (fontID) fontID->forget();
}

void CParamDisplay::setFont(CFontRef font) {
  // Null is ignored, so the display keeps the font reference it took in the constructor.
  if (!font || font == fontID) return;
  // The new font is referenced before the old one is released, so fontID does not name a font
  // without a reference.
  font->remember();
  fontID->forget();
  fontID = font;
  setDirty(true);
}

void CParamDisplay::setFontColor(CColor c) {
  if (c != fontColor) setDirty(true);
  fontColor = c;
}
void CParamDisplay::setBackColor(CColor c) {
  if (c != backColor) setDirty(true);
  backColor = c;
}
void CParamDisplay::setFrameColor(CColor c) {
  if (c != frameColor) setDirty(true);
  frameColor = c;
}
void CParamDisplay::setShadowColor(CColor c) {
  if (c != shadowColor) setDirty(true);
  shadowColor = c;
}
void CParamDisplay::setHoriAlign(CHoriTxtAlign align) {
  if (align != horiTxtAlign) setDirty(true);
  horiTxtAlign = align;
}
void CParamDisplay::setStringConvert(StringConvert convert) {
  // Has no effect on the text while a converter with data is set, as getDisplayString asks that
  // one first.
  stringConvert = convert;
  setDirty(true);
}
void CParamDisplay::setStringConvert(StringConvertWithData convert, void* data) {
  stringConvert2 = convert;
  userData = data;
  setDirty(true);
}
void CParamDisplay::setStyle(long val) {
  if (val != style) setDirty(true);
  style = val;
}
void CParamDisplay::setTxtFace(long val) {
  if (val != txtFace) setDirty(true);
  txtFace = val;
}
void CParamDisplay::setTextTransparency(bool val) {
  if (val != bTextTransparencyEnabled) setDirty(true);
  bTextTransparencyEnabled = val;
}

// string needs room for 256 characters. It starts out empty, so a converter that writes nothing
// shows nothing. With no converter 0.5 becomes "0.50".
void CParamDisplay::getDisplayString(char* string) const {
  string[0] = 0;
  if (stringConvert2)
    stringConvert2(value, string, userData);
  else if (stringConvert)
    stringConvert(value, string);
  else
    std::snprintf(string, 256, "%2.2f", value);
}

void CParamDisplay::draw(CDrawContext* context) {
  char string[256];
  getDisplayString(string);
  drawText(context, string);
}

void CParamDisplay::drawText(CDrawContext* context, char* string, CBitmap* newBack) {
  const ValueTextLook look{
      fontID, txtFace, fontColor, backColor, frameColor, shadowColor, horiTxtAlign, style, bTextTransparencyEnabled};
  // newBack is only passed on, not stored, so the next drawing uses pBackground again.
  drawValueText(context, size, newBack ? newBack : pBackground, bTransparencyEnabled, backOffset, look, string);
  setDirty(false);
}

void drawValueText(CDrawContext* context, const CRect& size, CBitmap* back, bool backTransparent,
                   const CPoint& backOffset, const ValueTextLook& look, const char* string) {
  // Paints from back to front: background, bevel, shadow, text. Another order would cover what was
  // drawn before.
  const long style = look.style;
  if (style & kNoDrawStyle) return;
  CRect r(size);
  if (back) {
    if (backTransparent)
      back->drawTransparent(context, r, backOffset);
    else
      back->draw(context, r, backOffset);
  } else if (!backTransparent) {
    context->setFillColor(look.backColor);
    context->fillRect(size);
    // A bevel takes the place of the plain frame, so the two are not drawn over each other.
    if (!(style & (k3DIn | k3DOut))) {
      context->setFrameColor(look.frameColor);
      context->drawRect(size);
    }
  }
  if (style & (k3DIn | k3DOut)) {
    // The two styles swap the colours: k3DIn puts the back colour on the top and left edges and
    // the frame colour on the others. If both bits are set, k3DIn wins.
    const CColor topLeft = (style & k3DIn) ? look.backColor : look.frameColor;
    const CColor bottomRight = (style & k3DIn) ? look.frameColor : look.backColor;
    context->setFrameColor(topLeft);
    // right and bottom lie one past the last pixel, so the far edges are drawn at minus 1 to stay
    // inside the control.
    context->drawLine(CPoint(size.left, size.bottom - 1), CPoint(size.left, size.top));
    context->lineTo(CPoint(size.right - 1, size.top));
    context->setFrameColor(bottomRight);
    context->drawLine(CPoint(size.right - 1, size.top), CPoint(size.right - 1, size.bottom - 1));
    context->lineTo(CPoint(size.left, size.bottom - 1));
  }
  if (!(style & kNoTextStyle) && string && string[0]) {
    context->setFont(look.font, 0, look.txtFace);
    context->setFillColor(look.backColor);
    const short opaque = look.textTransparent ? 0 : 1;
    if (style & kShadowText) {
      CRect shadow(r);
      // The shadow is the same text moved one pixel right and down; r itself stays in place for
      // the main text.
      shadow.offset(1, 1);
      context->setFontColor(look.shadowColor);
      context->drawString(string, shadow, opaque, look.align);
    }
    context->setFontColor(look.fontColor);
    // An opaque second pass would paint over the shadow just drawn.
    context->drawString(string, r, (style & kShadowText) ? 0 : opaque, look.align);
  }
}

bool CParamDisplay::isTypeOf(const char* name) const {
  return (name && std::strcmp(name, "CParamDisplay") == 0) || CControl::isTypeOf(name);
}
