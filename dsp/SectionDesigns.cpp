/*
 * Turns frequency, gain and rate into biquad coefficients. A caller builds one SectionTerms and
 * hands it to a design function, which works out the raw terms and passes them to
 * setSectionCoefficients.
 */
#include "SectionDesigns.h"

#include <cmath>

// sn and cs read w, so w must stay declared before them in the struct.
SectionTerms::SectionTerms(double hz, double gainDb, double rate)
    : A(std::pow(10.0, gainDb * 0.025)), w(kTwoPi * hz / rate), sn(std::sin(w)), cs(std::cos(w)) {}

namespace {
// Dividing by a slope of 1 is exact, so the slope-1 shelves keep their values.
double shelfBeta(const SectionTerms& t, double slope) {
    // At slope 1 the root's argument reduces to 2A: A = 2 gives 5 - 1 = 4. A steeper slope can
    // turn it negative at large gains, which makes the root NaN.
    return t.sn * std::sqrt((t.A * t.A + 1.0) / slope - (t.A - 1.0) * (t.A - 1.0));
}
}  // namespace

void designLowShelfSection(BiquadSection& s, const SectionTerms& t, double slope) {
    const double A = t.A, cs = t.cs, beta = shelfBeta(t, slope);
    // These terms give a gain of A^2 at 0 Hz and 1 at half the rate.
    const double b0 = A * ((A + 1.0) - (A - 1.0) * cs + beta);
    const double b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cs);
    const double b2 = A * ((A + 1.0) - (A - 1.0) * cs - beta);
    const double a0 = (A + 1.0) + (A - 1.0) * cs + beta;
    const double a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cs);
    const double a2 = (A + 1.0) + (A - 1.0) * cs - beta;
    setSectionCoefficients(s, a0, a1, a2, b0, b1, b2);
}

void designHighShelfSection(BiquadSection& s, const SectionTerms& t, double slope) {
    const double A = t.A, cs = t.cs, beta = shelfBeta(t, slope);
    // The low shelf with the sign of each cosine term turned, so A^2 applies at half the rate and
    // 1 at 0 Hz.
    const double b0 = A * ((A + 1.0) + (A - 1.0) * cs + beta);
    const double b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cs);
    const double b2 = A * ((A + 1.0) + (A - 1.0) * cs - beta);
    const double a0 = (A + 1.0) - (A - 1.0) * cs + beta;
    const double a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cs);
    const double a2 = (A + 1.0) - (A - 1.0) * cs - beta;
    setSectionCoefficients(s, a0, a1, a2, b0, b1, b2);
}

void designLowPassSection(BiquadSection& s, const SectionTerms& t, double alpha) {
    // Both coefficient sums are 2 - 2cs at 0 Hz, giving unity gain there. The gain in t is not
    // used.
    const double b = 1.0 - t.cs;
    setSectionCoefficients(s, 1.0 + alpha, -2.0 * t.cs, 1.0 - alpha, b / 2.0, b, b / 2.0);
}

void designHighPassSection(BiquadSection& s, const SectionTerms& t, double alpha) {
    const double b = 1.0 + t.cs;
    setSectionCoefficients(s, 1.0 + alpha, -2.0 * t.cs, 1.0 - alpha, b / 2.0, -b, b / 2.0);
}

void designPeakingSection(BiquadSection& s, const SectionTerms& t, double alpha) {
    // Alpha is multiplied by A above and divided by it below, so the centre gain is A^2; A = 1
    // makes both halves equal and the band flat.
    setSectionCoefficients(s, 1.0 + alpha / t.A, -2.0 * t.cs, 1.0 - alpha / t.A, 1.0 + alpha * t.A, -2.0 * t.cs,
                           1.0 - alpha * t.A);
}

void renormaliseSection(BiquadSection& s) {
    if (s.a0 == 0.0) return;
    setSectionCoefficients(s, s.a0, s.a1, s.a2, s.b0, s.b1, s.b2);
}
