/*
 * Each formatter maps a normalised value to its unit with a linear, power or exponential curve and
 * prints the result into the caller's buffer. The named decibel, switch, LFO and scale variants
 * mostly just feed fixed spans or words to a shared shape. No state is kept, and each write is
 * bounded by kTextLimit, so an overlong text is cut and still terminated.
 */
#include "ValueFormatters.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Callers hand the kit's display buffers, which are never smaller than this.
static const size_t kTextLimit = kFormattedTextSize;

// The offset is subtracted, so it is the distance of the low end below 0 dB: span 36 and offset 24
// run from -24 to 12, and 0.5 shows "-6.0 dB".
void formatDecibelsLinear(float value, float span, float offset, char* text) {
  float y = value * span - offset;
  std::snprintf(text, kTextLimit, "%.1f dB", (double)y);
}

void formatDecibels36(float value, char* text) { formatDecibelsLinear(value, 36.f, 24.f, text); }
void formatDecibels24(float value, char* text) { formatDecibelsLinear(value, 24.f, 12.f, text); }
void formatDecibels60(float value, char* text) { formatDecibelsLinear(value, 60.f, 60.f, text); }

void formatDecibels48(float value, char* text) {
  float y = value * 48.f - 24.f;
  if (y == 0.f || std::isnan(y)) y = 0.f;  // no "-0.0" and no "nan"
  std::snprintf(text, kTextLimit, "%.1f dB", (double)y);
}

void formatTwoState(float value, const char* high, const char* low, char* text) {
  // A NaN compares false, so it shows the second text.
  std::snprintf(text, kTextLimit, "%s", value >= 0.5f ? high : low);
}

void formatOnOff(float value, char* text) { formatTwoState(value, "ON", "OFF", text); }
void formatPeakRms(float value, char* text) { formatTwoState(value, "PEAK", "RMS", text); }

void formatHertzQuartic(float value, char* text) {
  // The fourth power gives the low frequencies most of the travel: 0.5 is 20 + 19980 * 0.0625, or
  // 1268.75 Hz, far below the middle of the span.
  float y = 20.f + 19980.f * (float)std::pow(value, 4.f);
  std::snprintf(text, kTextLimit, "%.1f Hz", (double)y);
}

// base * ratio^x, staged as 2^(ln(ratio) * x / ln 2) in single precision.
static float exponentialHertz(float value, float base, float ratio) {
  // A value of 0 gives base and 1 gives base * ratio, so the LFO's 0.05 and 440 span 0.05 to 22
  // Hz.
  float exponent = std::log(ratio) * value / std::log(2.f);
  return base * std::pow(2.f, exponent);
}

void formatHertzExponential(float value, float base, float ratio, char* text) {
  std::snprintf(text, kTextLimit, "%.2f Hz", (double)exponentialHertz(value, base, ratio));
}

void formatHertzContour(float value, char* text) {
  float y = exponentialHertz(value, 90.f, 66.666664f);
  // The switch comes at 999, not 1000, so 999.5 already shows as "1.00 Khz".
  if (y > 999.f)
    std::snprintf(text, kTextLimit, "%.2f Khz", (double)y * 0.001);
  else
    std::snprintf(text, kTextLimit, "%.2f Hz", (double)y);
}

void formatHertzLfo(float value, char* text) { formatHertzExponential(value, 0.05f, 440.f, text); }

void formatPercent(float value, char* text) {
  std::snprintf(text, kTextLimit, "%.1f", (double)(value * 100.f));
  // strncat adds its terminator beyond the count it is given, hence the extra 1 taken off the room
  // left.
  std::strncat(text, " %", kTextLimit - std::strlen(text) - 1);
}

void formatMilliseconds200(float value, char* text) {
  std::snprintf(text, kTextLimit, "%.1f ms", (double)(200.f * value));
}

void formatMilliseconds2500(float value, char* text) {
  float y = 1.f + 2499.f * (float)std::pow(value, 2.f);
  // Longer times drop the decimal: 0.1 gives 25.99 and shows "26.0 ms", while 0.2 gives 100.96 and
  // shows "101 ms".
  if (y > 99.9f)
    std::snprintf(text, kTextLimit, "%.f ms", (double)y);
  else
    std::snprintf(text, kTextLimit, "%.1f ms", (double)y);
}

void formatSeconds(float value, char* text) {
  std::snprintf(text, kTextLimit, "%.1f Sec", (double)(6.f * value + 4.f));
}

void formatPlainScale(float value, float factor, char* text) {
  std::snprintf(text, kTextLimit, "%.1f", (double)(value * factor));
}

void formatScale10(float value, char* text) { formatPlainScale(value, 10.f, text); }
void formatScale100(float value, char* text) { formatPlainScale(value, 100.f, text); }

void formatPercentOrOff(float value, char* text) {
  // Only an exact zero is off; 0.0001 still shows "0.0 %".
  if (value == 0.f) {
    std::snprintf(text, kTextLimit, "Off");
    return;
  }
  formatPercent(value, text);
}

void formatBarDivision(float value, char* text) {
  static const char* const kDivisions[23] = {
      "8 bars",   "7 bars",   "6 bars",    "5 bars",    "4 bars",   "3 bars",   "4T bars",  "2 bars",
      "1D Bar",   "2T Bar",   "1 Bar",     "1/2D Bar",  "1/2 Bar",  "1/4D Bar", "1/2T Bar", "1/4 Bar",
      "1/8D Bar", "1/4T Bar", "1/8 Bar",   "1/16D Bar", "1/8T Bar", "1/16 Bar", "1/32 Bar"};
  const float v = value > 1.f ? 1.f : (value >= 0.f ? value : 0.f);  // NaN gives 0
  // Truncation leaves the last entry to a full 1; 0.5 gives step 11, "1/2D Bar".
  int d = (int)(22.f * v);
  if (d > 22) d = 22;
  std::snprintf(text, kTextLimit, "%s", kDivisions[d]);
}
