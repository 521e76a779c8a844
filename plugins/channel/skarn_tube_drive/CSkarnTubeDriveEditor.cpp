/*
 * Describes the panel as a constant table of controls and writes the status text for a control's
 * value. The table goes to the base editor at construction; after that the class only turns a
 * parameter index and a value from 0 to 1 into words. The formulas for filter frequencies, gate
 * times and output repeat those in CDriver::setParam, so a range changed there must be changed
 * here too, or the text will no longer match the setting.
 */
#include "CSkarnTubeDriveEditor.h"

#include <cmath>
#include <cstdio>

#include "CSkarnTubeDriveEffect.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnTubeDriveEffect;

// Used in the third column of kControls. Controls may share one, as the three In switches share
// kInSwitch.
enum : long {
  kLargeKnob = 10002,
  kSmallKnob = 10003,
  kSelector = 10100,
  kBypassSwitch = 10200,
  kInSwitch = 10201,
  kOutputMeter = 30000,
  kGateMeter = 30001,
};

// Creation order.
const SkarnChannelControlRow kControls[] = {
    {E::kBypass, K::kOnOffButton, kBypassSwitch, CRect(648, 232, 708, 247), 2},
    {E::kDriverIn, K::kOnOffButton, kInSwitch, CRect(112, 228, 145, 241), 2},
    {E::kFilterIn, K::kOnOffButton, kInSwitch, CRect(222, 44, 255, 57), 2},
    {E::kGateIn, K::kOnOffButton, kInSwitch, CRect(390, 44, 423, 57), 2},
    {E::kCrustifier, K::kHorizontalSwitch, kSelector, CRect(68, 73, 175, 90), 8},
    {E::kDriver, K::kKnob, kLargeKnob, CRect(89, 114, 156, 181), 65},
    {E::kHpFilter, K::kKnob, kLargeKnob, CRect(273, 60, 340, 127), 65},
    {E::kLpFilter, K::kKnob, kLargeKnob, CRect(273, 170, 340, 237), 65},
    {E::kGateThreshold, K::kKnob, kLargeKnob, CRect(426, 60, 493, 127), 65},
    {E::kOutput, K::kKnob, kLargeKnob, CRect(426, 170, 493, 237), 65},
    {E::kFilterSlope, K::kKnob, kSmallKnob, CRect(215, 129, 249, 163), 65},
    {E::kGateAttack, K::kKnob, kSmallKnob, CRect(536, 94, 570, 128), 65},
    {E::kGateRelease, K::kKnob, kSmallKnob, CRect(536, 165, 570, 199), 65},
    {E::kLevelMeterIndex, K::kMovie, kOutputMeter, CRect(622, 112, 721, 173), 100},
    {E::kGateMeterIndex, K::kMovie, kGateMeter, CRect(395, 130, 405, 163), 6},
};

// The count is taken from the array, so a new row needs no change here.
const SkarnChannelLayout kLayout = {kControls, sizeof(kControls) / sizeof(kControls[0])};

// Indexed by the clamped step in statusText: the order has to follow the convolver's selection
// index and the count has to stay eight.
const char* const kCrustifierNames[8] = {"Off", "A", "B", "C", "D", "E", "F", "G"};

// a^v in single precision as 2^(v log2 a).
float powerOf(float a, float v) { return std::exp2(v * std::log2(a)); }

// text must have room for kStatusTextSize characters; a longer result is cut there and still ends
// with a zero.
void twoState(char* text, const char* name, float v, const char* on, const char* off) {
  std::snprintf(text, CSkarnChannelEditor::kStatusTextSize, "%s : %s", name, v >= 0.5f ? on : off);
}

// format must contain exactly one floating-point conversion, because value is passed through as a
// double.
void number(char* text, const char* format, float value) {
  std::snprintf(text, CSkarnChannelEditor::kStatusTextSize, format, value);
}

}  // namespace

CSkarnTubeDriveEditor::CSkarnTubeDriveEditor(CSkarnTubeDriveEffect* effect) : CSkarnChannelEditor(effect, kLayout) {}

void CSkarnTubeDriveEditor::statusText(VstInt32 index, float v, char* text) {
  switch (index) {
    case E::kBypass:
      twoState(text, "Bypass", v, "On", "Off");
      break;
    case E::kCrustifier: {
      // Truncated as in CDriver::setParam, so v = 0.5 gives 3 and the name C. The clamp keeps an
      // out-of-range step inside the name table.
      int k = (int)(7.f * v);
      k = k < 0 ? 0 : (k > 7 ? 7 : k);
      std::snprintf(text, kStatusTextSize, "Crustifier : %s", kCrustifierNames[k]);
      break;
    }
    case E::kDriver:
      number(text, "TubeDrive : %.1f", 10.f * v);
      break;
    case E::kDriverIn:
      twoState(text, "TubeDrive", v, "In", "Off");
      break;
    case E::kFilterSlope:
      number(text, "Filter Slope : %.1f", v);
      break;
    case E::kHpFilter:
      number(text, "HP Filter : %.1f Hz", 20.f * powerOf(500.f, v));
      break;
    case E::kLpFilter:
      // Shows the requested cutoff, before the driver's limit: v = 1 reads 22000 Hz even at a rate
      // of 32000, where the filter is designed for 15968 Hz.
      number(text, "LP Filter : %.1f Hz", 100.f * powerOf(220.f, v));
      break;
    case E::kFilterIn:
      twoState(text, "Filters", v, "In", "Off");
      break;
    case E::kGateThreshold:
      number(text, "Threshold : %.1f dB", -70.f * v);
      break;
    case E::kGateAttack:
      // Runs from 1 ms at v = 0 through 20 ms at 0.5 to 400 ms at 1.
      number(text, "Attack Time : %.1f ms", powerOf(400.f, v));
      break;
    case E::kGateRelease:
      number(text, "Release Time : %.1f ms", 50.f * powerOf(80.f, v));
      break;
    case E::kGateIn:
      twoState(text, "Noise Gate", v, "In", "Off");
      break;
    case E::kOutput:
      number(text, "Output : %.1f dB", 40.f * v - 20.f);
      break;
    default:
      // Indexes without a text, the meters among them, get an empty string instead of whatever the
      // buffer held before.
      text[0] = 0;
      break;
  }
}
