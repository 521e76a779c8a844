/*
 * Describes the gate's editor as constant tables of buttons, bar sliders and value boxes, each row
 * tied to a parameter index of the effect. The constructor passes them to the shared base editor
 * as one layout, and no drawing or event code is needed here.
 */
#include "CMerrowGate2Editor.h"

#include "CMerrowGate2Effect.h"
#include "ValueFormatters.h"

namespace {

using E = CMerrowGate2Effect;

const CColor kBoxText = {0, 0, 0, 255};

// Creation order.
const MerrowButtonRow kButtons[] = {
    {E::kBypass, kMerrowBypassBitmap, CRect(489, 360, 567, 382)},
    {E::kFilterBypass, 10002, CRect(297, 91, 351, 122)},
    {E::kListen, 10003, CRect(361, 91, 415, 122)},
    {E::kRmsPeak, 10004, CRect(321, 201, 375, 232)},
};

// The bars stand in columns 120 pixels apart, at 155, 275 and 395; only the bottom row, with
// attack, hold and release, uses the third.
const MerrowSliderRow kSliders[] = {
    {E::kLowCut, CRect(155, 85, 160, 129), 0.f, 1},      {E::kHighCut, CRect(275, 85, 280, 129), 1.f, 1},
    {E::kThreshold, CRect(155, 195, 160, 239), 1.f, 3},  {E::kRange, CRect(275, 195, 280, 239), 0.f, 4},
    {E::kAttackTime, CRect(155, 262, 160, 306), 0.f, 5}, {E::kHoldTime, CRect(275, 262, 280, 306), 0.f, 5},
    {E::kReleaseTime, CRect(395, 262, 400, 306), 0.f, 5},
};

// Every slider has its box here, in the same order and on the same 120-pixel columns, so a moved
// control needs both rows changed.
const MerrowBoxRow kBoxes[] = {
    {E::kLowCut, CRect(59, 100, 153, 128), merrowFrequencyText, 600, kBoxText},
    {E::kHighCut, CRect(179, 100, 273, 128), merrowFrequencyText, 600, kBoxText},
    {E::kThreshold, CRect(59, 210, 153, 238), formatDecibels60, 600, kBoxText},
    {E::kRange, CRect(179, 210, 273, 238), formatPercent, 300, kBoxText},
    {E::kAttackTime, CRect(59, 277, 153, 305), merrowAttackText, 600, kBoxText},
    {E::kHoldTime, CRect(179, 277, 273, 305), merrowHoldText, 600, kBoxText},
    {E::kReleaseTime, CRect(299, 277, 393, 305), merrowGateReleaseText, 600, kBoxText},
};

// Holds pointers to the tables above, which must therefore stay static; the counts follow the
// array sizes.
const MerrowEditorLayout kLayout = {kButtons, sizeof(kButtons) / sizeof(kButtons[0]),
                                    kSliders, sizeof(kSliders) / sizeof(kSliders[0]),
                                    kBoxes,   sizeof(kBoxes) / sizeof(kBoxes[0]),
                                    CRect(422, 196, 434, 299)};

}  // namespace

CMerrowGate2Editor::CMerrowGate2Editor(CMerrowGate2Effect* effect) : CMerrowDynamicsEditor(effect, kLayout) {}
