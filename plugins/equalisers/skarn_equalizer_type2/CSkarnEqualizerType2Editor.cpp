#include "CSkarnEqualizerType2Editor.h"

#include "CSkarnEqualizerType2Effect.h"

namespace {

using K = SkarnEqControlKind;

const SkarnEqBitmap kBitmaps[] = {
    {kSkarnEqBackgroundBitmap, 800, 496, 1}, {kSkarnEqLargeKnobBitmap, 67, 67, 65},
    {kSkarnEqSmallKnobBitmap, 34, 34, 65},   {kSkarnEqBypassBitmap, 60, 15, 2},
    {kSkarnEqLimiterBitmap, 60, 15, 2},      {kSkarnEqBandSwitchBitmap, 33, 13, 2},
    {kSkarnEqPreviousBitmap, 19, 18, 2},     {kSkarnEqNextBitmap, 19, 18, 2},
    {kSkarnEqMeterBitmap, 99, 61, 100},
};

// Creation order.
const SkarnEqControlRow kControls[] = {
    {1, K::kOnOffButton, kSkarnEqBypassBitmap, 631, 80},
    {23, K::kOnOffButton, kSkarnEqLimiterBitmap, 631, 56},
    {2, K::kKnob, kSkarnEqLargeKnobBitmap, 113, 134},
    {3, K::kKnob, kSkarnEqLargeKnobBitmap, 231, 154},
    {4, K::kKnob, kSkarnEqSmallKnobBitmap, 247, 60},
    {18, K::kKnob, kSkarnEqLargeKnobBitmap, 502, 154},
    {19, K::kKnob, kSkarnEqLargeKnobBitmap, 621, 134},
    {20, K::kKnob, kSkarnEqSmallKnobBitmap, 518, 60},
    {6, K::kKnob, kSkarnEqLargeKnobBitmap, 97, 296},
    {8, K::kKnob, kSkarnEqLargeKnobBitmap, 211, 296},
    {7, K::kKnob, kSkarnEqLargeKnobBitmap, 153, 400},
    {10, K::kKnob, kSkarnEqLargeKnobBitmap, 307, 400},
    {12, K::kKnob, kSkarnEqLargeKnobBitmap, 422, 400},
    {11, K::kKnob, kSkarnEqLargeKnobBitmap, 366, 296},
    {14, K::kKnob, kSkarnEqLargeKnobBitmap, 522, 296},
    {16, K::kKnob, kSkarnEqLargeKnobBitmap, 636, 296},
    {15, K::kKnob, kSkarnEqLargeKnobBitmap, 578, 400},
    {5, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 253, 112},
    {21, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 524, 112},
    {9, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 175, 277},
    {13, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 388, 383},
    {17, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 600, 277},
    {22, K::kKnob, kSkarnEqSmallKnobBitmap, 382, 193},
    {CSkarnEqualizerType2Effect::kMeterIndex, K::kMovieMeter, kSkarnEqMeterBitmap, 350, 77},
};

const SkarnEqEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                     sizeof(kControls) / sizeof(kControls[0])};

}  // namespace

CSkarnEqualizerType2Editor::CSkarnEqualizerType2Editor(CSkarnEqualizerType2Effect* effect)
    : CSkarnEqualizerEditor(effect, kLayout) {}
