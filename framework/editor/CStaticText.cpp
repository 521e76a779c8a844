/*
 * Keeps its own copy of a text and paints it in a box one pixel larger than the control on each
 * side. setText marks the control dirty, and both ways out of drawText clear the mark.
 */
#include "CStaticText.h"

#include "CDrawContext.h"
#include "TextBuffer.h"

CStaticText::CStaticText(const CRect& size, CBitmap* background, const long style)
    : CParamDisplay(size, background, style) {
  text[0] = 0;
}

void CStaticText::setText(const char* newText) {
  // Null is stored as an empty text, for which drawText paints only the box.
  TextBuffer::copyCut(text, sizeof(text), newText ? newText : "");
  setDirty(true);
}

void CStaticText::draw(CDrawContext* context) { drawText(context, text); }

void CStaticText::drawText(CDrawContext* context, char* string, CBitmap* newBack) {
  if (style & kNoDrawStyle) {
    setDirty(false);
    return;
  }
  CRect box(size);
  box.inset(-1, -1);
  context->setFillColor(kWhiteCColor);
  context->fillRect(box);
  if (!bTransparencyEnabled) {
    context->setFillColor(backColor);
    context->fillRect(box);
  }
  if (!(style & kNoTextStyle) && string && string[0]) {
    CRect oldClip;
    context->getClipRect(oldClip);
    CRect clip(box);
    // Intersecting with the old clip keeps the text inside the area already being drawn; the old
    // clip is put back afterwards for whatever is drawn next.
    clip.bound(oldClip);
    context->setClipRect(clip);
    // The style value doubles as the face, so the style 0 editors use gives
    // the plain face.
    context->setFont(fontID, 0, style);
    context->setFontColor(fontColor);
    context->drawString(string, box, bTextTransparencyEnabled ? 0 : 1, horiTxtAlign);
    context->setClipRect(oldClip);
  }
  setDirty(false);
}
