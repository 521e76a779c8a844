/*
 * Turns normalised values into the number boxes' texts, mostly through the exponential law shared
 * with the DSP. Each text buffer must hold kFormattedTextSize characters.
 */
#include "MerrowEditorLayout.h"

#include <cmath>
#include <cstdio>

#include "MerrowLaws.h"
#include "ValueFormatters.h"

namespace {

void milliseconds(float ms, char* text) { std::snprintf(text, kFormattedTextSize, "%.1f ms", (double)ms); }

}  // namespace

// Value 0.5 gives "695.70 Hz" and 1 gives "22.00 Khz". Switching at 999 keeps 999.5 Hz from
// needing four digits before the point.
void merrowFrequencyText(float value, char* text) {
  const float hz = merrowExponential(value, 22.f, 1000.f);
  if (hz > 999.f)
    std::snprintf(text, kFormattedTextSize, "%.2f Khz", (double)hz * 0.001);
  else
    std::snprintf(text, kFormattedTextSize, "%.2f Hz", (double)hz);
}

void merrowRatioText(float value, char* text) {
  std::snprintf(text, kFormattedTextSize, "%.1f:1", (double)merrowExponential(value, 1.f, 20.f));
}

// Equal steps multiply the time equally: 0.5 gives 0.1 * 100 = 10.0 ms.
void merrowAttackText(float value, char* text) { milliseconds(merrowExponential(value, 0.1f, 10000.f), text); }
void merrowCompressorReleaseText(float value, char* text) { milliseconds(merrowExponential(value, 1.f, 5000.f), text); }
void merrowGateReleaseText(float value, char* text) { milliseconds(merrowExponential(value, 10.f, 500.f), text); }
void merrowHoldText(float value, char* text) { milliseconds(2000.f * value, text); }

// Linear in dB: 0.5 is 0 dB and 0.75 is 18.0 dB.
void merrowMakeUpText(float value, char* text) {
  float db = 72.f * value - 36.f;
  if (db == 0.f || std::isnan(db)) db = 0.f;  // no "-0.0" and no "nan"
  std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)db);
}
