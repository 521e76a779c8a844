#include "CPassFilters.h"

#include <cmath>

#include "BiquadHistory.h"
#include "DspCommon.h"
#include "PredictedFlush.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_PASS_LANES 1
#endif

namespace {
constexpr double kPi = 3.141592653589793;
constexpr float kLn2 = 0.6931471805599453f;
constexpr float kTwoPoleMaxResonance = 0.98f;
}  // namespace

CPassFilters::CPassFilters() { reset(); }

void CPassFilters::reset() {
    for (int k = 0; k < 2; ++k) {
        x1[k] = x2[k] = y1[k] = y2[k] = 0.0;
        lastLow[k] = 0.0f;
        stage1[k] = stage2[k] = 0.0f;
    }
    cutoff = -1.0;
    resonance = -1.0;
}

void CPassFilters::designBiquad(double w, double r) {
    const double d = std::pow(10.0, -r * 0.05);
    const double theta = kPi * w;
    const double ds = d * std::sin(theta) / 2.0;
    const double beta = 0.5 * (1.0 - ds) / (1.0 + ds);
    const double gamma = (0.5 + beta) * std::cos(theta);
    const double k = (0.5 + beta - gamma) / 4.0;
    b0 = 2.0 * k;
    b1 = 4.0 * k;
    b2 = 2.0 * k;
    a1 = -2.0 * gamma;
    a2 = 2.0 * beta;
}

void CPassFilters::setCutoff(float x, float r, double rate, float lo, float hi) {
    // Written so that NaN limits, positions or resonances fall to the bounds.
    if (!(lo >= kLowestHz)) lo = kLowestHz;
    if (!(hi <= kHighestHz)) hi = kHighestHz;
    float fc = std::exp2(std::log(hi / lo) * x / kLn2) * lo;
    if (!(fc >= kLowestHz)) fc = kLowestHz;
    if (!(r >= -kResonanceLimitDb)) r = -kResonanceLimitDb;
    if (r > kResonanceLimitDb) r = kResonanceLimitDb;
    double w = 2.0 * fc / floorSampleRate(rate);
    if (!(w <= kHighestCutoff)) w = kHighestCutoff;
    if (w == cutoff && static_cast<double>(r) == resonance) return;
    const BiquadTerms before{b1, b2, a1, a2};
    designBiquad(w, r);
    cutoff = w;
    resonance = r;
    // The history is scaled, never the high-pass's previous low-pass output.
    const BiquadTerms after{b1, b2, a1, a2};
    for (int k = 0; k < 2; ++k) {
        const double g = historyScaleForChange(before, after, {x1[k], x2[k], y1[k], y2[k]});
        if (g == 1.0) continue;
        x1[k] *= g;
        x2[k] *= g;
        y1[k] *= g;
        y2[k] *= g;
    }
}

float CPassFilters::processBiquad(float x, int channel, float highPass) {
    const int k = channel & 1;
    const double previous = lastLow[k];
    const double yd = b0 * x + b1 * x1[k] + b2 * x2[k] - a1 * y1[k] - a2 * y2[k];
    const float y = flushDenormal(static_cast<float>(yd));
    x2[k] = x1[k];
    y2[k] = y1[k];
    x1[k] = flushDenormal(x);
    y1[k] = y;
    lastLow[k] = y;
    if (highPass < 0.5f) return y;
    // The high-pass takes the low-pass output of the previous sample.
    return flushDenormal(static_cast<float>(x - previous));
}

float CPassFilters::processTwoPole(int channel, float x, float q, float highPass) {
    const int k = channel & 1;
    // Before the first design the cutoff is -1, which would diverge; hold
    // the stages still instead.
    const float f = cutoff > 0.0 ? static_cast<float>(cutoff) : 0.0f;
    if (q > kTwoPoleMaxResonance) q = kTwoPoleMaxResonance;
    float& s1 = stage1[k];
    float& s2 = stage2[k];
    s1 = s1 + f * ((x - s1) + (q / (1.0f - f) + q) * (s1 - s2));
    s2 = s2 + f * (s1 - s2);
    return highPass >= 0.5f ? x - s2 : s2;
}

namespace {

// processBiquad's step on one channel's state held in locals.
struct BiquadRun {
    double c0, c1, c2, d1, d2;
    double x1, x2, y1, y2;
    float last;
    bool high;
    float step(float x) {
        const double previous = last;
        const double yd = c0 * x + c1 * x1 + c2 * x2 - d1 * y1 - d2 * y2;
        const float y = flushDenormal(static_cast<float>(yd));
        x2 = x1;
        y2 = y1;
        x1 = flushDenormal(x);
        y1 = y;
        last = y;
        return high ? flushDenormal(static_cast<float>(x - previous)) : y;
    }
};

}  // namespace

void CPassFilters::processBiquadBlock(float* v, int channel, float highPass, int n) {
    const int k = channel & 1;
    BiquadRun r{b0, b1, b2, a1, a2, x1[k], x2[k], y1[k], y2[k], lastLow[k], !(highPass < 0.5f)};
    for (int i = 0; i < n; ++i) v[i] = r.step(v[i]);
    x1[k] = r.x1;
    x2[k] = r.x2;
    y1[k] = r.y1;
    y2[k] = r.y2;
    lastLow[k] = r.last;
}

