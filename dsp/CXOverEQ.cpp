/*
 * Splits a signal with a low-pass and a high-pass section, then either mixes the parts back with
 * gain or hands them out beside the remainder. setParam stores one setting and calls design, which
 * turns frequencies and bandwidths into section coefficients; both process forms push each sample
 * through Section::step, which carries the history. A rate change alone recomputes no
 * coefficients, so a setParam call has to follow it. processBlockPair runs the same recursion on
 * local copies and has to be kept in step with the three-band process.
 */
#include "CXOverEQ.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "DspCommon.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLn2 = 0.6931471805599453;

// The comparison is already false for NaN, and isfinite turns away positive infinity, so the
// design angles get a finite divisor.
double usableRate(double rate) { return rate >= kDefaultSampleRate && std::isfinite(rate) ? rate : kDefaultSampleRate; }

// base^x as 2^(x * ln base / ln 2), in single precision.
float powerOf(float base, float x) { return std::exp2(x * (std::log(base) / std::log(2.0f))); }

// A zero or denormal result (all exponent bits clear) becomes 0.
float flushTiny(float y) {
    std::uint32_t bits;
    std::memcpy(&bits, &y, sizeof bits);
    // Feedback that decays in silence would otherwise linger as denormals, which are slow on many
    // processors. NaN and infinity have exponent bits set and pass through.
    return (bits & 0x7f800000u) == 0u ? 0.f : y;
}

struct Design {
    float cw;
    float alpha;
    float k;
};

Design designAt(float omega, float bandwidth) {
    Design d;
    const float sw = std::sin(omega);
    d.cw = std::cos(omega);
    // The sine, not the hyperbolic sine of the usual bandwidth form.
    d.alpha = static_cast<float>(sw * std::sin(bandwidth * static_cast<double>(omega) * kLn2 * 0.5 / sw));
    // Scales by 1 / (1 + alpha), so the leading feedback term is 1 and step needs no division.
    d.k = 1.f / (d.alpha + 1.f);
    return d;
}

}  // namespace

