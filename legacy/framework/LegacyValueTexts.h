// Value texts the legacy compressors share: the threshold read-out, 0 to
// -70 for 0 to 1, and the ratio read-out, 1.00:1 to 10.00:1 along x^2. Both
// write at most 64 bytes, as the kit's value displays allow.
#pragma once

namespace LegacyValueTexts {

// "%.2f" of -70 x, "0.00" for x <= 0 (and NaN).
void formatThreshold(float value, char* text);
// "%.2f:1" of x^2 * 9 + 1.
void formatRatio(float value, char* text);

}  // namespace LegacyValueTexts
