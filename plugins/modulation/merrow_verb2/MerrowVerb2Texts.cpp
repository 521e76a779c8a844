/*
 * Turns normalised values into the texts of the number boxes. The functions map a value to its
 * unit and leave the printing to three helpers, whose buffer must hold kFormattedTextSize
 * characters.
 */
#include "MerrowVerb2Texts.h"

#include <cmath>
#include <cstdio>

#include "ValueFormatters.h"

namespace {

void decibels(float y, char* text) {
  if (y == 0.f || std::isnan(y)) y = 0.f;  // no "-0.0" and no "nan"
  std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)y);
}

// Kilohertz above 999 Hz.
void hertz(float v, char* text) {
  if (v > 999.f)
    std::snprintf(text, kFormattedTextSize, "%.2f Khz", (double)(v / 1000.f));
  else
    std::snprintf(text, kFormattedTextSize, "%.2f Hz", (double)v);
}

void seconds(float s, char* text) { std::snprintf(text, kFormattedTextSize, "%.1f Sec", (double)s); }

}  // namespace

void verbEqDecibels(float value, char* text) { decibels(36.f * value - 18.f, text); }
void verbLevelDecibels(float value, char* text) { decibels(24.f * value - 12.f, text); }
// Both filter texts repeat the scaling in the effect's prepareBlock and must change with it. Here
// 0.5 reads 819.20 Hz and 1 reads 1.62 Khz.
void verbHighPassText(float value, char* text) { hertz(0.08f * value * 19980.f + 20.f, text); }
void verbLowPassText(float value, char* text) { hertz((0.86f * value + 0.14f) * 19980.f + 20.f, text); }
// The ranges join up: 0.05 to 2, 2 to 4 and 4 to 10 seconds.
void verbSmallRoomTime(float value, char* text) { seconds(1.95f * value + 0.05f, text); }
void verbMediumRoomTime(float value, char* text) { seconds(2.f * value + 2.f, text); }
void verbLargeRoomTime(float value, char* text) { seconds(6.f * value + 4.f, text); }
