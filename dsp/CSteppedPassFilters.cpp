/*
 * Runs a sample through a second-order high-pass and then a low-pass, each of which can be
 * switched off. setParam turns a control value into a table frequency, a switch or the shared Q,
 * and design recomputes both filters from those and the sample rate. Both switches start at 0, so
 * samples pass unchanged until a frequency step is chosen.
 */
#include "CSteppedPassFilters.h"

#include <cmath>

#include "DspCommon.h"

namespace {
// The step of a setting; anything outside 0..1 (NaN included) is no step,
// so no frequency table is read with it.
int stepOf(float x) {
    const float v = 5.0f * x;
    // The range is checked before the cast, as converting an out-of-range float to int is
    // undefined. 0.3 gives step 1; 1.0 gives 5, the off position.
    if (!(v >= 0.0f && v < 6.0f)) return -1;
    return static_cast<int>(v);
}
}  // namespace

constexpr double CSteppedPassFilters::kLowPassHz[];
constexpr double CSteppedPassFilters::kHighPassHz[];

CSteppedPassFilters::CSteppedPassFilters(int rate, Form form)
    : sampleRate(static_cast<int>(floorSampleRate(wholeSampleRate(rate)))) {
    if (form == Form::SkarnConsoleStrip) setParam(2, 0.0f);
    design();
}

void CSteppedPassFilters::reset() {
    // Clearing a Filter wipes its coefficients along with its history, so design has to follow.
    highPass = Filter{};
    lowPass = Filter{};
    design();
}

void CSteppedPassFilters::setSampleRate(double rate) {
    sampleRate = static_cast<int>(floorSampleRate(wholeSampleRate(rate)));
    design();
}

void CSteppedPassFilters::setParam(int type, float x) {
    switch (type) {
    case 0: {
        const int n = stepOf(x);
        if (n >= 0 && n < kSteps) {
            lowPassFreq = kLowPassHz[n];
            lowPassSwitch = 1.0f;
        } else if (n == kSteps) {
            lowPassSwitch = 0.0f;
        }
        break;
    }
    case 1: {
        const int n = stepOf(x);
        if (n >= 0 && n < kSteps) {
            highPassFreq = kHighPassHz[n];
            highPassSwitch = 1.0f;
        } else if (n == kSteps) {
            highPassSwitch = 0.0f;
        }
        break;
    }
    case 2:
        // Settings below 0 (or NaN) count as 0: a Q of 0 or below has no filter.
        quality = 2.5 * (x >= 0.0f ? x : 0.0f) + 0.35;
        break;
    default:
        return;
    }
    design();
}

void CSteppedPassFilters::designFilter(Filter& f, double hz, double q, int rate, bool hp) {
    f.w = kTwoPi * hz / rate;
    f.sinW = std::sin(f.w);
    f.cosW = std::cos(f.w);
    f.alpha = f.sinW / (2.0 * q);
    f.a0 = 1.0 + f.alpha;
    f.a1 = -2.0 * f.cosW;
    f.a2 = 1.0 - f.alpha;
    if (hp) {
        // b0 + b1 + b2 comes to 0 here, so DC is blocked; in the low-pass it equals a0 + a1 + a2,
        // so DC passes at gain 1.
        f.b0 = (1.0 + f.cosW) / 2.0;
        f.b1 = -(1.0 + f.cosW);
    } else {
        f.b0 = (1.0 - f.cosW) / 2.0;
        f.b1 = 1.0 - f.cosW;
    }
    f.b2 = f.b0;
    f.nb0 = f.b0 / f.a0;
    f.nb1 = f.b1 / f.a0;
    f.nb2 = f.b2 / f.a0;
    f.na1 = f.a1 / f.a0;
    f.na2 = f.a2 / f.a0;
}

void CSteppedPassFilters::design() {
    designFilter(highPass, highPassFreq, quality, sampleRate, true);
    designFilter(lowPass, lowPassFreq, quality, sampleRate, false);
}

float CSteppedPassFilters::tick(Filter& f, float x) {
    const double yd = f.nb0 * x + f.nb1 * f.x1 + f.nb2 * f.x2 - f.na1 * f.y1 - f.na2 * f.y2;
    // The output is rounded to float before it is fed back, as the header's two-lane version also
    // does; more precision here would break their bit match.
    const float y = flushDenormal(static_cast<float>(yd));
    f.x2 = f.x1;
    f.x1 = x;
    f.x0 = x;
    f.y2 = f.y1;
    f.y1 = y;
    f.y0 = y;
    return y;
}

float CSteppedPassFilters::process(float x, float* out) {
    // A filter that is off isn't ticked, so its history stays as it was when it is switched on
    // again.
    if (highPassSwitch > 0.0f) x = tick(highPass, x);
    if (lowPassSwitch > 0.0f) x = tick(lowPass, x);
    *out = x;
    return x;
}

struct CSteppedPassFilters::Nothing {
    void operator()(int) const {}
};

void CSteppedPassFilters::processBlockStereo(CSteppedPassFilters& left, CSteppedPassFilters& right, float* l,
                                             float* r, int n) {
    processBlockStereo(left, right, l, r, n, Nothing());
}
