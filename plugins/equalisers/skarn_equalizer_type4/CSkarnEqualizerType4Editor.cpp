/*
 * Describes the whole editor as constant tables and passes them to the shared base class, adding
 * no behaviour of its own. Each control row ties a parameter or meter index to a control kind, a
 * bitmap and a position. kLayout gathers the tables, and the constructor hands it on together with
 * the effect.
 */
#include "CSkarnEqualizerType4Editor.h"

#include "CSkarnEqualizerType4Effect.h"

namespace {

using K = SkarnEqControlKind;
using E = CSkarnEqualizerType4Effect;

const long kInputMeterBitmap = 30001;

// Every bitmap id used in kControls also has its row here, so a control with new artwork needs an
// entry in both tables.
const SkarnEqBitmap kBitmaps[] = {
    {kSkarnEqBackgroundBitmap, 660, 198, 1}, {kSkarnEqLargeKnobBitmap, 67, 67, 65},
    {kSkarnEqBypassBitmap, 60, 15, 2},       {kSkarnEqLimiterBitmap, 61, 15, 2},
    {kSkarnEqPreviousBitmap, 19, 18, 2},     {kSkarnEqNextBitmap, 19, 18, 2},
    {kSkarnEqLedUnlitBitmap, 5, 46, 1},      {kSkarnEqLedLitBitmap, 5, 46, 1},
    {kInputMeterBitmap, 37, 62, 11},
};

// Creation order.
const SkarnEqControlRow kControls[] = {
    {E::kBypass, K::kOnOffButton, kSkarnEqBypassBitmap, 554, 127},
    {E::kBass, K::kKnob, kSkarnEqLargeKnobBitmap, 74, 90},
    {E::kMasterLevel, K::kKnob, kSkarnEqLargeKnobBitmap, 233, 90},
    {E::kTreble, K::kKnob, kSkarnEqLargeKnobBitmap, 395, 90},
    {E::kLimiter, K::kOnOffButton, kSkarnEqLimiterBitmap, 243, 48},
    {E::kOutputLeftMeterIndex, K::kLedMeter, kSkarnEqLedUnlitBitmap, 202, 96, kSkarnEqLedLitBitmap},
    {E::kOutputRightMeterIndex, K::kLedMeter, kSkarnEqLedUnlitBitmap, 328, 96, kSkarnEqLedLitBitmap},
    {E::kInputLeftMeterIndex, K::kMovieMeter, kInputMeterBitmap, 533, 54},
    {E::kInputRightMeterIndex, K::kMovieMeter, kInputMeterBitmap, 585, 54},
};

// The rectangles go by position: save menu, program name, previous, next, about menu, status.
const SkarnEqHeader kHeader = {CRect(183, 6, 222, 23), CRect(245, 7, 415, 21), CRect(224, 6, 243, 24),
                               CRect(418, 6, 437, 24), CRect(438, 6, 477, 22), CRect(485, 5, 668, 26)};

// The counts follow the tables through sizeof, so adding a row needs no other edit.
const SkarnEqEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                     sizeof(kControls) / sizeof(kControls[0]), &kHeader};

}  // namespace

CSkarnEqualizerType4Editor::CSkarnEqualizerType4Editor(CSkarnEqualizerType4Effect* effect)
    : CSkarnEqualizerEditor(effect, kLayout) {}
