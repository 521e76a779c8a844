/*
 * Describes the limiter's window as constant data: one table of bitmaps, one of controls, joined
 * in a layout that the base editor receives at construction. No drawing or event code is here, so
 * a change of look means a change to a table row. Each bitmap a control row names also has a row
 * in the bitmap table.
 */
#include "CSkarnLimiterEditor.h"

#include "CSkarnLimiterEffect.h"

namespace {

using E = CSkarnLimiterEffect;

// Both tables use these two numbers: the groove is a slider's own bitmap and the handle is the
// extra last entry of its row.
enum : long { kGrooveBitmap = 10100, kHandleBitmap = 10101 };

const SkarnBitmap kBitmaps[] = {
    {kSkarnBackgroundBitmap, 660, 289, 1},
    {kSkarnKnobBitmap, 67, 67, 65},
    {kGrooveBitmap, 11, 79, 1},
    {kHandleBitmap, 11, 13, 1},
    {kSkarnPowerBitmap, 61, 15, 2},
    {kSkarnSecondButtonBitmap, 42, 13, 2},
    {kSkarnPreviousBitmap, 19, 18, 2},
    {kSkarnNextBitmap, 19, 18, 2},
    {kSkarnMeterModeBitmap, 94, 27, 3},
    {kSkarnNeedleBitmap, 99, 61, 100},
    {kSkarnGlowBitmap, 37, 62, 11},
};

// Creation order.
const SkarnControlRow kControls[] = {
    {E::kBypass, SkarnControlKind::kOnOffButton, kSkarnPowerBitmap, 554, 127},
    {E::kEqPre, SkarnControlKind::kOnOffButton, kSkarnSecondButtonBitmap, 563, 263},
    {E::kThreshold, SkarnControlKind::kKnob, kSkarnKnobBitmap, 59, 79},
    {E::kAttack, SkarnControlKind::kKnob, kSkarnKnobBitmap, 110, 185},
    {E::kRelease, SkarnControlKind::kKnob, kSkarnKnobBitmap, 361, 185},
    {E::kOutputGain, SkarnControlKind::kKnob, kSkarnKnobBitmap, 412, 79},
    {E::kBand100, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 534, 181, kHandleBitmap},
    {E::kBand300, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 553, 181, kHandleBitmap},
    {E::kBand1k, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 572, 181, kHandleBitmap},
    {E::kBand3k, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 591, 181, kHandleBitmap},
    {E::kBand10k, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 610, 181, kHandleBitmap},
    {E::kMetersMode, SkarnControlKind::kHorizontalSwitch, kSkarnMeterModeBitmap, 221, 226},
    {E::kNumParams + E::kNeedleOffset, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 219, 116},  // needle
    {E::kNumParams + E::kFirstGlowOffset, SkarnControlKind::kMovie, kSkarnGlowBitmap, 533, 54},  // tube glow
    {E::kNumParams + E::kSecondGlowOffset, SkarnControlKind::kMovie, kSkarnGlowBitmap, 585, 54},  // tube glow
};

// The counts come from the array sizes, so a row added to either table is picked up without
// another edit. Needle and glow tags are built on kNumParams and move along when a parameter is
// added.
const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnPresetLayout};

}  // namespace

CSkarnLimiterEditor::CSkarnLimiterEditor(CSkarnLimiterEffect* effect) : CSkarnDynamicsEditor(effect, kLayout) {}
