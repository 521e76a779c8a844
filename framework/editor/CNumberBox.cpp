/*
 * Turns a pointer drag into a value change and shows the value as text. onMouseDown records the
 * start point, start value, buttons and step and opens an edit; each onMouseMoved works out the
 * value from that record instead of adding to the last one, then clamps it and notifies. The edit
 * is closed by onMouseUp or by a move without the left button. The setters mark the control dirty
 * when their argument differs from what is stored, and drawText clears the mark.
 */
#include "CNumberBox.h"

#include <cstdio>

#include "CFrame.h"
#include "CParamDisplay.h"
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
  // Takes a reference that setFont gives back when the font changes, or the destructor at the end.
  fontID->remember();
}

CNumberBox::~CNumberBox() {
  if (fontID) fontID->forget();
}

void CNumberBox::setFont(CFontRef font) {
  // Refusing null keeps fontID usable for drawing, and skipping the same font keeps the reference
  // count balanced.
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
  // The data is compared too, as the same converter can give another text for other data.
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
// A drag under way keeps its step; the new range counts from the next press or change of buttons.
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

// The buffer must have room for kTextSize characters: the fallback formats up to that many, and
// the converters are told no size. Ending the string first leaves an empty text if a converter
// writes nothing.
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
  const ValueTextLook look{fontID,      txtFace,      fontColor, backColor,      frameColor,
                           shadowColor, horiTxtAlign, style,     textTransparent};
  drawValueText(context, size, newBack ? newBack : pBackground, bTransparencyEnabled, backOffset, look, string);
  setDirty(false);
}

float CNumberBox::stepFor(long buttons) const {
  const long range = (buttons & kShift) ? dragRange * fineFactor : dragRange;
  // A range of no pixels would make the step infinite; the value stays put.
  if (range <= 0) return 0.f;
  // With limits 0 and 1 and the default range of 200 pixels a step is 0.005; Shift makes the range
  // 200 * 10 = 2000 and the step 0.0005.
  return (vmax - vmin) / static_cast<float>(range);
}

CCoord CNumberBox::dragDistance(const CPoint& where) const {
  CCoord d = 0;
  if (dragDirection & kDragHorizontal) d += where.x - startPoint.x;
  // Window y grows downwards, hence the reversed subtraction. With both direction bits set the
  // distances add up: 3 pixels right and 2 up give 5.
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
    // The flag lets whichever comes first, this or onMouseUp, close the edit, so that endEdit runs
    // once for each beginEdit. After a reset click no edit is open and neither calls it.
    if (editing) endEdit();
    editing = false;
    return kMouseEventNotHandled;
  }
  if (where != CPoint(-1, -1)) {
    const CCoord d = dragDistance(where);
    if (buttons != lastButtons) {
      // Move the start so that the value under the pointer stays where it is.
      const float newStep = stepFor(buttons);
      // Example: start 0.2, step 0.005 and 40 pixels give 0.4. When Shift makes the step 0.0005,
      // the start moves by 0.0045 * 40 = 0.18 to 0.38, and 0.38 + 40 * 0.0005 is again 0.4.
      startValue += (step - newStep) * static_cast<float>(d);
      step = newStep;
      lastButtons = buttons;
    }
    const float before = value;
    value = startValue + static_cast<float>(d) * step;
    // Clamping comes before the notification, so the comparison uses the limited value. The
    // distance is not clamped: from 0.9 at 0.005 a pixel, 40 pixels give 1.1, held at 1, and the
    // pointer must come back 20 pixels before the value falls.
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
