// The float biquad cascade's wavefront in four-lane vectors, for the block
// forms that feed it: tickBiquadCascade from the stretch itself, others from
// a stage of their own run in the same pass. Defines TARNWELL_BIQUAD_LANES
// where the lanes exist (SSE2 with floats evaluated at their own width).
#pragma once

#include "BiquadFilter.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_BIQUAD_LANES 1
#endif

#if TARNWELL_BIQUAD_LANES
namespace biquad_wave {

// The most filters one wavefront takes.
constexpr int kMaxFilters = 12;

// Four filter lanes (the pairing is runWave's). Each lane does in single
// precision what tickBiquad does, in the same order, so the bits are the same.
struct BiquadLanes {
    __m128 b0, b1, b2, a1, a2, x1, x2, y1, y2;
};

inline __m128 stepLanes(BiquadLanes& s, __m128 x) {
    __m128 y = _mm_add_ps(_mm_mul_ps(s.b0, x), _mm_mul_ps(s.b1, s.x1));
    y = _mm_add_ps(y, _mm_mul_ps(s.b2, s.x2));
    y = _mm_add_ps(y, _mm_mul_ps(s.a1, s.y1));
    y = _mm_add_ps(y, _mm_mul_ps(s.a2, s.y2));
    // A zero exponent (denormal or zero) comes out as +0.
    const __m128i exponent = _mm_and_si128(_mm_castps_si128(y), _mm_set1_epi32(0x7F800000));
    y = _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(exponent, _mm_setzero_si128())), y);
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}

inline __m128 chooseLanes(__m128 on, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(on, a), _mm_andnot_ps(on, b)); }

// A step that keeps the old state in the lanes not on.
inline __m128 stepLanesWhere(BiquadLanes& s, __m128 x, __m128 on) {
    BiquadLanes t = s;
    const __m128 y = stepLanes(t, x);
    s.x1 = chooseLanes(on, t.x1, s.x1);
    s.x2 = chooseLanes(on, t.x2, s.x2);
    s.y1 = chooseLanes(on, t.y1, s.y1);
    s.y2 = chooseLanes(on, t.y2, s.y2);
    return y;
}

inline __m128 lanesOn(bool low, bool high) {
    const int l = low ? -1 : 0, h = high ? -1 : 0;
    return _mm_castsi128_ps(_mm_setr_epi32(l, l, h, h));
}

// Filters 2p and 2p+1 share vector p: lanes 0 and 1 the earlier filter's
// left and right, lanes 2 and 3 the later one's. The cascade runs as a
// wavefront: filter j lags the input by lag(j) samples, taking in each pass
// an output its predecessor gave in an earlier pass, so no filter waits on
// another within a pass and the recursions overlap. The later filter of a
// vector lags its partner by two samples, so the vector's own feed from
// one half to the other spans two passes and is not the loop's bound. Each
// filter still steps its samples in order with tickBiquad's operations. An
// odd count leaves the upper half of the last vector idle on a spare filter.
inline int waveLag(int j) { return (j / 2) * 3 + (j & 1) * 2; }

