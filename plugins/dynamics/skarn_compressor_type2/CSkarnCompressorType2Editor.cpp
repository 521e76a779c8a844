/*
 * Supplies the Type 2 panel to the shared Skarn editor base as constant tables of bitmaps and
 * controls, joined in one layout. Parameter controls carry the effect's parameter indices, while
 * the needle and the two glows use indices from kNumParams upwards, which keeps them apart from
 * real parameters.
 */
#include "CSkarnCompressorType2Editor.h"

#include "CSkarnCompressorType2Effect.h"

namespace {

using E = CSkarnCompressorType2Effect;

// Control rows look bitmaps up by identifier, so a bitmap used below must be listed here; one
// entry can serve several controls, as the knob does for five.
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
    {E::kBypass, SkarnControlKind::kOnOffButton, kSkarnPowerBitmap, 554, 127},
    {E::kMode, SkarnControlKind::kOnOffButton, kSkarnThirdButtonBitmap, 310, 244},
    {E::kThreshold, SkarnControlKind::kKnob, kSkarnKnobBitmap, 230, 67},
    {E::kRatio, SkarnControlKind::kKnob, kSkarnKnobBitmap, 230, 183},
    {E::kAttack, SkarnControlKind::kKnob, kSkarnKnobBitmap, 389, 67},
    {E::kRelease, SkarnControlKind::kKnob, kSkarnKnobBitmap, 389, 183},
    {E::kMakeup, SkarnControlKind::kKnob, kSkarnKnobBitmap, 544, 183},
    {E::kMetersMode, SkarnControlKind::kHorizontalSwitch, kSkarnMeterModeBitmap, 66, 232},
    {E::kNumParams + E::kNeedleOffset, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 64, 122},  // needle
    {E::kNumParams + E::kFirstGlowOffset, SkarnControlKind::kMovie, kSkarnGlowBitmap, 533, 54},  // tube glow
    {E::kNumParams + E::kSecondGlowOffset, SkarnControlKind::kMovie, kSkarnGlowBitmap, 585, 54},  // tube glow
};

// Element counts are computed from the arrays and follow added or removed rows. The tables have
// internal linkage, so another editor can reuse the same names without a clash.
const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnPresetLayout};

}  // namespace

CSkarnCompressorType2Editor::CSkarnCompressorType2Editor(CSkarnCompressorType2Effect* effect) : CSkarnDynamicsEditor(effect, kLayout) {}
