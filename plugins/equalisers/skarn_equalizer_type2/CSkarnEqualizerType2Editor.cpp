/*
 * Describes the Type 2 panel as two constant tables and hands them to the shared editor base
 * through one layout record. A control row ties a parameter index to a control kind, a bitmap and
 * a position. The tone's controls get their index from tone(), which adds the effect's first tone
 * parameter, so kLowBoost, setting 0, becomes parameter 2. The meter row uses an index past the
 * last parameter, which the effect answers in getParameter.
 */
#include "CSkarnEqualizerType2Editor.h"

#include "CSkarnEqualizerType2Effect.h"

namespace {

using E = CSkarnEqualizerType2Effect;
using T = CQuellCTone;

// The parameter of one of the tone's settings.
constexpr VstInt32 tone(T::Setting s) { return E::kFirstToneParameter + s; }

using K = SkarnEqControlKind;

// Holds a row for each bitmap the control rows name. The background, previous and next bitmaps
// appear in no control row.
const SkarnEqBitmap kBitmaps[] = {
    {kSkarnEqBackgroundBitmap, 800, 496, 1}, {kSkarnEqLargeKnobBitmap, 67, 67, 65},
    {kSkarnEqSmallKnobBitmap, 34, 34, 65},   {kSkarnEqBypassBitmap, 60, 15, 2},
    {kSkarnEqLimiterBitmap, 60, 15, 2},      {kSkarnEqBandSwitchBitmap, 33, 13, 2},
    {kSkarnEqPreviousBitmap, 19, 18, 2},     {kSkarnEqNextBitmap, 19, 18, 2},
    {kSkarnEqMeterBitmap, 99, 61, 100},
};

// Creation order.
const SkarnEqControlRow kControls[] = {
    {E::kBypass, K::kOnOffButton, kSkarnEqBypassBitmap, 631, 80},
    {E::kLimiter, K::kOnOffButton, kSkarnEqLimiterBitmap, 631, 56},
    {tone(T::kLowBoost), K::kKnob, kSkarnEqLargeKnobBitmap, 113, 134},
    {tone(T::kLowAtten), K::kKnob, kSkarnEqLargeKnobBitmap, 231, 154},
    {tone(T::kLowFrequency), K::kKnob, kSkarnEqSmallKnobBitmap, 247, 60},
    {tone(T::kHighBoost), K::kKnob, kSkarnEqLargeKnobBitmap, 502, 154},
    {tone(T::kHighAtten), K::kKnob, kSkarnEqLargeKnobBitmap, 621, 134},
    {tone(T::kHighFrequency), K::kKnob, kSkarnEqSmallKnobBitmap, 518, 60},
    {tone(T::kLowMidBandwidth), K::kKnob, kSkarnEqLargeKnobBitmap, 97, 296},
    {tone(T::kLowMidGain), K::kKnob, kSkarnEqLargeKnobBitmap, 211, 296},
    {tone(T::kLowMidFrequency), K::kKnob, kSkarnEqLargeKnobBitmap, 153, 400},
    {tone(T::kMidBandwidth), K::kKnob, kSkarnEqLargeKnobBitmap, 307, 400},
    {tone(T::kMidGain), K::kKnob, kSkarnEqLargeKnobBitmap, 422, 400},
    {tone(T::kMidFrequency), K::kKnob, kSkarnEqLargeKnobBitmap, 366, 296},
    {tone(T::kHighMidBandwidth), K::kKnob, kSkarnEqLargeKnobBitmap, 522, 296},
    {tone(T::kHighMidGain), K::kKnob, kSkarnEqLargeKnobBitmap, 636, 296},
    {tone(T::kHighMidFrequency), K::kKnob, kSkarnEqLargeKnobBitmap, 578, 400},
    {tone(T::kLowSwitch), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 253, 112},
    {tone(T::kHighSwitch), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 524, 112},
    {tone(T::kLowMidSwitch), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 175, 277},
    {tone(T::kMidSwitch), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 388, 383},
    {tone(T::kHighMidSwitch), K::kOnOffButton, kSkarnEqBandSwitchBitmap, 600, 277},
    {E::kOutputLevel, K::kKnob, kSkarnEqSmallKnobBitmap, 382, 193},
    {E::kMeterIndex, K::kMovieMeter, kSkarnEqMeterBitmap, 350, 77},
};

// The counts come from the array sizes, so a row added to either table is counted without further
// edits. This works only while both are true arrays and not pointers.
const SkarnEqEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                     sizeof(kControls) / sizeof(kControls[0])};

}  // namespace

// kLayout and both tables have static storage, so they outlive any editor built from them.
CSkarnEqualizerType2Editor::CSkarnEqualizerType2Editor(CSkarnEqualizerType2Effect* effect)
    : CSkarnEqualizerEditor(effect, kLayout) {}
