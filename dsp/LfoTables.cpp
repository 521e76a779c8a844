/*
 * Fills two caller-owned single-cycle tables of kLfoTableSize entries and maps a 0..1 setting to a
 * tempo factor; nothing is kept between calls.
 */
#include "LfoTables.h"

#include "RangeGuards.h"

#include <cmath>

namespace {

// Cycles per four-beat bar, from "8 bars" to "1/32 Bar".
constexpr double kNoteFractions[kLfoDivisionSteps + 1] = {
    1.0 / 8.0, 1.0 / 7.0, 1.0 / 6.0, 1.0 / 5.0, 1.0 / 4.0, 1.0 / 3.0, 3.0 / 8.0, 1.0 / 2.0,
    2.0 / 3.0, 3.0 / 4.0, 1.0,       4.0 / 3.0, 2.0,       8.0 / 3.0, 3.0,       4.0,
    16.0 / 3.0, 6.0,      8.0,       32.0 / 3.0, 12.0,     16.0,      32.0};

constexpr float kTwoPi = 6.2831855f;

}  // namespace

void fillLfoSineTable(float* table) {
    for (int i = 0; i < kLfoTableSize; ++i) {
        float angle = (static_cast<float>(i) / kLfoTableSize - 0.25f) * kTwoPi;
        table[i] = (std::sin(angle) + 1.0f) / 2.0f;
    }
}

void fillLfoTriangleTable(float* table) {
    const int half = kLfoTableSize / 2;
    for (int i = 0; i < half; ++i) table[i] = static_cast<float>(i) / half;
    // The peak entry 1024 is 1 and the last, 2047, is 1/1024, so wrapping to entry 0 continues the
    // ramp.
    for (int i = half; i < kLfoTableSize; ++i) table[i] = static_cast<float>(kLfoTableSize - i) / half;
}

double lfoDivisionFactor(float x) {
    // For example, x = 0.5 gives step 11, 4/3 cycles per bar, hence 1/3 cycle per beat.
    return kNoteFractions[truncToStep(static_cast<float>(kLfoDivisionSteps) * x, kLfoDivisionSteps)] * 0.25;
}
