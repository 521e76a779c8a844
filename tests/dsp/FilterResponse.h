// Test helpers: the frequency response of a linear per-sample process,
// measured from its impulse response, and the analytic response of a biquad
// from its raw coefficients.
#pragma once

#include <cmath>
#include <complex>

namespace filter_response {

constexpr double kPi = 3.141592653589793;

// Feeds a unit impulse through step(x) and evaluates the DFT of the response
// at hz. The length must cover the slowest decay of the process.
template <class Step>
std::complex<double> measured(Step step, double hz, double rate, int length = 1 << 16) {
    const double w = 2.0 * kPi * hz / rate;
    std::complex<double> sum = 0.0;
    for (int n = 0; n < length; ++n) {
        const double h = step(n == 0 ? 1.0f : 0.0f);
        sum += h * std::polar(1.0, -w * n);
    }
    return sum;
}

inline double toDb(double magnitude) { return 20.0 * std::log10(magnitude); }

// H(e^jw) of (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2).
inline std::complex<double> biquad(double b0, double b1, double b2, double a0, double a1, double a2, double hz,
                                   double rate) {
    const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * hz / rate);
    const std::complex<double> z2 = z1 * z1;
    return (b0 + b1 * z1 + b2 * z2) / (a0 + a1 * z1 + a2 * z2);
}

// Audio-EQ cookbook designs, written out independently of the library.
struct Cookbook {
    double b0, b1, b2, a0, a1, a2;
    std::complex<double> at(double hz, double rate) const { return biquad(b0, b1, b2, a0, a1, a2, hz, rate); }

    static Cookbook lowPass(double f0, double q, double rate) {
        const double w = 2.0 * kPi * f0 / rate, c = std::cos(w), a = std::sin(w) / (2.0 * q);
        return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a};
    }
    static Cookbook highPass(double f0, double q, double rate) {
        const double w = 2.0 * kPi * f0 / rate, c = std::cos(w), a = std::sin(w) / (2.0 * q);
        return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a};
    }
    static Cookbook peaking(double f0, double gainDb, double q, double rate) {
        const double A = std::pow(10.0, gainDb / 40.0);
        const double w = 2.0 * kPi * f0 / rate, c = std::cos(w), a = std::sin(w) / (2.0 * q);
        return {1 + a * A, -2 * c, 1 - a * A, 1 + a / A, -2 * c, 1 - a / A};
    }
    // Shelves with slope S = 1.
    static Cookbook lowShelf(double f0, double gainDb, double rate) {
        const double A = std::pow(10.0, gainDb / 40.0);
        const double w = 2.0 * kPi * f0 / rate, c = std::cos(w), s = std::sin(w);
        const double a = s / 2.0 * std::sqrt(2.0), k = 2.0 * std::sqrt(A) * a;
        return {A * ((A + 1) - (A - 1) * c + k), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - k),
                (A + 1) + (A - 1) * c + k, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - k};
    }
    static Cookbook highShelf(double f0, double gainDb, double rate) {
        const double A = std::pow(10.0, gainDb / 40.0);
        const double w = 2.0 * kPi * f0 / rate, c = std::cos(w), s = std::sin(w);
        const double a = s / 2.0 * std::sqrt(2.0), k = 2.0 * std::sqrt(A) * a;
        return {A * ((A + 1) + (A - 1) * c + k), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - k),
                (A + 1) - (A - 1) * c + k, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - k};
    }
    // Q from a bandwidth in octaves (digital form of the cookbook).
    static double qFromBandwidth(double octaves, double f0, double rate) {
        const double w = 2.0 * kPi * f0 / rate;
        return 1.0 / (2.0 * std::sinh(std::log(2.0) / 2.0 * octaves * w / std::sin(w)));
    }
};

}  // namespace filter_response
