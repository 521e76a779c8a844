/*
 * Describes the compressor's editor as constant tables of buttons, bar sliders and value boxes,
 * each row tied to a parameter index of the effect. One layout gathers the tables, and the
 * constructor passes it to the shared base editor, so a change to the look is a change to a table
 * row.
 */
#include "CMerrowCompressor2Editor.h"

#include "CMerrowCompressor2Effect.h"
#include "ValueFormatters.h"

namespace {

using E = CMerrowCompressor2Effect;

const CColor kBoxText = {0, 0, 0, 255};
const CColor kMakeUpText = {179, 196, 214, 255};

// Creation order.
const MerrowButtonRow kButtons[] = {
    {E::kBypass, kMerrowBypassBitmap, CRect(489, 360, 567, 382)},
    {E::kScBypass, 10002, CRect(297, 91, 351, 122)},
    {E::kScListen, 10003, CRect(361, 91, 415, 122)},
    {E::kRmsPeak, 10004, CRect(297, 198, 351, 229)},
    {E::kSoftKnee, 10005, CRect(297, 235, 351, 266)},
    {E::kBrickWall, 10006, CRect(297, 272, 351, 303)},
};

// Each slider has a box for the same parameter in kBoxes, ending two pixels to its left: Low Cut's
// box ends at 153 and its bar starts at 155. Move the two together.
const MerrowSliderRow kSliders[] = {
    {E::kLowCut, CRect(155, 85, 160, 129), 0.f, 1},      {E::kHighCut, CRect(275, 85, 280, 129), 1.f, 1},
    {E::kThreshold, CRect(155, 195, 160, 239), 1.f, 3},  {E::kRatio, CRect(275, 195, 280, 239), 0.f, 4},
    {E::kAttackTime, CRect(155, 262, 160, 306), 0.f, 5}, {E::kReleaseTime, CRect(275, 262, 280, 306), 0.f, 5},
};

// MakeUp is the one box without a slider row.
const MerrowBoxRow kBoxes[] = {
    {E::kLowCut, CRect(59, 100, 153, 128), merrowFrequencyText, 600, kBoxText},
    {E::kHighCut, CRect(179, 100, 273, 128), merrowFrequencyText, 600, kBoxText},
    {E::kThreshold, CRect(59, 210, 153, 238), formatDecibels60, 600, kBoxText},
    {E::kRatio, CRect(179, 210, 273, 238), merrowRatioText, 300, kBoxText},
    {E::kAttackTime, CRect(59, 277, 153, 305), merrowAttackText, 600, kBoxText},
    {E::kReleaseTime, CRect(179, 277, 273, 305), merrowCompressorReleaseText, 600, kBoxText},
    {E::kMakeUp, CRect(490, 79, 565, 98), merrowMakeUpText, 300, kMakeUpText},
};

// The layout points at the tables instead of copying them, which works because they live as long
// as the module. The counts come from the array sizes, so an added row is picked up by itself.
const MerrowEditorLayout kLayout = {kButtons, sizeof(kButtons) / sizeof(kButtons[0]),
                                    kSliders, sizeof(kSliders) / sizeof(kSliders[0]),
                                    kBoxes,   sizeof(kBoxes) / sizeof(kBoxes[0]),
                                    CRect(384, 202, 396, 305)};

}  // namespace

CMerrowCompressor2Editor::CMerrowCompressor2Editor(CMerrowCompressor2Effect* effect)
    : CMerrowDynamicsEditor(effect, kLayout) {}
