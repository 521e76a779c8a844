/*
 * Each formatter writes a normalised value as text into the caller's buffer, which snprintf trusts
 * to hold kTextSize bytes.
 */
#include "LegacyValueTexts.h"

#include <cstdio>

namespace LegacyValueTexts {

namespace {
const size_t kTextSize = 64;
}

void formatThreshold(float value, char* text) {
  std::snprintf(text, kTextSize, "%.2f", value > 0.f ? -70.0 * value : 0.0);
}

void formatRatio(float value, char* text) {
  std::snprintf(text, kTextSize, "%.2f:1", static_cast<double>(value * value * 9.f + 1.f));
}

}  // namespace LegacyValueTexts
