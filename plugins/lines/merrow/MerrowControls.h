// Controls every Merrow editor builds the same way: the number boxes drawn
// over their patch of the background and the bar sliders.
#pragma once

#include "CColor.h"
#include "CNumberBox.h"
#include "CRect.h"
#include "CVerticalMerrowSlider.h"

class CBitmap;
class CControlListener;

// Centred text in the normal font, dragged vertically over dragLength pixels;
// value and default are the parameter's current value.
CNumberBox* makeMerrowNumberBox(const CRect& rect, CControlListener* listener, long tag, CBitmap* background,
                                void (*text)(float, char*), long dragLength, const CColor& colour, float value);

// A bar from origin to the value, with the editor's colour type.
CVerticalMerrowSlider* makeMerrowBarSlider(const CRect& rect, CControlListener* listener, long tag, float origin,
                                           long colourType, float value);
