#include "CSkarnEqualizerType1Editor.h"

#include "CSkarnEqualizerType1Effect.h"

namespace {

using K = SkarnEqControlKind;

const SkarnEqBitmap kBitmaps[] = {
    {kSkarnEqBackgroundBitmap, 800, 472, 1}, {kSkarnEqLargeKnobBitmap, 67, 67, 65},
    {kSkarnEqSmallKnobBitmap, 34, 34, 65},   {kSkarnEqButtonBitmap, 62, 28, 2},
    {kSkarnEqSwitchBitmap, 33, 98, 6},       {kSkarnEqSecondSwitchBitmap, 33, 98, 6},
    {kSkarnEqBypassBitmap, 60, 15, 2},       {kSkarnEqLimiterBitmap, 61, 15, 2},
    {kSkarnEqBandSwitchBitmap, 33, 13, 2},   {kSkarnEqPreviousBitmap, 19, 18, 2},
    {kSkarnEqNextBitmap, 19, 18, 2},         {kSkarnEqMeterBitmap, 99, 61, 100},
};

// Creation order; the five bands stand in columns 133 pixels apart.
const SkarnEqControlRow kControls[] = {
    {1, K::kOnOffButton, kSkarnEqBypassBitmap, 614, 161},
    {26, K::kOnOffButton, kSkarnEqLimiterBitmap, 614, 138},
    {27, K::kOnOffButton, kSkarnEqButtonBitmap, 368, 138},
    {7, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 150, 214},
    {11, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 283, 214},
    {15, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 416, 214},
    {19, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 549, 214},
    {23, K::kOnOffButton, kSkarnEqBandSwitchBitmap, 682, 214},
    {24, K::kVerticalSwitch, kSkarnEqSwitchBitmap, 75, 68},
    {25, K::kVerticalSwitch, kSkarnEqSecondSwitchBitmap, 692, 68},
    {6, K::kKnob, kSkarnEqSmallKnobBitmap, 91, 203},
    {10, K::kKnob, kSkarnEqSmallKnobBitmap, 224, 203},
    {14, K::kKnob, kSkarnEqSmallKnobBitmap, 357, 203},
    {18, K::kKnob, kSkarnEqSmallKnobBitmap, 490, 203},
    {22, K::kKnob, kSkarnEqSmallKnobBitmap, 623, 203},
    {4, K::kKnob, kSkarnEqLargeKnobBitmap, 101, 272},
    {8, K::kKnob, kSkarnEqLargeKnobBitmap, 234, 272},
    {12, K::kKnob, kSkarnEqLargeKnobBitmap, 367, 272},
    {16, K::kKnob, kSkarnEqLargeKnobBitmap, 500, 272},
    {20, K::kKnob, kSkarnEqLargeKnobBitmap, 633, 272},
    {5, K::kKnob, kSkarnEqLargeKnobBitmap, 101, 381},
    {9, K::kKnob, kSkarnEqLargeKnobBitmap, 234, 381},
    {13, K::kKnob, kSkarnEqLargeKnobBitmap, 367, 381},
    {17, K::kKnob, kSkarnEqLargeKnobBitmap, 500, 381},
    {21, K::kKnob, kSkarnEqLargeKnobBitmap, 633, 381},
    {2, K::kKnob, kSkarnEqLargeKnobBitmap, 130, 49},
    {3, K::kKnob, kSkarnEqLargeKnobBitmap, 604, 49},
    {CSkarnEqualizerType1Effect::kLeftMeterIndex, K::kMovieMeter, kSkarnEqMeterBitmap, 246, 78},
    {CSkarnEqualizerType1Effect::kRightMeterIndex, K::kMovieMeter, kSkarnEqMeterBitmap, 455, 78},
};

const SkarnEqEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                     sizeof(kControls) / sizeof(kControls[0])};

}  // namespace

CSkarnEqualizerType1Editor::CSkarnEqualizerType1Editor(CSkarnEqualizerType1Effect* effect)
    : CSkarnEqualizerEditor(effect, kLayout) {}
