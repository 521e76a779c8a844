/*
 * Turns normalised parameter values into the text shown to the user. valueText picks a rule by
 * parameter: a dB or bandwidth formula, a two-way choice, or a table entry found by truncating the
 * scaled value to a step. The scales mirror those of the plain-value conversion in the effect, so
 * the two have to change together. Every writer assumes a buffer of at least kTextSize characters.
 */
#include "CaddowProgramEQTexts.h"

#include <cmath>
#include <cstdio>

#include "CCaddowProgramEQEffect.h"

namespace CaddowProgramEQTexts {

namespace {

using E = CCaddowProgramEQEffect;

// Indexed by parameter number, so the order must follow the Parameter enum; the null entries mark
// parameters that parameterName leaves to the base class.
const char* const kNames[E::kNumParams] = {
    nullptr,           nullptr,        "Low Boost",    "Low Atten",      "Low Freq",     "Low Eq Type",
    "Low Insert",      "High Boost",   "High Atten",   "High Freq",      "High Eq Type", "High Insert",
    "LoMid Gain",      "LoMid Bandwidth", "LoMid X10", "LoMid Freq",     "LoMid Insert", "HiMid Gain",
    "HiMid Bandwidth", "HiMid X10",    "HiMid Freq",   "HiMid Insert",   "HPF",          "LPF",
    "Phase",           "Input Level",  "Output Level", "Power Switch",   "Meter Mode",   nullptr};

// Thirteen texts lie on twelve intervals, so a value is scaled by 12, and the last text appears
// only at exactly 1.
constexpr int kSteps = 13;
const char* const kLowFreqTexts[kSteps] = {"20 Hz", "30 Hz", "40 Hz",  "50 Hz",  "60 Hz",  "70 Hz", "80 Hz",
                                           "90 Hz", "100 Hz", "120 Hz", "140 Hz", "160 Hz", "180 Hz"};
const char* const kHighFreqTexts[kSteps] = {"3 Khz", "3.6 Khz", "4.0 Khz", "4.6 Khz", "5 Khz",  "5.6 Khz", "6 Khz",
                                            "7 Khz", "8 Khz",   "10 Khz",  "12 Khz",  "14 Khz", "16 Khz"};
// The first row is the x1 range and the second the x10 range, each entry ten times the one above
// it, so one step works for both.
const char* const kLoMidTexts[2][kSteps] = {
    {"35 Hz", "40 Hz", "50 Hz", "75 Hz", "100 Hz", "150 Hz", "200 Hz", "250 Hz", "300 Hz", "350 Hz", "400 Hz",
     "450 Hz", "500 Hz"},
    {"350 Hz", "400 Hz", "500 Hz", "750 Hz", "1 Khz", "1.5 Khz", "2 Khz", "2.5 Khz", "3 Khz", "3.5 Khz", "4 Khz",
     "4.5 Khz", "5 Khz"}};
const char* const kHiMidTexts[2][kSteps] = {
    {"220 Hz", "260 Hz", "320 Hz", "360 Hz", "420 Hz", "460 Hz", "520 Hz", "560 Hz", "620 Hz", "720 Hz", "760 Hz",
     "820 Hz", "960 Hz"},
    {"2.2 Khz", "2.6 Khz", "3.2 Khz", "3.6 Khz", "4.2 Khz", "4.6 Khz", "5.2 Khz", "5.6 Khz", "6.2 Khz", "7.2 Khz",
     "7.6 Khz", "8.2 Khz", "9.6 Khz"}};
// "Input Level" and "Output Level" read in 2 dB steps; the gain itself is continuous.
const char* const kLevelTexts[kSteps] = {"-12.0 dB", "-10.0 dB", "-8.0 dB", "-6.0 dB", "-4.0 dB",
                                         "-2.0 dB",  "0.0 dB",   "+2.0 dB", "+4.0 dB", "+6.0 dB",
                                         "+8.0 dB",  "+10.0 dB", "+12.0 dB"};
// Six texts on five intervals: 0.4 scales to 2 and picks the third entry, 40 Hz for the high-pass.
constexpr int kFilterSteps = 6;
// The last high-pass step reads 20 Hz while the filter runs at 22 Hz.
const char* const kHighPassTexts[kFilterSteps] = {"80 Hz", "60 Hz", "40 Hz", "30 Hz", "20 Hz", "oo"};
const char* const kLowPassTexts[kFilterSteps] = {"18 Khz", "16 Khz", "14 Khz", "12 Khz", "10 Khz", "oo"};
const char* const kMeterModeTexts[3] = {"In", "Out", "OFF"};

// The largest dB value of each gain knob.
constexpr float kLowBoostDb = 13.f, kLowAttenDb = 17.f, kHighBoostDb = 18.f, kHighAttenDb = 16.f;
// The mid gains are centred: 0 is -18 dB, 0.5 is 0 dB and 1 is +18 dB.
constexpr float kMidSpanDb = 36.f, kMidOffsetDb = 18.f;

// int(steps x) when it lies in 0 .. count - 1, else -1.
int stepOf(float x, float steps, int count) {
  const float position = x * steps;
  // The range is checked while the position is still a float, since converting an out-of-range
  // float to int is undefined. A NaN fails both comparisons and gives -1 as well. For example,
  // 0.44 * 12 is 5.28, so step 5.
  return position >= 0.f && position < static_cast<float>(count) ? static_cast<int>(position) : -1;
}

void put(char* text, const char* const* table, int count, float steps, float x) {
  const int step = stepOf(x, steps, count);
  // A value off the scale gives an empty text instead of reading outside the table.
  std::snprintf(text, kTextSize, "%s", step >= 0 ? table[step] : "");
}

// The dB value goes through its factor and back, in single precision.
void decibelText(float db, char* text) {
  const float shown = 20.f * std::log10(std::pow(10.f, db / 20.f));
  std::snprintf(text, kTextSize, "%.1f dB", static_cast<double>(shown));
}

void choice(char* text, float x, const char* below, const char* above) {
  // Exactly 0.5 already takes the second text.
  std::snprintf(text, kTextSize, "%s", x < 0.5f ? below : above);
}

}  // namespace

const char* parameterName(VstInt32 index) {
  return index >= E::kLowBoost && index <= E::kMeterMode ? kNames[index] : nullptr;
}

void midFrequencyText(bool hiMid, bool timesTen, float x, char* text) {
  // Only the row depends on the range; the step is found the same way in both.
  put(text, (hiMid ? kHiMidTexts : kLoMidTexts)[timesTen ? 1 : 0], kSteps, 12.f, x);
}

void valueText(VstInt32 index, float x, char* text) {
  // Cleared first, so a parameter without a rule, or a program position out of range, still leaves
  // a valid empty string.
  text[0] = 0;
  switch (index) {
    case E::kLowBoost: decibelText(kLowBoostDb * x, text); return;
    case E::kLowAtten: decibelText(kLowAttenDb * x, text); return;
    case E::kHighBoost: decibelText(kHighBoostDb * x, text); return;
    case E::kHighAtten: decibelText(kHighAttenDb * x, text); return;
    case E::kLoMidGain:
    case E::kHiMidGain: decibelText(kMidSpanDb * x - kMidOffsetDb, text); return;
    case E::kLoMidBandwidth:
    // The bandwidth runs from 0.70 to 3.70, and 0.5 reads 2.20.
    case E::kHiMidBandwidth: std::snprintf(text, kTextSize, "%.2f", static_cast<double>(3.f * x + 0.7f)); return;
    case E::kLowFreq: put(text, kLowFreqTexts, kSteps, 12.f, x); return;
    case E::kHighFreq: put(text, kHighFreqTexts, kSteps, 12.f, x); return;
    // The host reads the x1 range whatever the x10 switch says.
    case E::kLoMidFreq: midFrequencyText(false, false, x, text); return;
    case E::kHiMidFreq: midFrequencyText(true, false, x, text); return;
    case E::kLowEqType:
    case E::kHighEqType: choice(text, x, "Shelf", "Peak"); return;
    case E::kLowInsert:
    case E::kHighInsert:
    case E::kLoMidX10:
    case E::kLoMidInsert:
    case E::kHiMidX10:
    case E::kHiMidInsert:
    case E::kPowerSwitch: choice(text, x, "OFF", "ON"); return;
    case E::kHPF: put(text, kHighPassTexts, kFilterSteps, 5.f, x); return;
    case E::kLPF: put(text, kLowPassTexts, kFilterSteps, 5.f, x); return;
    case E::kPhase: choice(text, x, "Normal", "Inverted"); return;
    case E::kInputLevel:
    case E::kOutputLevel: put(text, kLevelTexts, kSteps, 12.f, x); return;
    case E::kMeterMode: put(text, kMeterModeTexts, 3, 2.f, x); return;
    case E::kPrograms: {
      const float position = 25.99f * x;
      // The bounds are tested before the cast so that the number fits an int; a NaN fails the test
      // and leaves the text empty.
      if (position >= 0.f && position < 1e6f) std::snprintf(text, kTextSize, "%d", static_cast<int>(position));
      return;
    }
    default: return;
  }
}

}  // namespace CaddowProgramEQTexts
