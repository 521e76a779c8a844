#include "CNumberBox.h"

#include <cstdio>

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "CVSTEditor.h"
#include "ControlMouse.h"

namespace {
// The only buttons of the reset click: left with Control and nothing else.
constexpr long kResetButtons = kLButton | kControl;
}  // namespace

CNumberBox::CNumberBox(const CRect& size, CControlListener* listener, long tag, CBitmap* background, const long style,
                       long dragDirection)
    : CControl(size, listener, tag, background),
      fontID(kNormalFontSmall),
      style(style),
      dragDirection(dragDirection),
      editor(dynamic_cast<CVSTEditor*>(listener)) {
  fontID->remember();
}

CNumberBox::~CNumberBox() {
  if (fontID) fontID->forget();
}

void CNumberBox::setFont(CFontRef font) {
  if (!font || font == fontID) return;
  font->remember();
  fontID->forget();
  fontID = font;
  setDirty(true);
}

void CNumberBox::setFontColor(CColor c) {
  if (c != fontColor) setDirty(true);
  fontColor = c;
}
void CNumberBox::setBackColor(CColor c) {
  if (c != backColor) setDirty(true);
  backColor = c;
}
void CNumberBox::setFrameColor(CColor c) {
  if (c != frameColor) setDirty(true);
  frameColor = c;
}
void CNumberBox::setShadowColor(CColor c) {
  if (c != shadowColor) setDirty(true);
  shadowColor = c;
}
void CNumberBox::setHoriAlign(CHoriTxtAlign align) {
  if (align != horiTxtAlign) setDirty(true);
  horiTxtAlign = align;
}
void CNumberBox::setStringConvert(StringConvert convert) {
  if (convert != stringConvert) setDirty(true);
  stringConvert = convert;
}
void CNumberBox::setStringConvert(StringConvertWithData convert, void* data) {
  if (convert != stringConvert2 || data != userData) setDirty(true);
  stringConvert2 = convert;
  userData = data;
}
void CNumberBox::setStyle(long val) {
  if (val != style) setDirty(true);
  style = val;
}
void CNumberBox::setTxtFace(long val) {
  if (val != txtFace) setDirty(true);
  txtFace = val;
}
void CNumberBox::setTextTransparency(bool val) {
  if (val != textTransparent) setDirty(true);
  textTransparent = val;
}
void CNumberBox::setFineFactor(long val) {
  if (val != fineFactor) setDirty(true);
  fineFactor = val;
}
void CNumberBox::setDragRange(long val) {
  if (val != dragRange) setDirty(true);
  dragRange = val;
}
void CNumberBox::setBackOffset(const CPoint& offset) {
  if (offset != backOffset) setDirty(true);
  backOffset = offset;
}
void CNumberBox::setDragDirection(long val) {
  if (val != dragDirection) setDirty(true);
  dragDirection = val;
}

void CNumberBox::getDisplayString(char* string) const {
  string[0] = 0;
  if (stringConvert2)
    stringConvert2(value, string, userData);
  else if (stringConvert)
    stringConvert(value, string);
  else
    std::snprintf(string, kTextSize, "%2.2f", value);
}

void CNumberBox::draw(CDrawContext* context) {
  char string[kTextSize];
  getDisplayString(string);
  drawText(context, string);
}

void CNumberBox::drawText(CDrawContext* context, char* string, CBitmap* newBack) {
  if (style & kNoDrawStyle) {
    setDirty(false);
    return;
  }
  CRect r(size);
  CBitmap* back = newBack ? newBack : pBackground;
  if (back) {
    if (bTransparencyEnabled)
      back->drawTransparent(context, r, backOffset);
    else
      back->draw(context, r, backOffset);
  } else if (!bTransparencyEnabled) {
    context->setFillColor(backColor);
    context->fillRect(size);
    if (!(style & (k3DIn | k3DOut))) {
      context->setFrameColor(frameColor);
      context->drawRect(size);
    }
  }
  if (style & (k3DIn | k3DOut)) {
    const CColor topLeft = (style & k3DIn) ? backColor : frameColor;
    const CColor bottomRight = (style & k3DIn) ? frameColor : backColor;
    context->setFrameColor(topLeft);
    context->drawLine(CPoint(size.left, size.bottom - 1), CPoint(size.left, size.top));
    context->lineTo(CPoint(size.right - 1, size.top));
    context->setFrameColor(bottomRight);
    context->drawLine(CPoint(size.right - 1, size.top), CPoint(size.right - 1, size.bottom - 1));
    context->lineTo(CPoint(size.left, size.bottom - 1));
  }
  if (!(style & kNoTextStyle) && string && string[0]) {
    context->setFont(fontID, 0, txtFace);
    context->setFillColor(backColor);
    const short opaque = textTransparent ? 0 : 1;
    if (style & kShadowText) {
      CRect shadow(r);
      shadow.offset(1, 1);
      context->setFontColor(shadowColor);
      context->drawString(string, shadow, opaque, horiTxtAlign);
    }
    context->setFontColor(fontColor);
    // An opaque second pass would paint over the shadow just drawn.
    context->drawString(string, r, (style & kShadowText) ? 0 : opaque, horiTxtAlign);
  }
  setDirty(false);
}

float CNumberBox::stepFor(long buttons) const {
  const long range = (buttons & kShift) ? dragRange * fineFactor : dragRange;
  // A range of no pixels would make the step infinite; the value stays put.
  if (range <= 0) return 0.f;
  return (vmax - vmin) / static_cast<float>(range);
}

CCoord CNumberBox::dragDistance(const CPoint& where) const {
  CCoord d = 0;
  if (dragDirection & kDragHorizontal) d += where.x - startPoint.x;
  if (dragDirection & kDragVertical) d += startPoint.y - where.y;
  return d;
}

CMouseEventResult CNumberBox::onMouseDown(CPoint& where, const long& buttons) {
  if (!bMouseEnabled || !(buttons & kLButton)) return kMouseEventNotHandled;
  if (buttons == kResetButtons) {
    const float before = value;
    value = defaultValue;
    notifyIfChanged(before);
    // A reset starts no drag, so the moves that follow are not wanted.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  startPoint = where;
  startValue = value;
  lastButtons = buttons;
  step = stepFor(buttons);
  beginEdit();
  editing = true;
  return kMouseEventHandled;
}

CMouseEventResult CNumberBox::onMouseMoved(CPoint& where, const long& buttons) {
  if (!(buttons & kLButton)) {
    if (editing) endEdit();
    editing = false;
    return kMouseEventNotHandled;
  }
  if (where != CPoint(-1, -1)) {
    const CCoord d = dragDistance(where);
    if (buttons != lastButtons) {
      // Move the start so that the value under the pointer stays where it is.
      const float newStep = stepFor(buttons);
      startValue += (step - newStep) * static_cast<float>(d);
      step = newStep;
      lastButtons = buttons;
    }
    const float before = value;
    value = startValue + static_cast<float>(d) * step;
    bounceValue();
    notifyIfChanged(before);
  }
  readCurrentMouseLocation(*this, where);
  runIdleStep(*this);
  return kMouseEventHandled;
}

CMouseEventResult CNumberBox::onMouseUp(CPoint& where, const long& buttons) {
  if (editing) endEdit();
  editing = false;
  return kMouseEventHandled;
}
