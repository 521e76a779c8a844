/*
 * Describes the Type 3 panel as constant tables of bitmaps and controls and passes them to the
 * shared editor base. Control rows use the effect's parameter indices directly. The two meter rows
 * use indices past the last parameter, which the effect's getParameter answers with output levels.
 */
#include "CSkarnEqualizerType3Editor.h"

#include "CSkarnEqualizerType3Effect.h"

namespace {

using E = CSkarnEqualizerType3Effect;

using K = SkarnEqControlKind;

// Covers each bitmap the control rows name, including both the unlit and the lit picture that a
// meter row needs.
const SkarnEqBitmap kBitmaps[] = {
    {kSkarnEqBackgroundBitmap, 800, 262, 1}, {kSkarnEqLargeKnobBitmap, 67, 67, 65},
    {kSkarnEqSmallKnobBitmap, 34, 34, 65},   {kSkarnEqButtonBitmap, 61, 15, 2},
    {kSkarnEqSwitchBitmap, 60, 17, 4},       {kSkarnEqBypassBitmap, 60, 15, 2},
    {kSkarnEqPreviousBitmap, 19, 18, 2},     {kSkarnEqNextBitmap, 19, 18, 2},
    {kSkarnEqLedUnlitBitmap, 5, 46, 1},      {kSkarnEqLedLitBitmap, 5, 46, 1},
};

// Creation order.
const SkarnEqControlRow kControls[] = {
    {E::kBypass, K::kOnOffButton, kSkarnEqBypassBitmap, 622, 229},
    {E::kLimiter, K::kOnOffButton, kSkarnEqButtonBitmap, 622, 204},
    {E::kBassFreq, K::kHorizontalSwitch, kSkarnEqSwitchBitmap, 120, 59},
    {E::kTrebleFreq, K::kHorizontalSwitch, kSkarnEqSwitchBitmap, 488, 59},
    {E::kBass, K::kKnob, kSkarnEqLargeKnobBitmap, 116, 99},
    {E::kBassSlope, K::kKnob, kSkarnEqSmallKnobBitmap, 132, 196},
    {E::kMiddle, K::kKnob, kSkarnEqLargeKnobBitmap, 239, 99},
    {E::kMiddleFreq, K::kKnob, kSkarnEqLargeKnobBitmap, 362, 99},
    {E::kMiddleBand, K::kKnob, kSkarnEqSmallKnobBitmap, 317, 196},
    {E::kTreble, K::kKnob, kSkarnEqLargeKnobBitmap, 485, 99},
    {E::kTrebleSlope, K::kKnob, kSkarnEqSmallKnobBitmap, 501, 196},
    {E::kOutputLevel, K::kKnob, kSkarnEqLargeKnobBitmap, 613, 99},
    {CSkarnEqualizerType3Effect::kLeftMeterIndex, K::kLedMeter, kSkarnEqLedUnlitBitmap, 586, 105,
     kSkarnEqLedLitBitmap},
    {CSkarnEqualizerType3Effect::kRightMeterIndex, K::kLedMeter, kSkarnEqLedUnlitBitmap, 702, 105,
     kSkarnEqLedLitBitmap},
};

// Row counts follow from the array sizes, so they stay right when a table grows.
const SkarnEqEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                     sizeof(kControls) / sizeof(kControls[0])};

}  // namespace

// The layout is a static constant shared by all editors of this type; only the effect differs
// between them.
CSkarnEqualizerType3Editor::CSkarnEqualizerType3Editor(CSkarnEqualizerType3Effect* effect)
    : CSkarnEqualizerEditor(effect, kLayout) {}
