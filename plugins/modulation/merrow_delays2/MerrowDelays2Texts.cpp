/*
 * Turns normalised 0..1 values into display text, both cut-off texts sharing one exponential
 * curve.
 */
#include "MerrowDelays2Texts.h"

#include <cmath>
#include <cstdio>

#include "ValueFormatters.h"

namespace {

// Equal steps of value multiply the frequency equally: the low cut at 0.5 gives 22 *
// sqrt(501.13635), shown as "492.49 Hz".
void cutText(float value, double base, double ratio, char* text) {
  const double hz = base * std::pow(ratio, (double)value);
  // Just above 999 the text already reads "1.00 Khz".
  if (hz > 999.0)
    std::snprintf(text, kFormattedTextSize, "%.2f Khz", hz * 0.001);
  else
    std::snprintf(text, kFormattedTextSize, "%.2f Hz", hz);
}

}  // namespace

void delaysLowCutText(float value, char* text) { cutText(value, 22.0, 501.13635, text); }

void delaysHighCutText(float value, char* text) { cutText(value, 600.0, 36.75, text); }

void delaysTempoText(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.1f Bpm", (double)(460.f * value + 40.f));
}

void delaysSyncText(float, char* text) { std::snprintf(text, kFormattedTextSize, "SYNC"); }
