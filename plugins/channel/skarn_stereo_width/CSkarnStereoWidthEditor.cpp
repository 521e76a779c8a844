/*
 * Lays out the controls of the width editor and words its status line. The table is handed to the
 * base class at construction, with the slider and the picture bound to the same width parameter.
 * statusText turns a normalised value into the figure shown to the user.
 */
#include "CSkarnStereoWidthEditor.h"

#include <cstdio>

#include "CSkarnStereoWidthEffect.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnStereoWidthEffect;

enum : long {
  kKnob = 10002,
  kWidthPicture = 10100,
  kBypassSwitch = 10200,
  kSliderTrack = 10201,
  kSliderHandle = 10202,
};

// Creation order.
const SkarnChannelControlRow kControls[] = {
    {E::kBypass, K::kOnOffButton, kBypassSwitch, CRect(630, 80, 690, 95), 2},
    {E::kInputLevel, K::kKnob, kKnob, CRect(113, 135, 180, 202), 65},
    {E::kOutputLevel, K::kKnob, kKnob, CRect(621, 135, 688, 202), 65},
    {E::kStereoWidth, K::kHorizontalSlider, kSliderTrack, CRect(319, 196, 476, 217), 1, kSliderHandle, 320, 468},
    {E::kStereoWidth, K::kMovie, kWidthPicture, CRect(299, 92, 499, 179), 100},
};

// The count is taken from the array, so a row added above needs no second edit.
const SkarnChannelLayout kLayout = {kControls, sizeof(kControls) / sizeof(kControls[0])};

}  // namespace

CSkarnStereoWidthEditor::CSkarnStereoWidthEditor(CSkarnStereoWidthEffect* effect)
    : CSkarnChannelEditor(effect, kLayout) {}

// A level of 0.5 reads 5.0, which the effect plays as 0 dB. An index without a case, such as
// kInternalUse, gives an empty text.
void CSkarnStereoWidthEditor::statusText(VstInt32 index, float v, char* text) {
  switch (index) {
    case E::kBypass:
      std::snprintf(text, kStatusTextSize, "Bypass : %s", v >= 0.5f ? "On" : "Off");
      break;
    case E::kInputLevel:
      std::snprintf(text, kStatusTextSize, "Input : %.1f", 10.f * v);
      break;
    case E::kStereoWidth:
      std::snprintf(text, kStatusTextSize, "Width : %.1f", 200.f * v);
      break;
    case E::kOutputLevel:
      std::snprintf(text, kStatusTextSize, "Output : %.1f", 10.f * v);
      break;
    default:
      text[0] = 0;
      break;
  }
}
