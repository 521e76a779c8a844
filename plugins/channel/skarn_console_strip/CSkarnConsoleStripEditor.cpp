/*
 * Describes the strip's panel as a constant table of controls, which the base class receives
 * through kLayout, and supplies the text of the status line. A row ties a parameter or meter index
 * to a control kind, a bitmap, a rectangle and a frame count. The same indices select the name and
 * the value text in statusText, so the table, the name list and the effect's parameter numbering
 * have to change together.
 */
#include "CSkarnConsoleStripEditor.h"

#include <cstdio>

#include "CSkarnConsoleStripEffect.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnConsoleStripEffect;

// Bitmap resource numbers. Several controls share one: the four insert buttons use the same
// picture, and so do the two level meters.
enum : long {
  kLargeKnob = 10002,
  kSmallKnob = 10003,
  kHighPassSwitch = 10101,
  kLowPassSwitch = 10102,
  kBypassButton = 10200,
  kLimitButton = 10201,
  kInsertButton = 10202,
  kPostEqButton = 10203,
  kPhaseButton = 10204,
  kMeterModeButton = 10205,
  kLevelFilm = 30000,
  kGateFilm = 30001,
  kReductionFilm = 30002,
};

// Takes a position and a size and stores edges: x 87, y 231 and 34 by 34 pixels become the
// rectangle 87, 231, 121, 265.
SkarnChannelControlRow at(VstInt32 tag, K kind, long bitmap, CCoord x, CCoord y, CCoord w, CCoord h,
                                    long frames) {
  return {tag, kind, bitmap, CRect(x, y, x + w, y + h), frames};
}

// All small knobs share this size, bitmap and frame count, so a new knob film is entered here
// once.
SkarnChannelControlRow smallKnob(VstInt32 tag, CCoord x, CCoord y) {
  return at(tag, K::kKnob, kSmallKnob, x, y, 34, 34, 65);
}

// Creation order.
const SkarnChannelControlRow kControls[] = {
    at(E::kBypass, K::kOnOffButton, kBypassButton, 604, 169, 60, 15, 2),
    at(E::kLimit, K::kOnOffButton, kLimitButton, 604, 146, 60, 15, 2),
    at(E::kPhase, K::kOnOffButton, kPhaseButton, 163, 163, 33, 13, 2),
    at(E::kCompPostEq, K::kOnOffButton, kPostEqButton, 377, 207, 30, 25, 2),
    at(E::kCompInsert, K::kOnOffButton, kInsertButton, 266, 293, 20, 25, 2),
    at(E::kTubeInsert, K::kOnOffButton, kInsertButton, 50, 293, 20, 25, 2),
    at(E::kGateInsert, K::kOnOffButton, kInsertButton, 158, 293, 20, 25, 2),
    at(E::kEqInsert, K::kOnOffButton, kInsertButton, 589, 207, 20, 25, 2),
    at(E::kHpf, K::kVerticalSwitch, kHighPassSwitch, 80, 68, 33, 98, 6),
    at(E::kLpf, K::kVerticalSwitch, kLowPassSwitch, 687, 68, 33, 98, 6),
    at(E::kInputLevel, K::kKnob, kLargeKnob, 140, 57, 67, 67, 65),
    at(E::kOutputLevel, K::kKnob, kLargeKnob, 594, 57, 67, 67, 65),
    smallKnob(E::kTubeAmount, 87, 231),
    smallKnob(E::kTubeColor, 87, 294),
    smallKnob(E::kTubeTriode, 87, 357),
    smallKnob(E::kGateThreshold, 195, 231),
    smallKnob(E::kGateAttack, 195, 294),
    smallKnob(E::kGateRelease, 195, 357),
    smallKnob(E::kCompThreshold, 303, 231),
    smallKnob(E::kCompAttack, 303, 294),
    smallKnob(E::kCompRelease, 303, 357),
    smallKnob(E::kCompRatio, 375, 262),
    smallKnob(E::kCompMakeUp, 375, 330),
    smallKnob(E::kEqBand1Q, 461, 231),
    smallKnob(E::kEqBand1Freq, 461, 294),
    smallKnob(E::kEqBand1Gain, 461, 357),
    smallKnob(E::kEqBand2Q, 541, 231),
    smallKnob(E::kEqBand2Freq, 541, 294),
    smallKnob(E::kEqBand2Gain, 541, 357),
    smallKnob(E::kEqBand3Q, 621, 231),
    smallKnob(E::kEqBand3Freq, 621, 294),
    smallKnob(E::kEqBand3Gain, 621, 357),
    smallKnob(E::kEqBand4Q, 701, 231),
    smallKnob(E::kEqBand4Freq, 701, 294),
    smallKnob(E::kEqBand4Gain, 701, 357),
    at(E::kMeterMode, K::kOnOffButton, kMeterModeButton, 382, 164, 36, 17, 2),
    at(E::kInputMeter, K::kMovie, kLevelFilm, 256, 74, 99, 61, 100),
    at(E::kOutputMeter, K::kMovie, kLevelFilm, 445, 74, 99, 61, 100),
    at(E::kGateMeter, K::kMovie, kGateFilm, 163, 231, 10, 33, 6),
    at(E::kReductionMeter, K::kMovie, kReductionFilm, 271, 231, 10, 33, 6),
};

// The count comes from the array itself, so an added row is included without another edit. The
// table is static, so the pointer stays valid for as long as any editor uses it.
const SkarnChannelLayout kLayout = {kControls, sizeof(kControls) / sizeof(kControls[0])};

// The status line names each parameter with its short name.
const char* const kStatusNames[E::kNumParams] = {
    nullptr,          "Bypass",         "Input Level",    "Output Level",   "HPF",
    "LPF",            "Phase",          "Limit",          "Tube Amount",    "Tube Color",
    "Tube Triode",    "Tube 12AX7",     "Gate Threshold", "Gate Attack",    "Gate Release",
    "Gate",           "Comp Threshold", "Comp Attack",    "Comp Release",   "Comp Ratio",
    "Comp MakeUp",    "Comp",           "Comp",           "EQ Band 1 Q",    "EQ Band 1 Freq",
    "EQ Band 1 Gain", "EQ Band 2 Q",    "EQ Band 2 Freq", "EQ Band 2 Gain", "EQ Band 3 Q",
    "EQ Band 3 Freq", "EQ Band 3 Gain", "EQ Band 4 Q",    "EQ Band 4 Freq", "EQ Band 4 Gain",
    "Equalizer",      "Meter Mode"};

}  // namespace

CSkarnConsoleStripEditor::CSkarnConsoleStripEditor(CSkarnConsoleStripEffect* effect)
    : CSkarnChannelEditor(effect, kLayout) {}

// Index 0 is turned away because its name is a null pointer, and the meter tags because they have
// neither a name nor a value text; both get an empty line.
void CSkarnConsoleStripEditor::statusText(VstInt32 index, float v, char* text) {
  if (index < 1 || index >= E::kNumParams) {
    text[0] = 0;
    return;
  }
  // valueText may write up to 32 bytes, terminator included, so this buffer must not be smaller.
  char value[32];
  E::valueText(index, v, value);
  std::snprintf(text, kStatusTextSize, "%s : %s", kStatusNames[index], value);
}
