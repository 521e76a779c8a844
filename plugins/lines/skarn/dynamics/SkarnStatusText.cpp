/*
 * Formats status-display text into buffers owned by the caller, each of which must hold
 * kSkarnStatusTextSize bytes because that is the limit given to snprintf; longer text is cut.
 */
#include "SkarnStatusText.h"

#include <cmath>
#include <cstdio>

float skarnPower(float x, float base) { return std::pow(2.f, x * std::log(base) / std::log(2.f)); }

void skarnStatusTwoState(float x, const char* label, const char* high, const char* low, char* text) {
  std::snprintf(text, kSkarnStatusTextSize, "%s : %s", label, x >= 0.5f ? high : low);
}

void skarnStatusBypass(float x, char* text) { skarnStatusTwoState(x, "Bypass", "On", "Off", text); }

void skarnStatusNumber(const char* format, double value, char* text) {
  std::snprintf(text, kSkarnStatusTextSize, format, value);
}

void skarnStatusMeters(float x, char* text) {
  static const char* const kTexts[] = {"Meters : IN", "Meters : OUT", "Meters : GR"};
  // Truncation makes the last mode a single point: 0.49 gives 0.98 and IN, 0.5 gives 1 and OUT,
  // 1.0 gives 2 and GR.
  const float step = 2.f * x;
  // Values outside 0..1 (never sent by the editor) show the nearest mode.
  const int mode = step >= 2.f ? 2 : (step >= 1.f ? 1 : 0);
  std::snprintf(text, kSkarnStatusTextSize, "%s", kTexts[mode]);
}
