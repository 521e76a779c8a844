/*
 * Lays out the Skarn Hard Limiter window as two constant tables and passes them to the shared
 * dynamics editor. Control rows point to the effect's parameters, or to the two needle indexes
 * that the effect's getParameter answers with meter readings.
 */
#include "CSkarnHardLimiterEditor.h"

#include "CSkarnHardLimiterEffect.h"

namespace {

using E = CSkarnHardLimiterEffect;

// The last number has to suit the control that uses the bitmap: the meter mode switch has 3 for
// its three steps, and the on/off buttons have 2. Both knobs share one bitmap, as do both needles.
const SkarnBitmap kBitmaps[] = {
    {kSkarnBackgroundBitmap, 800, 262, 1},
    {kSkarnKnobBitmap, 67, 67, 65},
    {kSkarnPowerBitmap, 60, 15, 2},
    {kSkarnSecondButtonBitmap, 29, 51, 2},
    {kSkarnPreviousBitmap, 19, 18, 2},
    {kSkarnNextBitmap, 19, 18, 2},
    {kSkarnMeterModeBitmap, 94, 27, 3},
    {kSkarnNeedleBitmap, 99, 61, 100},
};

// Creation order.
const SkarnControlRow kControls[] = {
    {E::kBypass, SkarnControlKind::kOnOffButton, kSkarnPowerBitmap, 629, 54},
    {E::kThreshold, SkarnControlKind::kKnob, kSkarnKnobBitmap, 115, 113},
    {E::kRelease, SkarnControlKind::kKnob, kSkarnKnobBitmap, 619, 113},
    {E::kBrickWall, SkarnControlKind::kOnOffButton, kSkarnSecondButtonBitmap, 386, 40},
    {E::kMetersMode, SkarnControlKind::kHorizontalSwitch, kSkarnMeterModeBitmap, 354, 198},
    {CSkarnHardLimiterEffect::kLeftNeedle, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 252, 112},
    {CSkarnHardLimiterEffect::kRightNeedle, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 451, 112},
};

// The row counts follow the arrays by themselves. Only the preset controls' layout comes from
// outside these tables.
const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnWidePresetLayout};

}  // namespace

CSkarnHardLimiterEditor::CSkarnHardLimiterEditor(CSkarnHardLimiterEffect* effect)
    : CSkarnDynamicsEditor(effect, kLayout) {}