// input(t), called once for each t in 0..n in order, gives sample t of both
// channels in lanes 0 and 1; the cascade's output for sample t is stored to
// left[t] and right[t] in a later pass or the same one, never before
// input(t) was taken, so input may read the stretch it writes.
// The count is the template's, so every vector's place is fixed and the
// vectors can stay in registers.
template <int Count, class Input>
void runWave(BiquadFilter* const* lf, BiquadFilter* const* rf, Input input, float* left, float* right, int n) {
    constexpr int P = (Count + 1) / 2;
    constexpr int count = Count;
    BiquadFilter idle[2];
    BiquadLanes s[P];
    for (int p = 0; p < P; ++p) {
        const int j = 2 * p;
        BiquadFilter& l1 = j + 1 < count ? *lf[j + 1] : idle[0];
        BiquadFilter& r1 = j + 1 < count ? *rf[j + 1] : idle[1];
        const BiquadFilter& l0 = *lf[j];
        const BiquadFilter& r0 = *rf[j];
        s[p] = {_mm_setr_ps(l0.b0, r0.b0, l1.b0, r1.b0), _mm_setr_ps(l0.b1, r0.b1, l1.b1, r1.b1),
                _mm_setr_ps(l0.b2, r0.b2, l1.b2, r1.b2), _mm_setr_ps(l0.a1, r0.a1, l1.a1, r1.a1),
                _mm_setr_ps(l0.a2, r0.a2, l1.a2, r1.a2), _mm_setr_ps(l0.x1, r0.x1, l1.x1, r1.x1),
                _mm_setr_ps(l0.x2, r0.x2, l1.x2, r1.x2), _mm_setr_ps(l0.y1, r0.y1, l1.y1, r1.y1),
                _mm_setr_ps(l0.y2, r0.y2, l1.y2, r1.y2)};
    }
    // out[p]: vector p's result of the pass before; older[p]: of the one before that.
    __m128 out[P], older[P];
    for (int p = 0; p < P; ++p) out[p] = older[p] = _mm_setzero_ps();
    constexpr int last = count - 1;
    const int lag = waveLag(last);
    constexpr bool lastHigh = (last & 1) != 0;
    // The lower half from the previous vector's upper half one pass back (or
    // the input), the upper half from this vector's lower half two back.
    auto feed = [&](int p, __m128 in) {
        return p == 0 ? _mm_movelh_ps(in, older[0]) : _mm_shuffle_ps(out[p - 1], older[p], _MM_SHUFFLE(1, 0, 3, 2));
    };
    auto emit = [&](int t) {
        __m128 v = out[last / 2];
        if (lastHigh) v = _mm_movehl_ps(v, v);
        _mm_store_ss(left + t - lag, v);
        _mm_store_ss(right + t - lag, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
    };
    // Filter j is on in pass t while t - lag(j) is a sample of the stretch.
    auto on = [&](int j, int t) { return waveLag(j) <= t && t - waveLag(j) < n; };
    auto edgePass = [&](int t) {
        const __m128 in = t < n ? input(t) : _mm_setzero_ps();
        for (int p = P - 1; p >= 0; --p) {
            const __m128 x = feed(p, in);
            older[p] = out[p];
            out[p] = stepLanesWhere(s[p], x, lanesOn(on(2 * p, t), on(2 * p + 1, t)));
        }
        if (t >= lag) emit(t);
    };
    const int passes = n + lag;
    int t = 0;
    for (; t < passes && (t < lag || t >= n); ++t) edgePass(t);
    // Between the edges every filter is on, so a vector's last two results
    // are its y1 and y2 in every lane a later filter or the output takes.
    // The run works on a copy that only fixed places reach, so the copy can
    // stay in registers.
    if (t < n) {
        BiquadLanes r[P];
#pragma GCC unroll 8
        for (int p = 0; p < P; ++p) r[p] = s[p];
        for (; t < n; ++t) {
            const __m128 in = input(t);
#pragma GCC unroll 8
            for (int p = P - 1; p >= 0; --p) {
                const __m128 x = p == 0 ? _mm_movelh_ps(in, r[0].y2)
                                        : _mm_shuffle_ps(r[p - 1].y1, r[p].y2, _MM_SHUFFLE(1, 0, 3, 2));
                stepLanes(r[p], x);
            }
            __m128 v = r[last / 2].y1;
            if (lastHigh) v = _mm_movehl_ps(v, v);
            _mm_store_ss(left + t - lag, v);
            _mm_store_ss(right + t - lag, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
        }
#pragma GCC unroll 8
        for (int p = 0; p < P; ++p) {
            s[p] = r[p];
            out[p] = r[p].y1;
            older[p] = r[p].y2;
        }
    }
    for (; t < passes; ++t) edgePass(t);
    for (int p = 0; p < P; ++p) {
        const int j = 2 * p;
        alignas(16) float v[4][4];
        _mm_store_ps(v[0], s[p].x1);
        _mm_store_ps(v[1], s[p].x2);
        _mm_store_ps(v[2], s[p].y1);
        _mm_store_ps(v[3], s[p].y2);
        BiquadFilter* f[4] = {lf[j], rf[j], j + 1 < count ? lf[j + 1] : &idle[0], j + 1 < count ? rf[j + 1] : &idle[1]};
        for (int q = 0; q < 4; ++q) {
            f[q]->x1 = v[0][q];
            f[q]->x2 = v[1][q];
            f[q]->y1 = v[2][q];
            f[q]->y2 = v[3][q];
        }
    }
}

// runWave for count filters, 1..kMaxFilters.
template <class Input>
void runWaveOf(BiquadFilter* const* lf, BiquadFilter* const* rf, int count, Input input, float* left, float* right,
               int n) {
    switch (count) {
    case 1: runWave<1>(lf, rf, input, left, right, n); break;
    case 2: runWave<2>(lf, rf, input, left, right, n); break;
    case 3: runWave<3>(lf, rf, input, left, right, n); break;
    case 4: runWave<4>(lf, rf, input, left, right, n); break;
    case 5: runWave<5>(lf, rf, input, left, right, n); break;
    case 6: runWave<6>(lf, rf, input, left, right, n); break;
    case 7: runWave<7>(lf, rf, input, left, right, n); break;
    case 8: runWave<8>(lf, rf, input, left, right, n); break;
    case 9: runWave<9>(lf, rf, input, left, right, n); break;
    case 10: runWave<10>(lf, rf, input, left, right, n); break;
    case 11: runWave<11>(lf, rf, input, left, right, n); break;
    default: runWave<12>(lf, rf, input, left, right, n); break;
    }
}

}  // namespace biquad_wave
#endif
