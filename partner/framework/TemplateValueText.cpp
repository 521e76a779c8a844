/*
 * Turns a parameter's plain value into display text. formatTemplateValue compares the unit label
 * with the known ones in turn and prints with the matching format, cut to the buffer by snprintf.
 * Labels are matched exactly, case included, and "PPQ" takes its text from the note value table.
 */
#include "TemplateValueText.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char* const kNoteValues[] = {"1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D", "1/8",    "1/4T",  "1/8D",
                                   "1/4",  "1/2T",  "1/4D",  "1/2",  "1/2D", "1 Bar", "2 Bars", "4 Bars"};
// The last index of kNoteValues; the two must change together.
constexpr int kLastNoteValue = 16;

bool is(const char* label, const char* name) { return std::strcmp(label, name) == 0; }

}  // namespace

const char* templateNoteValueName(float value) {
  int index = 0;
  // Tested before the cast, since converting a float too large for int is undefined. 9.7 gives
  // index 9, "1/4"; a NaN fails both tests and keeps index 0.
  if (value >= float(kLastNoteValue))
    index = kLastNoteValue;
  else if (value > 0.f)
    index = static_cast<int>(value);
  return kNoteValues[index];
}

void formatTemplateValue(const char* label, float v, char* text, size_t size) {
  if (!text || size == 0) return;
  if (!label) label = "";
  if (is(label, "Hz")) {
    // The unit switches at 1000: 2500 prints as "2.50 kHz".
    if (v < 100.f)
      std::snprintf(text, size, "%.1f Hz", v);
    else if (v < 1000.f)
      std::snprintf(text, size, "%.f Hz", v);
    else if (v < 10000.f)
      std::snprintf(text, size, "%.2f kHz", v * 0.001);
    else
      std::snprintf(text, size, "%.1f kHz", v * 0.001);
  } else if (is(label, "%")) {
    std::snprintf(text, size, "%.f %%", v);
  } else if (is(label, "Width")) {
    // Comparing with zero also catches negative zero, which would otherwise print with a minus
    // sign.
    std::snprintf(text, size, v > 0.f ? "+%.f %%" : "%.f %%", v == 0.f ? 0.f : v);
  } else if (is(label, "dB")) {
    std::snprintf(text, size, v > 0.f ? "+%.2f dB" : "%.2f dB", v == 0.f ? 0.f : v);
  } else if (is(label, "Pan")) {
    if (v == 0.f)
      std::snprintf(text, size, "<C>");
    else if (v > 0.f)
      std::snprintf(text, size, "R %.f", v * 100.0);
    else
      std::snprintf(text, size, "L %.f", -v * 100.0);
  } else if (is(label, "Bal")) {
    // The second share is 100 less the first, so the two stay complementary: 0.5 gives "25 : 75"
    // and -1 gives "100 : 0".
    std::snprintf(text, size, "%.f : %.f", (1.0 - v) * 50.0, 100.0 - (1.0 - v) * 50.0);
  } else if (is(label, "Rate")) {
    std::snprintf(text, size, v < 10.f ? "%.2f Hz" : "%.1f Hz", v);
  } else if (is(label, "PPQ")) {
    std::snprintf(text, size, "%s", templateNoteValueName(v));
  } else if (is(label, "ms")) {
    if (v < 100.f)
      std::snprintf(text, size, "%.1f ms", v);
    else if (v < 1000.f)
      std::snprintf(text, size, "%.f ms", v);
    else if (v < 10000.f)
      std::snprintf(text, size, "%.2f sec", v * 0.001);
    else
      std::snprintf(text, size, "%.1f sec", v * 0.001);
  } else if (is(label, "Meter")) {
    std::snprintf(text, size, "%.1f m", v);
  } else if (is(label, "Ratio")) {
    std::snprintf(text, size, v < 10.f ? "%.1f:1" : "%.f:1", v);
  } else {
    std::snprintf(text, size, v < 10.f ? "%.2f" : "%.1f", v);
  }
}
