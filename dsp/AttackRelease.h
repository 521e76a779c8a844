// Attack and release times of the first-generation compressors, in ms, with
// their one-pole coefficients e^(ln 0.01 / N) + 1e-18 for N = rate * ms * 0.001
// samples. A time of 0 follows the input at once (coefficient 1e-18).
#pragma once

#include "DspCommon.h"

class AttackRelease {
public:
    static double coefficient(double ms, int rate) {
        const double samples = samplesForMs(rate, ms);
        const double c = samples > 0.0 ? coefficient1Percent(samples) : 0.0;
        return c + kDenormalGuardD;
    }

    void setAttack(double ms, int rate) {
        attackMs = ms;
        attack = coefficient(ms, rate);
    }

    void setRelease(double ms, int rate) {
        releaseMs = ms;
        release = coefficient(ms, rate);
    }

    // Both coefficients again from the stored times.
    void setSampleRate(int rate) {
        attack = coefficient(attackMs, rate);
        release = coefficient(releaseMs, rate);
    }

    double attackMs = 0.0;
    double releaseMs = 0.0;
    double attack = 0.0;
    double release = 0.0;
};
