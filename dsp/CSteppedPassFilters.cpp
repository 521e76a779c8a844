#include "CSteppedPassFilters.h"

#include <cmath>

#include "DspCommon.h"
#include "PredictedFlush.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_PASS_LANES 1
#endif

namespace {
// The step of a setting; anything outside 0..1 (NaN included) is no step,
// so no frequency table is read with it.
int stepOf(float x) {
    const float v = 5.0f * x;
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
    if (highPassSwitch > 0.0f) x = tick(highPass, x);
    if (lowPassSwitch > 0.0f) x = tick(lowPass, x);
    *out = x;
    return x;
}

#if TARNWELL_PASS_LANES
namespace {

// One filter of each channel in the two double lanes, doing what tick does
// in the same order.
struct PassLanes {
    __m128d b0, b1, b2, a1, a2, x1, x2, y1, y2;
};

// The first K filters of chain[0] (left) and chain[1] (right) in lanes,
// run in turn on each sample pair; the state goes back with store.
template <class Filter, int K>
struct PassChain {
    Filter* (*chain)[2];
    PassLanes s[K];
    __m128d x0[K];
    __m128 guard = _mm_set1_ps(kDenormalGuard);
    __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 identity = _mm_set1_ps(kFlushUnchangedFrom);

    explicit PassChain(Filter* (*sides)[2]) : chain(sides) {
        for (int k = 0; k < K; ++k) {
            const Filter& a = *chain[0][k];
            const Filter& b = *chain[1][k];
            s[k] = {_mm_setr_pd(a.nb0, b.nb0), _mm_setr_pd(a.nb1, b.nb1), _mm_setr_pd(a.nb2, b.nb2),
                    _mm_setr_pd(a.na1, b.na1), _mm_setr_pd(a.na2, b.na2), _mm_setr_pd(a.x1, b.x1),
                    _mm_setr_pd(a.x2, b.x2), _mm_setr_pd(a.y1, b.y1), _mm_setr_pd(a.y2, b.y2)};
            x0[k] = _mm_setr_pd(a.x0, b.x0);
        }
    }

    // The left and right samples in lanes 0 and 1, in and out.
    __m128 step(__m128 v) {
#pragma GCC unroll 4
        for (int k = 0; k < K; ++k) {
            PassLanes& f = s[k];
            const __m128d x = _mm_cvtps_pd(v);
            __m128d yd = _mm_add_pd(_mm_mul_pd(f.b0, x), _mm_mul_pd(f.b1, f.x1));
            yd = _mm_add_pd(yd, _mm_mul_pd(f.b2, f.x2));
            yd = _mm_sub_pd(yd, _mm_mul_pd(f.a1, f.y1));
            yd = _mm_sub_pd(yd, _mm_mul_pd(f.a2, f.y2));
            // flushDenormalPredicted in both lanes: when both are that large
            // the sum would give them back, and the branch keeps the two
            // additions off the recursion's path.
            v = _mm_cvtpd_ps(yd);
            const __m128 large = _mm_cmpge_ps(_mm_and_ps(v, magnitude), identity);
            if (__builtin_expect((_mm_movemask_ps(large) & 3) != 3, 0)) v = _mm_sub_ps(_mm_add_ps(v, guard), guard);
            f.x2 = f.x1;
            f.x1 = x;
            x0[k] = x;
            f.y2 = f.y1;
            f.y1 = _mm_cvtps_pd(v);
        }
        return v;
    }

    void store() const {
        for (int k = 0; k < K; ++k) {
            double lo[2], hi[2];
            Filter& a = *chain[0][k];
            Filter& b = *chain[1][k];
            _mm_storeu_pd(lo, x0[k]);
            a.x0 = lo[0];
            b.x0 = lo[1];
            _mm_storeu_pd(lo, s[k].x1);
            _mm_storeu_pd(hi, s[k].x2);
            a.x1 = lo[0];
            b.x1 = lo[1];
            a.x2 = hi[0];
            b.x2 = hi[1];
            _mm_storeu_pd(lo, s[k].y1);
            _mm_storeu_pd(hi, s[k].y2);
            a.y1 = lo[0];
            b.y1 = lo[1];
            a.y0 = lo[0];
            b.y0 = lo[1];
            a.y2 = hi[0];
            b.y2 = hi[1];
        }
    }
};

inline __m128 pairAt(const float* l, const float* r, int i) {
    return _mm_unpacklo_ps(_mm_load_ss(l + i), _mm_load_ss(r + i));
}

}  // namespace
#endif

int CSteppedPassFilters::sharedChain(CSteppedPassFilters& left, CSteppedPassFilters& right, Filter* (*chain)[2]) {
    const bool high = left.highPassSwitch > 0.0f, low = left.lowPassSwitch > 0.0f;
    if (high != (right.highPassSwitch > 0.0f) || low != (right.lowPassSwitch > 0.0f)) return -1;
    int k = 0;
    if (high) {
        chain[0][k] = &left.highPass;
        chain[1][k++] = &right.highPass;
    }
    if (low) {
        chain[0][k] = &left.lowPass;
        chain[1][k++] = &right.lowPass;
    }
    return k;
}

void CSteppedPassFilters::processBlockStereo(CSteppedPassFilters& left, CSteppedPassFilters& right, float* l,
                                             float* r, int n) {
    if (!(left.highPassSwitch > 0.0f) && !(left.lowPassSwitch > 0.0f) && !(right.highPassSwitch > 0.0f) &&
        !(right.lowPassSwitch > 0.0f))
        return;  // both off on both sides: process passes every sample as it is
#if TARNWELL_PASS_LANES
    Filter* chain[2][2];
    const int k = n > 0 ? sharedChain(left, right, chain) : -1;
    auto run = [&](auto& pass) {
        for (int i = 0; i < n; ++i) {
            const __m128 v = pass.step(pairAt(l, r, i));
            _mm_store_ss(l + i, v);
            _mm_store_ss(r + i, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
        }
        pass.store();
    };
    if (k == 1) {
        PassChain<Filter, 1> pass(chain);
        run(pass);
        return;
    }
    if (k == 2) {
        PassChain<Filter, 2> pass(chain);
        run(pass);
        return;
    }
#endif
    for (int i = 0; i < n; ++i) {
        left.CSteppedPassFilters::process(l[i], &l[i]);
        right.CSteppedPassFilters::process(r[i], &r[i]);
    }
}
