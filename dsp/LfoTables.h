// Code shared by the two wavetable LFOs (CLFO and LFO): the fixed sine and
// triangle tables, the 23 tempo divisions, the phase wrap and the centred
// output.
#pragma once

#include "RangeGuards.h"

#include <cmath>

constexpr int kLfoTableSize = 2048;
constexpr int kLfoDivisionSteps = 22;  // trunc(22x) selects one of 23 divisions

// (sin((i/2048 - 0.25)*2pi) + 1)/2 in single precision: 0 at i = 0, 1 at 1024.
void fillLfoSineTable(float* table);
// i/1024 rising over the first half, (2048 - i)/1024 falling over the second.
void fillLfoTriangleTable(float* table);

// Cycles per beat for the division trunc(22x): the note fraction (cycles per
// four-beat bar) times 0.25. x outside 0..1 or NaN takes the nearest end.
double lfoDivisionFactor(float x);

// A phase moved into [0, 1). A phase that reaches exactly 1 becomes 0, as the
// single "subtract 1" does; increments of 1 or more, negative increments and
// non-finite values (from a bad rate or host tempo) can never leave the
// accumulator outside the table.
inline double wrapLfoPhase(double phase) {
    if (phase >= 0.0 && phase < 1.0) return phase;
    if (!std::isfinite(phase)) return 0.0;
    double wrapped = phase - std::floor(phase);
    // A tiny negative phase rounds up to exactly 1.
    return wrapped < 1.0 ? wrapped : 0.0;
}

// The output of the LFOs centred on 0.5: depth * entry + (1 - depth) * 0.5,
// held to 0..1.
inline float centredLfoOutput(float depth, float entry) { return clampUnit(depth * entry + (1.0f - depth) * 0.5f); }

// trunc(phase * 2048) kept inside the table.
inline int lfoTableIndex(double phase) {
    int index = static_cast<int>(phase * kLfoTableSize);
    if (index < 0) return 0;
    return index < kLfoTableSize ? index : kLfoTableSize - 1;
}
