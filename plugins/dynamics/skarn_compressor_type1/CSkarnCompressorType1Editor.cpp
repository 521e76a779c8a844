/*
 * Describes the Type 1 panel as constant tables and hands them to the shared Skarn editor base,
 * which gets everything particular to this panel through one layout. Control rows refer to bitmaps
 * by identifier and to parameters by the effect's own indices, so the tables and the effect's enum
 * have to change together.
 */
#include "CSkarnCompressorType1Editor.h"

#include "CSkarnCompressorType1Effect.h"

namespace {

using E = CSkarnCompressorType1Effect;

// Each bitmap named by a control row below needs its entry here; the background, previous and next
// bitmaps are listed although no control row names them.
const SkarnBitmap kBitmaps[] = {
    {kSkarnBackgroundBitmap, 660, 289, 1},
    {kSkarnKnobBitmap, 67, 67, 65},
    {kSkarnTimeConstantBitmap, 70, 70, 6},
    {kSkarnPowerBitmap, 36, 36, 2},
    {kSkarnSecondButtonBitmap, 40, 24, 2},
    {kSkarnMeterModeBitmap, 94, 27, 3},
    {kSkarnPreviousBitmap, 19, 18, 2},
    {kSkarnNextBitmap, 19, 18, 2},
    {kSkarnNeedleBitmap, 99, 61, 100},
    {kSkarnGlowBitmap, 37, 62, 11},
};

// Creation order.
const SkarnControlRow kControls[] = {
    {E::kBypass, SkarnControlKind::kOnOffButton, kSkarnPowerBitmap, 554, 127},
    {E::kInput, SkarnControlKind::kKnob, kSkarnKnobBitmap, 206, 126},
    {E::kThreshold, SkarnControlKind::kKnob, kSkarnKnobBitmap, 324, 126},
    {E::kTimeConstant, SkarnControlKind::kKnob, kSkarnTimeConstantBitmap, 433, 129},
    {E::kMakeup, SkarnControlKind::kKnob, kSkarnKnobBitmap, 544, 183},
    {E::kAttackMode, SkarnControlKind::kOnOffButton, kSkarnSecondButtonBitmap, 435, 202},
    {E::kMetersMode, SkarnControlKind::kHorizontalSwitch, kSkarnMeterModeBitmap, 59, 232},
    {E::kNumParams + E::kNeedleOffset, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 57, 122},  // needle
    {E::kNumParams + E::kFirstGlowOffset, SkarnControlKind::kMovie, kSkarnGlowBitmap, 533, 54},  // tube glow
    {E::kNumParams + E::kSecondGlowOffset, SkarnControlKind::kMovie, kSkarnGlowBitmap, 585, 54},  // tube glow
};

// Both counts come from the arrays themselves, so a new row needs no other edit. The layout holds
// pointers into these tables, which stay valid because they have static storage.
const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnPresetLayout};

}  // namespace

CSkarnCompressorType1Editor::CSkarnCompressorType1Editor(CSkarnCompressorType1Effect* effect) : CSkarnDynamicsEditor(effect, kLayout) {}
