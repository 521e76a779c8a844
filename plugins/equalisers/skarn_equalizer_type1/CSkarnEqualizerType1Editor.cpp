#include "CSkarnEqualizerType1Editor.h"

#include "CSkarnEqualizerType1Effect.h"

namespace {

using E = CSkarnEqualizerType1Effect;

// Band b's (0..4) parameters, four to a band.
constexpr VstInt32 bandGain(int b) { return E::kBand1Gain + 4 * b; }
constexpr VstInt32 bandFrequency(int b) { return bandGain(b) + 1; }
constexpr VstInt32 bandQ(int b) { return bandGain(b) + 2; }
constexpr VstInt32 bandIn(int b) { return bandGain(b) + 3; }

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
    {E::kBypass, K::kOnOffButton, kSkarnEqBypassBitmap, 614, 161},
    {E::kLimiter, K::kOnOffButton, kSkarnEqLimiterBitmap, 614, 138},
    {E::kMeterMode, K::kOnOffButton, kSkarnEqButtonBitmap, 368, 138},
    {bandIn(0), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 150, 214},
    {bandIn(1), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 283, 214},
    {bandIn(2), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 416, 214},
    {bandIn(3), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 549, 214},
    {bandIn(4), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 682, 214},
    {E::kHighPass, K::kVerticalSwitch, kSkarnEqSwitchBitmap, 75, 68},
    {E::kLowPass, K::kVerticalSwitch, kSkarnEqSecondSwitchBitmap, 692, 68},
    {bandQ(0), K::kKnob, kSkarnEqSmallKnobBitmap, 91, 203},
    {bandQ(1), K::kKnob, kSkarnEqSmallKnobBitmap, 224, 203},
    {bandQ(2), K::kKnob, kSkarnEqSmallKnobBitmap, 357, 203},
    {bandQ(3), K::kKnob, kSkarnEqSmallKnobBitmap, 490, 203},
    {bandQ(4), K::kKnob, kSkarnEqSmallKnobBitmap, 623, 203},
    {bandGain(0), K::kKnob, kSkarnEqLargeKnobBitmap, 101, 272},
    {bandGain(1), K::kKnob, kSkarnEqLargeKnobBitmap, 234, 272},
    {bandGain(2), K::kKnob, kSkarnEqLargeKnobBitmap, 367, 272},
    {bandGain(3), K::kKnob, kSkarnEqLargeKnobBitmap, 500, 272},
    {bandGain(4), K::kKnob, kSkarnEqLargeKnobBitmap, 633, 272},
    {bandFrequency(0), K::kKnob, kSkarnEqLargeKnobBitmap, 101, 381},
    {bandFrequency(1), K::kKnob, kSkarnEqLargeKnobBitmap, 234, 381},
    {bandFrequency(2), K::kKnob, kSkarnEqLargeKnobBitmap, 367, 381},
    {bandFrequency(3), K::kKnob, kSkarnEqLargeKnobBitmap, 500, 381},
    {bandFrequency(4), K::kKnob, kSkarnEqLargeKnobBitmap, 633, 381},
    {E::kInputLevel, K::kKnob, kSkarnEqLargeKnobBitmap, 130, 49},
    {E::kOutputLevel, K::kKnob, kSkarnEqLargeKnobBitmap, 604, 49},
    {E::kLeftMeterIndex, K::kMovieMeter, kSkarnEqMeterBitmap, 246, 78},
    {E::kRightMeterIndex, K::kMovieMeter, kSkarnEqMeterBitmap, 455, 78},
};

const SkarnEqEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                     sizeof(kControls) / sizeof(kControls[0])};

}  // namespace

CSkarnEqualizerType1Editor::CSkarnEqualizerType1Editor(CSkarnEqualizerType1Effect* effect)
    : CSkarnEqualizerEditor(effect, kLayout) {}