float CXOverEQ::Section::step(float x) {
    // p1 and p2 already carry the feedback sign, so they are added rather than subtracted.
    const float y = flushTiny(b1 * x1 + b2 * x2 + b0 * x + p2 * y2 + p1 * y1);
    // The older slot is filled first; replacing x1 or y1 earlier would lose the sample that x2 or
    // y2 needs.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

CXOverEQ::CXOverEQ(double rate, Build build) : build_(build), rate_(usableRate(rate)) {}

void CXOverEQ::reset() {
    low_.clear();
    high_.clear();
}

void CXOverEQ::setSampleRate(double rate) { rate_ = usableRate(rate); }

void CXOverEQ::setParam(int type, float x) {
    // A NaN or infinity would get into the coefficients and from there into the section history.
    if (!std::isfinite(x)) x = 0.f;
    const bool eq = build_ == Build::Equaliser;
    switch (type) {
        // The equaliser keeps the raw x and converts it further down; the crossover stores
        // decibels, where 0.5 gives 0 and 1 gives 12.
        case kLowGain: lowGain_ = eq ? x : 24.f * x - 12.f; break;
        case kHighGain: highGain_ = eq ? x : 24.f * x - 12.f; break;
        // Exponential travel: x = 0 gives 60 Hz, 0.5 about 219 Hz and 1 about 800 Hz.
        case kLowFrequency: lowFrequency_ = powerOf(13.333333f, x) * 60.f; break;
        case kHighFrequency: highFrequency_ = powerOf(eq ? 13.333333f : 6.f, x) * 1200.f; break;
        case kLowBandwidth: lowBandwidth_ = x > 0.5f ? (eq ? 1.0f : 0.8f) : (eq ? 4.1666665f : 1.4f); break;
        case kHighBandwidth: highBandwidth_ = x > 0.5f ? (eq ? 1.0f : 0.8f) : (eq ? 4.1666665f : 1.4f); break;
        case kLowSwitch: lowOn_ = x; break;
        case kHighSwitch: highOn_ = x; break;
        default: break;
    }
    if (eq) {
        // Both factors are refreshed whichever setting arrived. A gain of 0.5 gives factor 1, a
        // gain of 1 about 3.98, and a gain still at its initial 0 about 0.25.
        lowFactor_ = std::exp((24.f * lowGain_ - 12.f) * kDbToLog);
        highFactor_ = std::exp((24.f * highGain_ - 12.f) * kDbToLog);
    }
    design();
}

float CXOverEQ::highAngle() const {
    // At 16000 Hz, rate 44100 and bandwidth 4.17, the full angle of 2.28 would make the sine in
    // designAt, and so alpha, negative, and p2 would leave the stable range. The halved angle of
    // 1.14 keeps alpha positive.
    const double divisor = build_ == Build::Equaliser ? 2.0 * rate_ : rate_;
    return static_cast<float>(kTwoPi * highFrequency_ / divisor);
}

void CXOverEQ::design() {
    // A frequency of 0 (a filter whose setting never came) would divide by
    // a zero sine; that filter stays silent.
    if (lowFrequency_ > 0.f) {
        const float omega = static_cast<float>(kTwoPi * lowFrequency_ / rate_);
        const Design d = designAt(omega, lowBandwidth_);
        low_.p1 = 2.f * d.cw * d.k;
        low_.p2 = (d.alpha - 1.f) * d.k;
        low_.b1 = (1.f - d.cw) * d.k;
        // With this scaling the low-pass has gain 1 at 0 Hz.
        low_.b0 = low_.b2 = (1.f - d.cw) * d.k * 0.5f;
    }
    if (highFrequency_ > 0.f) {
        const Design d = designAt(highAngle(), highBandwidth_);
        high_.p1 = 2.f * d.cw * d.k;
        high_.p2 = (d.alpha - 1.f) * d.k;
        high_.b1 = -(1.f + d.cw) * d.k;
        // The feed-forward terms cancel for a constant input, so the high-pass blocks it.
        high_.b0 = high_.b2 = (1.f + d.cw) * d.k * 0.5f;
    }
}

float CXOverEQ::process(float x) {
    // Both sections run even while their band is switched off, which keeps their history current
    // for the moment the switch turns on.
    const float lp = low_.step(x);
    const float hp = high_.step(x);
    const float lpOut = lowOn_ > 0.5f ? static_cast<float>(lp * lowFactor_) : lp;
    const float hpOut = highOn_ > 0.5f ? static_cast<float>(hp * highFactor_) : hp;
    // With x = 1, lp = 0.3, hp = 0.1 and only the low band on at factor 2, this gives 0.6 + 0.1 +
    // 0.6 = 1.3.
    return ((x - (hp + lp)) + hpOut) + lpOut;
}

void CXOverEQ::process(float x, float* low, float* mid, float* high) {
    *low = low_.step(x);
    *high = high_.step(x);
    *mid = x - (*low + *high);
}

namespace {

// Section::step on a copy in locals.
struct SectionRun {
    float p1, p2, b0, b1, b2, x1, x2, y1, y2;
    explicit SectionRun(const CXOverEQ::Section& s)
        : p1(s.p1), p2(s.p2), b0(s.b0), b1(s.b1), b2(s.b2), x1(s.x1), x2(s.x2), y1(s.y1), y2(s.y2) {}
    // Only the history goes back, since step leaves the coefficients alone.
    void store(CXOverEQ::Section& s) const {
        s.x1 = x1;
        s.x2 = x2;
        s.y1 = y1;
        s.y2 = y2;
    }
    inline float step(float x) {
        const float y = flushTiny(b1 * x1 + b2 * x2 + b0 * x + p2 * y2 + p1 * y1);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

// left and right must be different objects: with one object, both copies would start from the same
// history and the later store would overwrite the earlier.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CXOverEQ::processBlockPair(CXOverEQ& left, CXOverEQ& right, float* xLeft, float* xRight, float* lowLeft,
                                float* lowRight, float* highLeft, float* highRight, int n) {
    SectionRun lowL(left.low_), highL(left.high_), lowR(right.low_), highR(right.high_);
    for (int i = 0; i < n; ++i) {
        const float l = xLeft[i], r = xRight[i];
        const float ll = lowL.step(l), hl = highL.step(l);
        const float lr = lowR.step(r), hr = highR.step(r);
        lowLeft[i] = ll;
        highLeft[i] = hl;
        xLeft[i] = l - (ll + hl);
        lowRight[i] = lr;
        highRight[i] = hr;
        xRight[i] = r - (lr + hr);
    }
    lowL.store(left.low_);
    highL.store(left.high_);
    lowR.store(right.low_);
    highR.store(right.high_);
}