#if TARNWELL_PASS_LANES
namespace {

// BiquadRun's step for both channels of one filter, left in lane 0 and right
// in lane 1: each lane does what step does, in its order, so the bits are
// the same. The float values sit in the low two lanes of an __m128.
struct BiquadPair {
    __m128d c0, c1, c2, d1, d2;
    __m128d x1, x2, y1, y2;
    // The last output widened: y1 once a step has run, but not always
    // before (a design change scales y1 alone).
    __m128d last;
    bool high;

    static __m128 flush(__m128 v) { return flushDenormalLanes(v); }
    // Whether flush leaves both lanes as they are, expected true.
    static bool flushKeeps(__m128 v) { return !rarely(!flushKeepsLanes(v, 3)); }
    __m128 step(__m128 x) {
        const __m128d previous = last;
        const __m128d xd = _mm_cvtps_pd(x);
        __m128d yd = _mm_add_pd(_mm_mul_pd(c0, xd), _mm_mul_pd(c1, x1));
        yd = _mm_add_pd(yd, _mm_mul_pd(c2, x2));
        yd = _mm_sub_pd(yd, _mm_mul_pd(d1, y1));
        yd = _mm_sub_pd(yd, _mm_mul_pd(d2, y2));
        // The flushes tested first, so they stay out of the recursion's chain.
        __m128 y = _mm_cvtpd_ps(yd);
        if (!flushKeeps(y)) y = flush(y);
        x2 = x1;
        y2 = y1;
        x1 = flushKeeps(x) ? xd : _mm_cvtps_pd(flush(x));
        y1 = _mm_cvtps_pd(y);
        last = y1;
        return high ? flush(_mm_cvtpd_ps(_mm_sub_pd(xd, previous))) : y;
    }
};

BiquadPair pairOf(const BiquadRun& l, const BiquadRun& r) {
    return {_mm_set_pd(r.c0, l.c0), _mm_set_pd(r.c1, l.c1), _mm_set_pd(r.c2, l.c2), _mm_set_pd(r.d1, l.d1),
            _mm_set_pd(r.d2, l.d2), _mm_set_pd(r.x1, l.x1), _mm_set_pd(r.x2, l.x2), _mm_set_pd(r.y1, l.y1),
            _mm_set_pd(r.y2, l.y2), _mm_set_pd(r.last, l.last), l.high};
}

void unpair(const BiquadPair& p, BiquadRun& l, BiquadRun& r) {
    l.x1 = _mm_cvtsd_f64(p.x1);
    r.x1 = _mm_cvtsd_f64(_mm_unpackhi_pd(p.x1, p.x1));
    l.x2 = _mm_cvtsd_f64(p.x2);
    r.x2 = _mm_cvtsd_f64(_mm_unpackhi_pd(p.x2, p.x2));
    l.y1 = _mm_cvtsd_f64(p.y1);
    r.y1 = _mm_cvtsd_f64(_mm_unpackhi_pd(p.y1, p.y1));
    l.y2 = _mm_cvtsd_f64(p.y2);
    r.y2 = _mm_cvtsd_f64(_mm_unpackhi_pd(p.y2, p.y2));
    // Widened floats: the narrowing is exact.
    l.last = static_cast<float>(_mm_cvtsd_f64(p.last));
    r.last = static_cast<float>(_mm_cvtsd_f64(_mm_unpackhi_pd(p.last, p.last)));
}

}  // namespace
#endif

// Scalar where the build has no SSE lanes, as the single-channel step:
// packing the recursions into vector lanes is not to be left to chance where
// the bits must stay.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CPassFilters::processBiquadCascadeStereo(CPassFilters& a, float highA, CPassFilters& b, float highB, float* left,
                                              float* right, int n) {
    BiquadRun r[4] = {
        {a.b0, a.b1, a.b2, a.a1, a.a2, a.x1[0], a.x2[0], a.y1[0], a.y2[0], a.lastLow[0], !(highA < 0.5f)},
        {a.b0, a.b1, a.b2, a.a1, a.a2, a.x1[1], a.x2[1], a.y1[1], a.y2[1], a.lastLow[1], !(highA < 0.5f)},
        {b.b0, b.b1, b.b2, b.a1, b.a2, b.x1[0], b.x2[0], b.y1[0], b.y2[0], b.lastLow[0], !(highB < 0.5f)},
        {b.b0, b.b1, b.b2, b.a1, b.a2, b.x1[1], b.x2[1], b.y1[1], b.y2[1], b.lastLow[1], !(highB < 0.5f)},
    };
#if TARNWELL_PASS_LANES
    BiquadPair first = pairOf(r[0], r[1]), second = pairOf(r[2], r[3]);
    for (int i = 0; i < n; ++i) {
        const __m128 y = second.step(first.step(_mm_unpacklo_ps(_mm_load_ss(left + i), _mm_load_ss(right + i))));
        _mm_store_ss(left + i, y);
        _mm_store_ss(right + i, _mm_shuffle_ps(y, y, 1));
    }
    unpair(first, r[0], r[1]);
    unpair(second, r[2], r[3]);
#else
    for (int i = 0; i < n; ++i) {
        left[i] = r[2].step(r[0].step(left[i]));
        right[i] = r[3].step(r[1].step(right[i]));
    }
#endif
    CPassFilters* owners[4] = {&a, &a, &b, &b};
    for (int q = 0; q < 4; ++q) {
        const int k = q & 1;
        owners[q]->x1[k] = r[q].x1;
        owners[q]->x2[k] = r[q].x2;
        owners[q]->y1[k] = r[q].y1;
        owners[q]->y2[k] = r[q].y2;
        owners[q]->lastLow[k] = r[q].last;
    }
}
