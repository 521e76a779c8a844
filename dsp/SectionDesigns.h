// Cookbook designs shared by the class-based equalisers: each fills the raw
// coefficients of a BiquadSection and its a0-normalised forms, in double
// precision, without a frequency clamp, and leaves the state alone.
#pragma once

#include "BiquadSection.h"

// The terms every design starts from: w = 2 pi f / rate, its sine and cosine,
// and A = 10^(gain / 40).
struct SectionTerms {
    static constexpr double kTwoPi = 6.283185307179586;
    double A, w, sn, cs;
    SectionTerms(double hz, double gainDb, double rate);
};

// Shelves of slope S (1 unless given): beta = sin w * sqrt((A^2 + 1) / S - (A - 1)^2).
void designLowShelfSection(BiquadSection& s, const SectionTerms& t, double slope = 1.0);
void designHighShelfSection(BiquadSection& s, const SectionTerms& t, double slope = 1.0);

// Second-order low- and high-pass with the given alpha.
void designLowPassSection(BiquadSection& s, const SectionTerms& t, double alpha);
void designHighPassSection(BiquadSection& s, const SectionTerms& t, double alpha);

// Peaking band with the given alpha.
void designPeakingSection(BiquadSection& s, const SectionTerms& t, double alpha);

// Divides the stored raw coefficients by a0 again; a section never designed
// (a0 = 0) keeps its normalised coefficients.
void renormaliseSection(BiquadSection& s);
