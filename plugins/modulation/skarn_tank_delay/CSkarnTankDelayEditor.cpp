/*
 * Places the controls over the skin and words the status line. Each control is tied to an effect
 * index, and statusText turns the normalised value of such an index into the units shown to the
 * user.
 */
#include "CSkarnTankDelayEditor.h"

#include <cstdio>

#include "CSkarnTankDelayEffect.h"

namespace {

using K = SkarnChannelControlKind;
using E = CSkarnTankDelayEffect;

enum : long {
  kKnob = 10002,
  kSmallKnob = 10003,
  kBypassButton = 10200,
  kModeSwitch = 10201,
  kColorSwitch = 10202,
  kMeterFilm = 30000,
};

// CRect takes edges, so width and height are added to the corner: at(630, 80, 60, 15) ends at 690,
// 95.
CRect at(CCoord x, CCoord y, CCoord w, CCoord h) { return CRect(x, y, x + w, y + h); }

// The meter row uses an index beyond the parameters, which the effect's getParameter answers with
// the meter value.
const SkarnChannelControlRow kControls[] = {
    {E::kBypass, K::kOnOffButton, kBypassButton, at(630, 80, 60, 15), 2},
    {E::kEchoMode, K::kHorizontalSwitch, kModeSwitch, at(98, 37, 120, 22), 3},
    {E::kInputLevel, K::kKnob, kKnob, at(113, 135, 67, 67), 65},
    {E::kEchoDelay, K::kKnob, kKnob, at(231, 155, 67, 67), 65},
    {E::kSustain, K::kKnob, kSmallKnob, at(247, 60, 34, 34), 65},
    {E::kFlutter, K::kKnob, kKnob, at(502, 155, 67, 67), 65},
    {E::kColor, K::kHorizontalSwitch, kColorSwitch, at(334, 38, 132, 22), 4},
    {E::kMix, K::kKnob, kSmallKnob, at(518, 60, 34, 34), 65},
    {E::kOutputLevel, K::kKnob, kKnob, at(621, 135, 67, 67), 65},
    {E::kOutputMeter, K::kMovie, kMeterFilm, at(350, 124, 100, 12), 100},
};

// The count comes from the array, so a new row is included without further change.
const SkarnChannelLayout kLayout = {kControls, sizeof(kControls) / sizeof(kControls[0])};

const char* const kModeTexts[3] = {"Mode : Slap", "Mode : DLY", "Mode : Echo"};
const char* const kColorTexts[4] = {"Color : 1964", "Color : 1977", "Color : 1989", "Color : 1995"};

}  // namespace

CSkarnTankDelayEditor::CSkarnTankDelayEditor(CSkarnTankDelayEffect* effect) : CSkarnChannelEditor(effect, kLayout) {}

void CSkarnTankDelayEditor::statusText(VstInt32 index, float v, char* text) {
  const int n = kStatusTextSize;
  // An index without a case, or a step out of range, leaves an empty text.
  text[0] = 0;
  switch (index) {
    case E::kBypass: std::snprintf(text, n, "Bypass : %s", v < 0.5f ? "Off" : "On"); break;
    case E::kEchoMode:
      // Testing before the cast keeps the table index within 0 to 2 and rejects NaN; 0.5 gives 1,
      // "Mode : DLY".
      if (2.f * v >= 0.f && 2.f * v < 3.f) std::snprintf(text, n, "%s", kModeTexts[(int)(2.f * v)]);
      break;
    // The same line as the engine's level gain: 0.75 reads 10.0 dB.
    case E::kInputLevel: std::snprintf(text, n, "Input Level : %.1f dB", 40.f * v - 20.f); break;
    case E::kEchoDelay: std::snprintf(text, n, "Echo-Delay : %.1f", 10.f * v); break;
    case E::kSustain: std::snprintf(text, n, "Sustain : %.1f", 10.f * v); break;
    case E::kFlutter: std::snprintf(text, n, "Flutter : %.1f", 10.f * v); break;
    case E::kColor:
      // Truncates like the engine's colour choice: 0.5 gives 1.5, so index 1.
      if (3.f * v >= 0.f && 3.f * v < 4.f) std::snprintf(text, n, "%s", kColorTexts[(int)(3.f * v)]);
      break;
    case E::kMix: std::snprintf(text, n, "Mix : %.1f", 10.f * v); break;
    case E::kOutputLevel: std::snprintf(text, n, "Output Level : %.1f dB", 40.f * v - 20.f); break;
    default: break;
  }
}
