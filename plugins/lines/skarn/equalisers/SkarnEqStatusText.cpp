/*
 * Formats the equalisers' status texts into caller-owned buffers of at least kSize bytes; longer
 * text is cut.
 */
#include "SkarnEqStatusText.h"

#include <cmath>
#include <cstdio>

#include "CSkarnEqualizerEffect.h"

namespace {
const int kSize = CSkarnEqualizerEffect::kStatusTextSize;
}

void eqStatusTwoState(float x, const char* label, const char* high, const char* low, char* text) {
  std::snprintf(text, kSize, "%s : %s", label, x >= 0.5f ? high : low);
}

void eqStatusNumber(const char* format, double value, char* text) { std::snprintf(text, kSize, format, value); }

// The unit is chosen before rounding: 1500 gives "1.50 KHz", while 999.999 still prints as
// "1000.00 Hz".
void eqStatusFrequency(const char* label, float hertz, char* text) {
  if (hertz >= 1000.f)
    std::snprintf(text, kSize, "%s : %.2f KHz", label, (double)(hertz * 0.001f));
  else
    std::snprintf(text, kSize, "%s : %.2f Hz", label, (double)hertz);
}

void eqStatusStep(float x, float steps, const char* const* texts, int count, char* text) {
  const float scaled = steps * x;
  // The range is tested before the cast, so NaN and out-of-range values never become an index.
  // With steps 3 and count 4, x = 0.5 gives 1.5 and selects texts[1].
  if (scaled >= 0.f && scaled < (float)count)
    std::snprintf(text, kSize, "%s", texts[(int)scaled]);
  else
    text[0] = 0;
}

float eqPower(float x, float base) { return std::pow(2.f, x * std::log(base) / std::log(2.f)); }

float eqUnit(float x) { return x >= 0.f ? (x <= 1.f ? x : 1.f) : 0.f; }
