/*
 * Holds the expander gate's window as constant tables for the shared dynamics editor, which
 * receives them through the constructor. Control rows refer to bitmaps by identifier and to
 * parameters by number, so both must stay in step with the effect's enum and the bitmap table. The
 * needle and the gate LED are displays rather than parameters, and their tags start from
 * kNumParams.
 */
#include "CSkarnExpanderGateEditor.h"

#include "CSkarnExpanderGateEffect.h"

namespace {

using E = CSkarnExpanderGateEffect;

// The meter mode row ends in 2, in line with its on/off button and the parameter's range of 0 to
// 1.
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
    {E::kBypass, SkarnControlKind::kOnOffButton, kSkarnPowerBitmap, 520, 221},
    {E::kListen, SkarnControlKind::kOnOffButton, kSkarnSecondButtonBitmap, 519, 53},
    {E::kAttack, SkarnControlKind::kKnob, kSkarnKnobBitmap, 235, 56},
    {E::kHold, SkarnControlKind::kKnob, kSkarnKnobBitmap, 374, 56},
    {E::kDecay, SkarnControlKind::kKnob, kSkarnKnobBitmap, 236, 170},
    {E::kRange, SkarnControlKind::kKnob, kSkarnKnobBitmap, 374, 170},
    {E::kThreshold, SkarnControlKind::kKnob, kSkarnKnobBitmap, 510, 111},
    {E::kHighPass, SkarnControlKind::kKnob, kSkarnKnobBitmap, 646, 56},
    {E::kLowPass, SkarnControlKind::kKnob, kSkarnKnobBitmap, 646, 170},
    {E::kMeterMode, SkarnControlKind::kOnOffButton, kSkarnMeterModeBitmap, 97, 221},
    {E::kNumParams + E::kNeedleOffset, SkarnControlKind::kMovie, kSkarnNeedleBitmap, 79, 111},  // needle
    {E::kNumParams + E::kFirstGlowOffset, SkarnControlKind::kMovie, kSkarnGlowBitmap, 464, 128},  // gate LED
};

// Points at the tables above, which have static storage and so outlast any editor. It uses the
// wide preset layout.
const SkarnEditorLayout kLayout = {kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kControls,
                                   sizeof(kControls) / sizeof(kControls[0]), &kSkarnWidePresetLayout};

}  // namespace

// kLayout is shared by all instances of this editor and is const, so nothing about a single window
// may be kept in it.
CSkarnExpanderGateEditor::CSkarnExpanderGateEditor(CSkarnExpanderGateEffect* effect) : CSkarnDynamicsEditor(effect, kLayout) {}
