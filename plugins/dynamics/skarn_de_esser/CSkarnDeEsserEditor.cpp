/*
 * Describes the de-esser's window as constant tables and hands them to the shared dynamics editor;
 * the class adds no behaviour of its own. One table gives the bitmaps, the other ties a parameter
 * number or display tag to a bitmap and a position, and a layout record joins the two. The needle
 * and the glows take tags counted from kNumParams, which keeps them apart from the parameter
 * numbers.
 */
#include "CSkarnDeEsserEditor.h"

#include "CSkarnDeEsserEffect.h"

namespace {

using E = CSkarnDeEsserEffect;

const SkarnBitmap kBitmaps[] = {
    {kSkarnBackgroundBitmap, 660, 289, 1},
    {kSkarnKnobBitmap, 67, 67, 65},
    {kSkarnPowerBitmap, 36, 36, 2},
    {kSkarnSecondButtonBitmap, 40, 24, 2},
    {kSkarnMeterModeBitmap, 94, 27, 3},
    {kSkarnThirdButtonBitmap, 40, 24, 2},
    {kSkarnPreviousBitmap, 19, 18, 2},
    {kSkarnNextBitmap, 19, 18, 2},
    {kSkarnNeedleBitmap, 99, 61, 100},
    {kSkarnGlowBitmap, 37, 62, 11},
};

// Creation order.
const SkarnControlRow kControls[] = {
    {E::kBypass, SkarnControlKind::kOnOffButton, kSkarnPowerBitmap, 554, 127},
    {E::kFilterMode, SkarnControlKind::kOnOffButton, kSkarnThirdButtonBitmap, 391, 222},
    {E::kListen, SkarnControlKind::kOnOffButton, kSkarnSecondButtonBitmap, 399, 72},
    {E::kThreshold, SkarnControlKind::kKnob, kSkarnKnobBitmap, 249, 67},
    {E::kRange, SkarnControlKind::kKnob, kSkarnKnobBitmap, 249, 183},
    {E::kFrequency, SkarnControlKind::kKnob, kSkarnKnobBitmap, 390, 125},
    {E::kMasterLevel, SkarnControlKind::kKnob, kSkarnKnobBitmap, 543, 181},
    {E::kMeterMode, SkarnControlKind::kHorizontalSwitch, kSkarnMeterModeBitmap, 74, 232},
    {E::kNumParams + E::kNeedleOffset, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 72, 122},  // needle
    {E::kNumParams + E::kFirstGlowOffset, SkarnControlKind::kMovie, kSkarnGlowBitmap, 533, 54},  // tube glow
    {E::kNumParams + E::kSecondGlowOffset, SkarnControlKind::kMovie, kSkarnGlowBitmap, 585, 54},  // tube glow
};

// The counts come from sizeof, so a row added to either table is picked up without a second edit.
const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnPresetLayout};

}  // namespace

// The header only forward-declares the effect; its full definition, included here, supplies the
// parameter numbers used as tags.
CSkarnDeEsserEditor::CSkarnDeEsserEditor(CSkarnDeEsserEffect* effect) : CSkarnDynamicsEditor(effect, kLayout) {}
