#include "CSkarnCompressorType2Editor.h"

#include "CSkarnCompressorType2Effect.h"

namespace {

const SkarnBitmap kBitmaps[] = {
    {kSkarnBackgroundBitmap, 660, 289, 1},
    {kSkarnKnobBitmap, 67, 67, 65},
    {kSkarnPowerBitmap, 36, 36, 2},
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
    {7, SkarnControlKind::kOnOffButton, kSkarnThirdButtonBitmap, 310, 244},  // "Mode"
    {2, SkarnControlKind::kKnob, kSkarnKnobBitmap, 230, 67},  // "Threshold"
    {3, SkarnControlKind::kKnob, kSkarnKnobBitmap, 230, 183},  // "Ratio"
    {4, SkarnControlKind::kKnob, kSkarnKnobBitmap, 389, 67},  // "Attack"
    {5, SkarnControlKind::kKnob, kSkarnKnobBitmap, 389, 183},  // "Release"
    {6, SkarnControlKind::kKnob, kSkarnKnobBitmap, 544, 183},  // "Makeup"
    {8, SkarnControlKind::kHorizontalSwitch, kSkarnMeterModeBitmap, 66, 232},  // "Meters Mode"
    {15, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 64, 122},  // needle
    {16, SkarnControlKind::kMovie, kSkarnGlowBitmap, 533, 54},  // tube glow
    {17, SkarnControlKind::kMovie, kSkarnGlowBitmap, 585, 54},  // tube glow
};

const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnPresetLayout};

}  // namespace

CSkarnCompressorType2Editor::CSkarnCompressorType2Editor(CSkarnCompressorType2Effect* effect) : CSkarnDynamicsEditor(effect, kLayout) {}
