/*
 * Formats normalised values as degrees or decibels for display.
 */
#include "MerrowMod2Texts.h"

#include <cmath>
#include <cstdio>

#include "ValueFormatters.h"

void formatDegrees(float value, char* text) {
  // Truncates, so 0.5 gives "90 D" and anything below 1/180 reads "Off".
  const int degrees = (int)(value * 180.f);
  if (degrees == 0)
    std::snprintf(text, kFormattedTextSize, "Off");
  else
    std::snprintf(text, kFormattedTextSize, "%i D", degrees);
}

void formatOutputLevel(float value, char* text) {
  float db = value * 24.f - 12.f;
  if (std::fabs(db) < 0.05f) db = 0.f;  // no "-0.0"
  std::snprintf(text, kFormattedTextSize, "%.1f dB", db);
}
