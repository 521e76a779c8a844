#include "MerrowMod2Texts.h"

#include <cmath>
#include <cstdio>

#include "ValueFormatters.h"

namespace {

const char* const kDivisions[23] = {
    "8 bars",   "7 bars",   "6 bars",    "5 bars",   "4 bars",    "3 bars",   "4T bars",  "2 bars",
    "1D Bar",   "2T Bar",   "1 Bar",     "1/2D Bar", "1/2 Bar",   "1/4D Bar", "1/2T Bar", "1/4 Bar",
    "1/8D Bar", "1/4T Bar", "1/8 Bar",   "1/16D Bar", "1/8T Bar", "1/16 Bar", "1/32 Bar"};

}  // namespace

void formatDegrees(float value, char* text) {
  const int degrees = (int)(value * 180.f);
  if (degrees == 0)
    std::snprintf(text, kFormattedTextSize, "Off");
  else
    std::snprintf(text, kFormattedTextSize, "%i D", degrees);
}

void formatPercentOrOff(float value, char* text) {
  if (value * 100.f == 0.f)
    std::snprintf(text, kFormattedTextSize, "Off");
  else
    formatPercent(value, text);
}

void formatOutputLevel(float value, char* text) {
  float db = value * 24.f - 12.f;
  if (std::fabs(db) < 0.05f) db = 0.f;  // no "-0.0"
  std::snprintf(text, kFormattedTextSize, "%.1f dB", db);
}

void formatSyncDivision(float value, char* text) {
  const float d = value * 22.f;
  if (!(d >= 0.f && d < 23.f)) return;  // other values write nothing
  std::snprintf(text, kFormattedTextSize, "%s", kDivisions[(int)d]);
}
