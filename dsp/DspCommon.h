// Small helpers shared by the DSP classes.
//
// Contents:
//   kDenormalGuard / kDenormalGuardD  the 1e-18 offset (a float constant; the
//                                     double form is that float widened)
//   flushDenormal(float|double)       (v + 1e-18) - 1e-18: rounds values far
//                                     below audibility to exactly 0
//   kDbToLog, kLogToDb                ln 10 / 20 and 20 / ln 10
//   dbToFactor(dB)                    e^(dB * ln10/20)
//   dbToFactorPow(dB)                 10^(dB / 20), the pow form
//   factorToDb(x)                     ln(x) * 20/ln10
//   samplesForMs(rate, ms)            rate * ms * 0.001
//   coefficient1Percent(N)            e^(ln 0.01 / N): reaches 1 % of a step in N samples
//   coefficient01Percent(N)           1000^(-1/N): reaches 0.1 % of a step in N samples
//   taperedRange(x, min, max, power)  x^max(power, 1) * (max - min) + min
//   floorSampleRate(rate)             max(rate, 44100)
//   kDefaultSampleRate                44100
//   wholeSampleRate(rate)             trunc(rate), 44100 for 0 or an unusable rate
//   rarely(condition)                 the condition, marked as seldom true, so the
//                                     common path is laid out straight
#pragma once

#include <cmath>

inline bool rarely(bool condition) {
#if defined(__GNUC__)
  return __builtin_expect(condition, 0);
#else
  return condition;
#endif
}

constexpr float kDenormalGuard = 1e-18f;
constexpr double kDenormalGuardD = static_cast<double>(kDenormalGuard);

// The additions must not be contracted or reassociated; the build forbids both.
inline float flushDenormal(float v) { return (v + kDenormalGuard) - kDenormalGuard; }
inline double flushDenormal(double v) { return (v + kDenormalGuardD) - kDenormalGuardD; }

constexpr double kDbToLog = 0.11512925464970228;
constexpr double kLogToDb = 8.685889638065037;

inline double dbToFactor(double db) { return std::exp(db * kDbToLog); }
inline double dbToFactorPow(double db) { return std::pow(10.0, db / 20.0); }
inline double factorToDb(double factor) { return std::log(factor) * kLogToDb; }

constexpr double kDefaultSampleRate = 44100.0;

inline double samplesForMs(double rate, double ms) { return rate * ms * 0.001; }
inline double coefficient1Percent(double samples) { return std::exp(std::log(0.01) / samples); }
inline double coefficient01Percent(double samples) { return std::pow(1000.0, -1.0 / samples); }

// The taper of the first-generation compressors' time and ratio controls.
inline float taperedRange(float x, float min, float max, float power) {
    const float p = power > 1.0f ? power : 1.0f;
    return std::pow(x, p) * (max - min) + min;
}

inline double floorSampleRate(double rate) { return rate < kDefaultSampleRate ? kDefaultSampleRate : rate; }

// Whole sample rate of a constructor or setter argument. 0, and anything else
// that would leave no whole sample per second (negative, NaN, beyond int),
// means the default rate, so no coefficient divides by a zero rate.
inline int wholeSampleRate(double rate) {
    if (!(rate >= 1.0 && rate < 2147483647.0)) return static_cast<int>(kDefaultSampleRate);
    return static_cast<int>(rate);
}
