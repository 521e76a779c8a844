/*
 * Describes the Pollard Warmth window in constant tables and turns control positions into status
 * text. The bitmap and control tables are gathered into one layout, which the constructor hands to
 * CPollardEditor along with the effect. Control rows name their target by the effect's parameter
 * or meter index, so renumbering those enums has to keep both sides in step. The ranges in
 * statusText are written out by hand and must agree with the effect's parameter table.
 */
#include "CPollardWarmthEditor.h"

#include "CPollardWarmthEffect.h"
#include "PollardStatusText.h"

namespace {

using K = PollardControlKind;
using E = CPollardWarmthEffect;

// Control rows refer to these bitmaps by the id in the first column, so an id changed here must
// change there too. The last number has to suit the control: 10011 has 5 for the five steps of
// Mode, and the switch bitmaps have 2.
const PollardBitmap kBitmaps[] = {
    {kPollardBackgroundBitmap, 710, 540, 1},
    {kPollardAboutBitmap, 600, 400, 1},
    {10010, 64, 64, 101},
    {10011, 48, 48, 5},
    {10012, 48, 48, 81},
    {10013, 48, 48, 81},
    {10014, 48, 48, 81},
    {10015, 48, 48, 81},
    {10020, 30, 18, 2},
    {10021, 30, 18, 2},
    {kPollardPowerBitmap, 36, 22, 2},
    {kPollardPreviousBitmap, 19, 18, 2},
    {kPollardNextBitmap, 19, 18, 2},
    {20000, 120, 36, 101},
    {20001, 10, 150, 1},
    {20002, 10, 150, 1},
    {20003, 10, 150, 1},
    {20004, 10, 150, 1},
    {20005, 16, 8, 6},
    {20006, 16, 8, 6},
};

// Creation order.
const PollardControlRow kControls[] = {
    {K::kKnob, E::kInputThres, 10010, 53, 82},
    {K::kKnob, E::kOutCeiling, 10010, 429, 82},
    {K::kKnob, E::kMode, 10011, 257, 239},
    {K::kKnob, E::kRecovery, 10013, 247, 411},
    {K::kKnob, E::kLowFreq, 10015, 72, 301},
    {K::kKnob, E::kHighFreq, 10014, 423, 301},
    {K::kKnob, E::kLowGain, 10012, 103, 427},
    {K::kKnob, E::kHighGain, 10012, 391, 427},
    {K::kSwitch, E::kLowHiQ, 10020, 50, 390},
    {K::kSwitch, E::kHighHiQ, 10020, 480, 390},
    {K::kSwitch, E::kLowEQ, 10021, 37, 470},
    {K::kSwitch, E::kHighEQ, 10021, 493, 470},
    {K::kSwitch, E::kPower, kPollardPowerBitmap, 263, 500},
    {K::kVuMeter, -1, 20002, 179, 55, 20001, E::kMeterPeakLeft},
    {K::kVuMeter, -1, 20004, 375, 55, 20003, E::kMeterPeakRight},
    {K::kMovie, E::kMeterOverLeft, 20005, 176, 44},
    {K::kMovie, E::kMeterOverRight, 20006, 376, 44},
    {K::kMovie, E::kMeterReduction, 20000, 240, 79},
    {K::kAbout, 25, kPollardAboutBitmap, 257, 186, 0, -1, 328, 217},
};

// Both counts are computed from the arrays, so a row added to either table needs no second edit.
const PollardEditorLayout kLayout = {kBitmaps,
                                     sizeof(kBitmaps) / sizeof(kBitmaps[0]),
                                     kControls,
                                     sizeof(kControls) / sizeof(kControls[0]),
                                     {CRect(143, 2, 181, 19), CRect(205, 2, 375, 17), CPoint(184, 1), CPoint(378, 1),
                                      CRect(398, 2, 437, 19), CRect(451, 1, 698, 19)},
                                     true};

// Ordered as the Mode steps 1 to 5 of the parameter table.
const char* const kModeTexts[5] = {"Minimum", "Gentle", "Medium", "Hard", "Pumping"};

}  // namespace

CPollardWarmthEditor::CPollardWarmthEditor(CPollardWarmthEffect* effect) : CPollardEditor(effect, kLayout) {}

// Works from the x it is given, a position from 0 to 1, and does not ask the effect. For the
// linear decibel rows x = 0.5 gives 40 * 0.5 - 20 = 0 dB.
void CPollardWarmthEditor::statusText(VstInt32 index, float x, char* text) {
  switch (index) {
    case E::kInputThres: pollardStatusSigned("Input Thres", 40.f * x - 20.f, 0.001f, " dB", text); break;
    case E::kOutCeiling: pollardStatusSigned("Out Ceiling", 40.f * x - 20.f, 0.001f, " dB", text); break;
    case E::kMode: pollardStatusStep("Mode", x, kModeTexts, text); break;
    case E::kRecovery: pollardStatusNumber("Recovery", 10.f * pollardPower(99.9f, x), " ms", text); break;
    // A logarithmic taper: the base is the ratio of the range's ends, 800 / 60 = 13.33. So x = 0
    // reads 60 Hz, x = 0.5 about 219 Hz and x = 1 reads 800 Hz.
    case E::kLowFreq: pollardStatusNumber("Low Freq", 60.f * pollardPower(13.333333f, x), " Hz", text); break;
    case E::kHighFreq: pollardStatusNumber("High Freq", 1.2f * pollardPower(13.333333f, x), " KHz", text); break;
    case E::kLowGain: pollardStatusSigned("Low Gain", 24.f * x - 12.f, 0.f, " dB", text); break;
    case E::kHighGain: pollardStatusSigned("High Gain", 24.f * x - 12.f, 0.f, " dB", text); break;
    // The on/off switches have no text of their own and leave an empty string.
    default: text[0] = 0; break;
  }
}
