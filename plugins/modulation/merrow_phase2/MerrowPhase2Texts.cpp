/*
 * Formats normalised values as short display texts, clamped to 0..1 with NaN counted as 0.
 */
#include "MerrowPhase2Texts.h"

#include <cmath>
#include <cstdio>

#include "ValueFormatters.h"

void phaseStageText(float value, char* text) {
  const float v = value > 1.f ? 1.f : (value >= 0.f ? value : 0.f);
  // 0.5 gives floor(11.495) = 11, so "13-Stage"; 1 gives 24.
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
