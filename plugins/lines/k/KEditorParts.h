// Pieces the K dynamics editors build alike: the orange value texts that
// blend into the skin, bitmap faders started at the effect's value, and
// meters.
#pragma once

#include "CParamDisplay.h"
#include "CRect.h"

class CBitmap;
class CControlListener;
class CTarnwellSlider;

namespace kedit {

// The value texts' colour.
extern const CColor kTextColour;

// A CParamDisplay without tag or listener over the background drawn from its
// own top-left corner, in the kit's small normal font.
CParamDisplay* makeValueText(const CRect& rect, CBitmap* background, CHoriTxtAlign align,
                             CParamDisplay::StringConvert convert, float value);

struct FaderRow {
  long tag;
  bool vertical;
  CRect rect;
  long minPos, maxPos;
  long handle;      // resource number
  long background;  // resource number, or 0 for the editor's background
  CPoint offset;
  long style;
  bool offsetHandle;  // setOffsetHandle((0, 0)) before the value
};

// A fader from its row, valued and defaulted at value, free click off. A
// handle of resource handleBitmap (when given) replaces the row's.
CTarnwellSlider* makeFader(const FaderRow& row, CControlListener* listener, CBitmap* editorBackground, float value,
                           CBitmap* handleBitmap = nullptr);

}  // namespace kedit
