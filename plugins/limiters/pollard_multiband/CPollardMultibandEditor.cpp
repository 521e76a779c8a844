/*
 * Describes the multiband skin in tables and words the status text of its knobs. Control rows tie
 * a bitmap id and a position to a parameter or meter index of the effect, and the layout bundles
 * them with the bitmap list for CPollardEditor. statusText picks a label, a unit and a formula by
 * parameter index. Its formulas and step texts stand apart from the effect's parameter table, so a
 * change of range there has to be carried over by hand.
 */
#include "CPollardMultibandEditor.h"

#include "CPollardMultibandEffect.h"
#include "PollardStatusText.h"

namespace {

using K = PollardControlKind;
using E = CPollardMultibandEffect;

// Holds a row for each bitmap id that kControls uses, including the second id of the two peak
// meter rows; several controls may share one bitmap, as the three gain knobs do.
const PollardBitmap kBitmaps[] = {
    {kPollardBackgroundBitmap, 710, 600, 1},
    {kPollardAboutBitmap, 600, 400, 1},
    {10010, 64, 64, 101},
    {10012, 48, 48, 81},
    {10013, 48, 48, 5},
    {10014, 48, 48, 81},
    {10015, 48, 48, 81},
    {10020, 30, 18, 2},
    {10021, 30, 18, 2},
    {10022, 30, 18, 2},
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
    {30000, 60, 40, 101},
};

// Creation order.
const PollardControlRow kControls[] = {
    {K::kKnob, E::kInputThres, 10010, 53, 82},
    {K::kKnob, E::kOutCeiling, 10010, 429, 82},
    {K::kKnob, E::kRecovery, 10013, 186, 317},
    {K::kKnob, E::kMode, 10013, 331, 317},
    {K::kKnob, E::kLowXOver, 10015, 72, 354},
    {K::kKnob, E::kHighXOver, 10014, 423, 354},
    {K::kSwitch, E::kLowHiQ, 10020, 50, 443},
    {K::kSwitch, E::kHighHiQ, 10020, 480, 443},
    {K::kKnob, E::kLowGain, 10012, 103, 480},
    {K::kKnob, E::kMidGain, 10012, 247, 459},
    {K::kKnob, E::kHighGain, 10012, 391, 480},
    {K::kSwitch, E::kPower, kPollardPowerBitmap, 263, 553},
    {K::kSwitch, E::kSoloLow, 10021, 87, 278},
    {K::kSwitch, E::kSoloMid, 10021, 263, 304},
    {K::kSwitch, E::kSoloHigh, 10021, 438, 278},
    {K::kSwitch, E::kMeterMode, 10022, 506, 215},
    {K::kVuMeter, -1, 20002, 179, 55, 20001, E::kMeterPeakLeft},
    {K::kVuMeter, -1, 20004, 375, 55, 20003, E::kMeterPeakRight},
    {K::kMovie, E::kMeterOverLeft, 20005, 176, 44},
    {K::kMovie, E::kMeterOverRight, 20006, 376, 44},
    {K::kMovie, E::kMeterLow, 30000, 98, 219},
    {K::kMovie, E::kMeterMid, 30000, 243, 219},
    {K::kMovie, E::kMeterHigh, 30000, 388, 219},
    {K::kMovie, E::kMeterReduction, 20000, 240, 80},
    {K::kAbout, 31, kPollardAboutBitmap, 257, 186, 0, -1, 328, 217},
};

// The about overlay is not checked here: idle checks it before calling, so
// the effect's suspend moves the meters even while it is shown.
const PollardEditorLayout kLayout = {kBitmaps,
                                     sizeof(kBitmaps) / sizeof(kBitmaps[0]),
                                     kControls,
                                     sizeof(kControls) / sizeof(kControls[0]),
                                     {CRect(143, 2, 181, 19), CRect(205, 2, 375, 17), CPoint(184, 1), CPoint(378, 1),
                                      CRect(398, 2, 437, 19), CRect(451, 1, 698, 19)},
                                     false};

// In step order, one text for each of the parameter's five steps.
const char* const kRecoveryTexts[5] = {"Ultra-Fast", "Fast", "Medium", "Slow", "Ultra-Slow"};
// Must keep five entries in step order, matching the 1 to 5 range of the Mode parameter.
const char* const kModeTexts[5] = {"Minimum", "Gentle", "Medium", "Hard", "Pumping"};

}  // namespace

CPollardMultibandEditor::CPollardMultibandEditor(CPollardMultibandEffect* effect) : CPollardEditor(effect, kLayout) {}

void CPollardMultibandEditor::statusText(VstInt32 index, float x, char* text) {
  switch (index) {
    // Maps 0 to 1 onto -20 to 20 dB, so 0.25 reads -10 dB and 0.5 reads 0 dB.
    case E::kInputThres: pollardStatusSigned("Input Thres", 40.f * x - 20.f, 0.001f, " dB", text); break;
    case E::kOutCeiling: pollardStatusSigned("Out Ceiling", 40.f * x - 20.f, 0.001f, " dB", text); break;
    case E::kRecovery: pollardStatusStep("Recovery", x, kRecoveryTexts, text); break;
    case E::kMode: pollardStatusStep("Mode", x, kModeTexts, text); break;
    // Follows the logarithmic 60 to 800 Hz range of the parameter, as 800 / 60 is 13.333: 0 gives
    // 60 Hz, 0.5 about 219 Hz and 1 gives 800 Hz.
    case E::kLowXOver: pollardStatusNumber("Low-X-Over", 60.f * pollardPower(13.333333f, x), " Hz", text); break;
    case E::kHighXOver: pollardStatusNumber("High-X-Over", 1.2f * pollardPower(6.f, x), " KHz", text); break;
    // The band gains span -12 to 12 dB: 0.75 gives 24 * 0.75 - 12 = 6 dB.
    case E::kLowGain: pollardStatusSigned("Low Gain", 24.f * x - 12.f, 0.f, " dB", text); break;
    case E::kMidGain: pollardStatusSigned("Mid Gain", 24.f * x - 12.f, 0.f, " dB", text); break;
    case E::kHighGain: pollardStatusSigned("High Gain", 24.f * x - 12.f, 0.f, " dB", text); break;
    // Switches have no case here, so Power, the solos, the HiQ switches and Meter Mode leave an
    // empty text.
    default: text[0] = 0; break;
  }
}
