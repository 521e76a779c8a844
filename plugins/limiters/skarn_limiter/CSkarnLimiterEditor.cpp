#include "CSkarnLimiterEditor.h"

#include "CSkarnLimiterEffect.h"

namespace {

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
    {1, SkarnControlKind::kOnOffButton, kSkarnPowerBitmap, 554, 127},         // "Bypass"
    {6, SkarnControlKind::kOnOffButton, kSkarnSecondButtonBitmap, 563, 263},  // "EQ Pre CP"
    {2, SkarnControlKind::kKnob, kSkarnKnobBitmap, 59, 79},                   // "Threshold"
    {3, SkarnControlKind::kKnob, kSkarnKnobBitmap, 110, 185},                 // "Attack"
    {4, SkarnControlKind::kKnob, kSkarnKnobBitmap, 361, 185},                 // "Release"
    {5, SkarnControlKind::kKnob, kSkarnKnobBitmap, 412, 79},                  // "Output Gain"
    {7, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 534, 181, kHandleBitmap},   // "100 Hz"
    {8, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 553, 181, kHandleBitmap},   // "300 Hz"
    {9, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 572, 181, kHandleBitmap},   // "1 Khz"
    {10, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 591, 181, kHandleBitmap},  // "3 Khz"
    {11, SkarnControlKind::kVerticalSlider, kGrooveBitmap, 610, 181, kHandleBitmap},  // "10 Khz"
    {12, SkarnControlKind::kHorizontalSwitch, kSkarnMeterModeBitmap, 221, 226},       // "Meters Mode"
    {19, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 219, 116},                     // needle
    {20, SkarnControlKind::kMovie, kSkarnGlowBitmap, 533, 54},                        // tube glow
    {21, SkarnControlKind::kMovie, kSkarnGlowBitmap, 585, 54},                        // tube glow
};

const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnPresetLayout};

}  // namespace

CSkarnLimiterEditor::CSkarnLimiterEditor(CSkarnLimiterEffect* effect) : CSkarnDynamicsEditor(effect, kLayout) {}
