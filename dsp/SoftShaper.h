// The cubic soft saturation x - x^3/6 in front of the output limiters. The
// cubic peaks at |x| = sqrt(2) and then falls, changing sign beyond sqrt(6),
// so louder inputs are held at the peak value 2*sqrt(2)/3 instead of folding
// back; below sqrt(2) the cubic is unchanged.
#pragma once

#include <cmath>

#include "DspCommon.h"
#include "FloatLanes.h"

constexpr float kShaperKnee = 1.41421354f;   // the largest float below sqrt(2)
constexpr float kShaperPeak = 0.94280904f;   // 2*sqrt(2)/3

inline float softShape(float x) {
    if (rarely(std::fabs(x) > kShaperKnee)) return x > 0.0f ? kShaperPeak : -kShaperPeak;
    return x - x * x * x * 0.16666667f;
}

#if TARNWELL_FLOAT_LANES
// isfinite(x) ? softShape(x) : 0 on four samples in the float lanes, each
// with the scalar form's operations: the cubic, the held peak beyond the
// knee, 0 for a non-finite sample.
inline __m128 finiteSoftShapeLanes(__m128 x) {
    const __m128 magnitude = _mm_and_ps(x, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
    const __m128 finite = _mm_cmple_ps(magnitude, _mm_set1_ps(3.40282347e38f));
    const __m128 over = _mm_cmpgt_ps(magnitude, _mm_set1_ps(kShaperKnee));
    const __m128 positive = _mm_cmpgt_ps(x, _mm_setzero_ps());
    const __m128 peak =
        _mm_or_ps(_mm_and_ps(positive, _mm_set1_ps(kShaperPeak)), _mm_andnot_ps(positive, _mm_set1_ps(-kShaperPeak)));
    const __m128 cubic = _mm_sub_ps(x, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(x, x), x), _mm_set1_ps(0.16666667f)));
    return _mm_and_ps(finite, _mm_or_ps(_mm_and_ps(over, peak), _mm_andnot_ps(over, cubic)));
}
#endif
