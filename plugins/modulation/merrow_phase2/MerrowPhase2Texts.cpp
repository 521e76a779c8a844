#include "MerrowPhase2Texts.h"

#include <cmath>
#include <cstdio>

#include "ValueFormatters.h"

namespace {

const char* const kDivisions[23] = {
    "8 bars",   "7 bars",   "6 bars",    "5 bars",   "4 bars",    "3 bars",   "4T bars",  "2 bars",
    "1D Bar",   "2T Bar",   "1 Bar",     "1/2D Bar", "1/2 Bar",   "1/4D Bar", "1/2T Bar", "1/4 Bar",
    "1/8D Bar", "1/4T Bar", "1/8 Bar",   "1/16D Bar", "1/8T Bar", "1/16 Bar", "1/32 Bar"};

}  // namespace

void phasePercentOrOff(float value, char* text) {
  if (value == 0.f) {
    std::snprintf(text, kFormattedTextSize, "Off");
    return;
  }
  formatPercent(value, text);
}

void phaseStageText(float value, char* text) {
  const float v = value > 1.f ? 1.f : (value >= 0.f ? value : 0.f);
  std::snprintf(text, kFormattedTextSize, "%d-Stage", 2 + (int)std::floor(v * 22.99f));
}

void phaseWidthText(float value, char* text) {
  if (value == 0.f) {
    std::snprintf(text, kFormattedTextSize, "Off");
    return;
  }
  const float v = value > 1.f ? 1.f : (value >= 0.f ? value : 0.f);
  std::snprintf(text, kFormattedTextSize, "%i D", (int)(180.f * v));
}

void phaseDivisionText(float value, char* text) {
  const float v = value > 1.f ? 1.f : (value >= 0.f ? value : 0.f);
  int d = (int)(22.f * v);
  if (d > 22) d = 22;
  std::snprintf(text, kFormattedTextSize, "%s", kDivisions[d]);
}
