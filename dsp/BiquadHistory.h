// What a coefficient change does to a direct-form-I biquad's history
//   y[n] = b0 x[n] + b1 x1 + b2 x2 - a1 y1 - a2 y2
// (x1, x2, y1, y2 the last inputs and outputs). Kept as it is, a history
// built under one design can hold far more energy under the next: the
// alternation a cutoff near Nyquist leaves in y1, y2 is, to poles near
// z = 1, a steep ramp, and toggling between such designs pumps the filter
// until it overflows. Scaling the history so that the energy of the output
// it alone still gives (its free response) does not grow at a change makes
// every sequence of stable designs safe: between changes that energy only
// falls when no input comes.
//
//   freeResponseEnergy(design, history)   sum of the free response's squares;
//                                         -1 for a denominator that is not
//                                         strictly stable
//   historyScaleForChange(old, new, h)    1 when the new design holds no more
//                                         energy, else the factor (< 1) that
//                                         brings it back; 0 (rest) for an
//                                         unstable design or a history that
//                                         is not finite
#pragma once

#include <cmath>

struct BiquadTerms {
    double b1, b2, a1, a2;
};

struct BiquadHistory {
    double x1, x2, y1, y2;
};

inline double freeResponseEnergy(const BiquadTerms& t, const BiquadHistory& h) {
    if (!(std::fabs(t.a2) < 1.0 && std::fabs(t.a1) < 1.0 + t.a2)) return -1.0;
    // The two-word state of the same filter, then the first two outputs it
    // gives with no input; the rest follow y[k] = -a1 y[k-1] - a2 y[k-2].
    const double w1 = t.b1 * h.x1 + t.b2 * h.x2 - t.a1 * h.y1 - t.a2 * h.y2;
    const double w2 = t.b2 * h.x1 - t.a2 * h.y1;
    const double f0 = w1;
    const double f1 = w2 - t.a1 * w1;
    // The observability Gramian of that recursion, [[p, q], [q, s]].
    const double s = (1.0 + t.a2) / ((1.0 - t.a2) * ((1.0 + t.a2) * (1.0 + t.a2) - t.a1 * t.a1));
    const double q = t.a1 * t.a2 * s / (1.0 + t.a2);
    const double p = 1.0 + t.a2 * t.a2 * s;
    return p * f0 * f0 + 2.0 * q * f0 * f1 + s * f1 * f1;
}

inline double historyScaleForChange(const BiquadTerms& before, const BiquadTerms& after, const BiquadHistory& h) {
    const double held = freeResponseEnergy(before, h);
    const double next = freeResponseEnergy(after, h);
    if (!(next >= 0.0) || !std::isfinite(next) || !std::isfinite(held)) return 0.0;
    if (next <= held) return 1.0;
    return held > 0.0 ? std::sqrt(held / next) : 0.0;
}
