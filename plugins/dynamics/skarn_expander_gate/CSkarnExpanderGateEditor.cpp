#include "CSkarnExpanderGateEditor.h"

#include "CSkarnExpanderGateEffect.h"

namespace {

const SkarnBitmap kBitmaps[] = {
    {kSkarnBackgroundBitmap, 800, 262, 1},
    {kSkarnKnobBitmap, 67, 67, 65},
    {kSkarnPowerBitmap, 36, 36, 2},
    {kSkarnSecondButtonBitmap, 40, 24, 2},
    {kSkarnMeterModeBitmap, 94, 27, 2},
    {kSkarnPreviousBitmap, 19, 18, 2},
    {kSkarnNextBitmap, 19, 18, 2},
    {kSkarnNeedleBitmap, 99, 61, 100},
    {kSkarnGlowBitmap, 10, 33, 6},
};

// Creation order.
const SkarnControlRow kControls[] = {
    {1, SkarnControlKind::kOnOffButton, kSkarnPowerBitmap, 520, 221},  // "Bypass"
    {9, SkarnControlKind::kOnOffButton, kSkarnSecondButtonBitmap, 519, 53},  // "Listen"
    {3, SkarnControlKind::kKnob, kSkarnKnobBitmap, 235, 56},  // "Attack"
    {4, SkarnControlKind::kKnob, kSkarnKnobBitmap, 374, 56},  // "Hold"
    {5, SkarnControlKind::kKnob, kSkarnKnobBitmap, 236, 170},  // "Decay"
    {6, SkarnControlKind::kKnob, kSkarnKnobBitmap, 374, 170},  // "Range"
    {2, SkarnControlKind::kKnob, kSkarnKnobBitmap, 510, 111},  // "Threshold"
    {7, SkarnControlKind::kKnob, kSkarnKnobBitmap, 646, 56},  // "HPF"
    {8, SkarnControlKind::kKnob, kSkarnKnobBitmap, 646, 170},  // "LPF"
    {10, SkarnControlKind::kOnOffButton, kSkarnMeterModeBitmap, 97, 221},  // "Meter Mode"
    {17, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 79, 111},  // needle
    {18, SkarnControlKind::kMovie, kSkarnGlowBitmap, 464, 128},  // gate LED
};

const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnWidePresetLayout};

}  // namespace

CSkarnExpanderGateEditor::CSkarnExpanderGateEditor(CSkarnExpanderGateEffect* effect) : CSkarnDynamicsEditor(effect, kLayout) {}
