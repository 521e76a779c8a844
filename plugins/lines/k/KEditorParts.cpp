/*
 * Builds value texts and faders fully configured and returns them as plain pointers. Neither
 * function adds its control to a frame; that is left to the caller.
 */
#include "KEditorParts.h"

#include "CBitmap.h"
#include "CFontDesc.h"
#include "CTarnwellHorizontalSlider.h"
#include "CTarnwellVerticalSlider.h"

namespace kedit {

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to one source file.
const CColor kTextColour = {255, 153, 0, 255};

CParamDisplay* makeValueText(const CRect& rect, CBitmap* background, CHoriTxtAlign align,
                             CParamDisplay::StringConvert convert, float value) {
  CParamDisplay* text = new CParamDisplay(rect, background);
  // Starts the background at the text's own position, so the patch behind it lines up with the
  // skin.
  text->setBackOffset(CPoint(rect.left, rect.top));
  text->setFont(kNormalFontSmall);
  text->setFontColor(kTextColour);
  text->setHoriAlign(align);
  text->setStringConvert(convert);
  text->setValue(value);
  return text;
}

CTarnwellSlider* makeFader(const FaderRow& row, CControlListener* listener, CBitmap* editorBackground, float value,
                           CBitmap* handleBitmap) {
  // The row's own pictures where the caller lends none.
  BitmapHandle ownHandle;
  BitmapHandle ownBackground;
  if (!handleBitmap) ownHandle = BitmapHandle(row.handle);
  if (row.background) ownBackground = BitmapHandle(row.background);
  // The priorities differ: a lent handle wins over the row's, but the row's background wins over
  // the editor's. Both BitmapHandles stay in scope until the fader has been built from their
  // pointers.
  CBitmap* handle = handleBitmap ? handleBitmap : ownHandle.get();
  CBitmap* background = row.background ? ownBackground.get() : editorBackground;
  CTarnwellSlider* fader;
  if (row.vertical)
    fader = new CTarnwellVerticalSlider(row.rect, listener, row.tag, row.minPos, row.maxPos, handle, background,
                                        row.offset, row.style);
  else
    fader = new CTarnwellHorizontalSlider(row.rect, listener, row.tag, row.minPos, row.maxPos, handle, background,
                                          row.offset, row.style);
  if (row.offsetHandle) fader->setOffsetHandle(CPoint(0, 0));
  fader->setFreeClick(false);
  fader->setValue(value);
  // The default is the value the fader was built with, not the default in the parameter table.
  fader->setDefaultValue(value);
  return fader;
}

}  // namespace kedit
