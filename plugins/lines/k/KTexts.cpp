/*
 * Formats values into buffers that must hold at least kFormattedTextSize characters.
 */
#include "KTexts.h"

#include <cstdio>

namespace ktext {

void milliseconds(float ms, char* text) {
  // Dropping the decimal above 99.9 makes 99.96 read "100 ms" instead of "100.0 ms".
  std::snprintf(text, kFormattedTextSize, ms > 99.9f ? "%.f ms" : "%.1f ms", (double)ms);
}

void decibels(float value, float span, float offset, char* text) {
  const float db = value * span - offset;
  std::snprintf(text, kFormattedTextSize, "%.1f dB", (double)db);
}

void ratio(float value, float factor, float offset, char* text) {
  const float r = factor * value + offset;
  std::snprintf(text, kFormattedTextSize, "%.1f:1", (double)r);
}

}  // namespace ktext
