#include "PollardStatusText.h"

#include <cmath>
#include <cstdio>

void pollardStatusSigned(const char* name, float value, float plusAbove, const char* unit, char* text) {
  std::snprintf(text, kPollardStatusTextSize, value > plusAbove ? "%s : +%.1f%s" : "%s : %.1f%s", name,
                (double)value, unit);
}

void pollardStatusNumber(const char* name, float value, const char* unit, char* text) {
  std::snprintf(text, kPollardStatusTextSize, "%s : %.1f%s", name, (double)value, unit);
}

void pollardStatusStep(const char* name, float x, const char* const (&texts)[5], char* text) {
  const float step = 4.f * x;
  const int i = step >= 0.f && step < 5.f ? (int)step : 0;
  std::snprintf(text, kPollardStatusTextSize, "%s : %s", name, texts[i > 4 ? 4 : i]);
}

float pollardPower(float base, float x) { return std::exp2(x * (std::log(base) / std::log(2.f))); }
