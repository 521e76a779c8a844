#include "CSkarnDeEsserEditor.h"

#include "CSkarnDeEsserEffect.h"

namespace {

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
    {1, SkarnControlKind::kOnOffButton, kSkarnPowerBitmap, 554, 127},  // "Bypass"
    {7, SkarnControlKind::kOnOffButton, kSkarnThirdButtonBitmap, 391, 222},  // "Filter Mode"
    {5, SkarnControlKind::kOnOffButton, kSkarnSecondButtonBitmap, 399, 72},  // "Listen"
    {2, SkarnControlKind::kKnob, kSkarnKnobBitmap, 249, 67},  // "Threshold"
    {3, SkarnControlKind::kKnob, kSkarnKnobBitmap, 249, 183},  // "Range"
    {4, SkarnControlKind::kKnob, kSkarnKnobBitmap, 390, 125},  // "Frequency"
    {6, SkarnControlKind::kKnob, kSkarnKnobBitmap, 543, 181},  // "Master Level"
    {8, SkarnControlKind::kHorizontalSwitch, kSkarnMeterModeBitmap, 74, 232},  // "Meter Mode"
    {15, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 72, 122},  // needle
    {16, SkarnControlKind::kMovie, kSkarnGlowBitmap, 533, 54},  // tube glow
    {17, SkarnControlKind::kMovie, kSkarnGlowBitmap, 585, 54},  // tube glow
};

const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnPresetLayout};

}  // namespace

CSkarnDeEsserEditor::CSkarnDeEsserEditor(CSkarnDeEsserEffect* effect) : CSkarnDynamicsEditor(effect, kLayout) {}
