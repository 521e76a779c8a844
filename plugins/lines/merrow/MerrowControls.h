// Controls every Merrow editor builds the same way: the number boxes drawn
// over their patch of the background, the bar sliders, and finding the
// control a table row made for a tag.
#pragma once

#include <cstddef>
#include <vector>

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

// The control made for the row whose tag is tag, or null.
template <class Row, std::size_t N, class Control>
Control* controlForTag(const Row (&rows)[N], const std::vector<Control*>& controls, long tag) {
  for (std::size_t i = 0; i < N && i < controls.size(); ++i)
    if (rows[i].tag == tag) return controls[i];
  return nullptr;
}
