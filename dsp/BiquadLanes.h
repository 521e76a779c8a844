// Four biquads side by side in one SSE vector, for wavefronts over chains of
// filters (tickBiquadCascade's, and chains with other stages between the
// filters). Each lane does in single precision what tickBiquad does, in the
// same order, so the bits are the same. Where the build evaluates floats
// wider than single precision, TARNWELL_BIQUAD_LANES stays undefined and
// callers keep their scalar forms.
#pragma once

#include "BiquadFilter.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_BIQUAD_LANES 1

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

// stepLanes without moving the history: unturned it reads x1 and y1 as the
// newer samples and writes x and y over x2 and y2, turned the other way
// round. An unturned step then a turned one leave the state as two
// stepLanes do, with the same bits and none of the moves.
template <bool Turned>
inline __m128 stepLanesInPlace(BiquadLanes& s, __m128 x) {
    __m128& newerX = Turned ? s.x2 : s.x1;
    __m128& olderX = Turned ? s.x1 : s.x2;
    __m128& newerY = Turned ? s.y2 : s.y1;
    __m128& olderY = Turned ? s.y1 : s.y2;
    __m128 y = _mm_add_ps(_mm_mul_ps(s.b0, x), _mm_mul_ps(s.b1, newerX));
    y = _mm_add_ps(y, _mm_mul_ps(s.b2, olderX));
    y = _mm_add_ps(y, _mm_mul_ps(s.a1, newerY));
    y = _mm_add_ps(y, _mm_mul_ps(s.a2, olderY));
    const __m128i exponent = _mm_and_si128(_mm_castps_si128(y), _mm_set1_epi32(0x7F800000));
    y = _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(exponent, _mm_setzero_si128())), y);
    olderX = x;
    olderY = y;
    return y;
}

// Lanes of a where on is all ones, of b elsewhere.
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

// Lanes 0 and 1 on with low, 2 and 3 with high.
inline __m128 lanesOn(bool low, bool high) {
    const int l = low ? -1 : 0, h = high ? -1 : 0;
    return _mm_castsi128_ps(_mm_setr_epi32(l, l, h, h));
}

// Filters a, b, c and d (coefficients and state) into lanes 0 to 3.
inline BiquadLanes loadLanes(const BiquadFilter& a, const BiquadFilter& b, const BiquadFilter& c,
                             const BiquadFilter& d) {
    return {_mm_setr_ps(a.b0, b.b0, c.b0, d.b0), _mm_setr_ps(a.b1, b.b1, c.b1, d.b1),
            _mm_setr_ps(a.b2, b.b2, c.b2, d.b2), _mm_setr_ps(a.a1, b.a1, c.a1, d.a1),
            _mm_setr_ps(a.a2, b.a2, c.a2, d.a2), _mm_setr_ps(a.x1, b.x1, c.x1, d.x1),
            _mm_setr_ps(a.x2, b.x2, c.x2, d.x2), _mm_setr_ps(a.y1, b.y1, c.y1, d.y1),
            _mm_setr_ps(a.y2, b.y2, c.y2, d.y2)};
}

// The lanes' state back into the filters loadLanes took them from.
inline void storeLaneStates(const BiquadLanes& s, BiquadFilter& a, BiquadFilter& b, BiquadFilter& c,
                            BiquadFilter& d) {
    alignas(16) float v[4][4];
    _mm_store_ps(v[0], s.x1);
    _mm_store_ps(v[1], s.x2);
    _mm_store_ps(v[2], s.y1);
    _mm_store_ps(v[3], s.y2);
    BiquadFilter* f[4] = {&a, &b, &c, &d};
    for (int q = 0; q < 4; ++q) {
        f[q]->x1 = v[0][q];
        f[q]->x2 = v[1][q];
        f[q]->y1 = v[2][q];
        f[q]->y2 = v[3][q];
    }
}

// Where the processor has AVX (asked once, at load), tickBiquadCascade's
// wavefront takes four stereo filters per eight-float vector in place of two
// per four-float one: the same operations in each lane, no fused ones, so
// the same bits. Windows builds keep the four-float form (their compilers
// do not align the stack for eight-float spills).
#if defined(__GNUC__) && !defined(_WIN32)
#define TARNWELL_BIQUAD_WIDE_LANES 1
#endif

// Whether this build and processor run the eight-float form.
bool wideBiquadLanes();
// tickBiquadCascade in the form chosen: wide needs wideBiquadLanes().
void tickBiquadCascadeLanes(BiquadFilter* const* leftFilters, BiquadFilter* const* rightFilters, int count,
                            float* left, float* right, int n, bool wide);

#endif
