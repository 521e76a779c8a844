// Elementwise loops over a run of samples, four at a time in the SSE lanes
// where the build evaluates floats in single precision: each sample goes
// through the same operations as the scalar tail, so the bits are the same.
#pragma once

#include "DspCommon.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_SAMPLE_LANES 1
#endif

namespace lanes {

// out[i] = flushDenormal(negate ? -in[i] : in[i]) * gain; out may be in.
// The lanes take -x + guard as guard - x, the same value (only a NaN's sign
// is the compiler's choice there, and the input guard keeps NaN out).
inline void flushedTimes(const float* in, float* out, int n, bool negate, float gain) {
  int i = 0;
#if TARNWELL_SAMPLE_LANES
  const __m128 guard = _mm_set1_ps(kDenormalGuard), g = _mm_set1_ps(gain);
  if (negate)
    for (; i + 4 <= n; i += 4)
      _mm_storeu_ps(out + i, _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(guard, _mm_loadu_ps(in + i)), guard), g));
  else
    for (; i + 4 <= n; i += 4)
      _mm_storeu_ps(out + i, _mm_mul_ps(_mm_sub_ps(_mm_add_ps(_mm_loadu_ps(in + i), guard), guard), g));
#endif
  for (; i < n; ++i) out[i] = flushDenormal(negate ? -in[i] : in[i]) * gain;
}

// out[i] = (in[i] + kDenormalGuard) * gain; out may be in.
inline void guardedTimes(const float* in, float* out, int n, float gain) {
  int i = 0;
#if TARNWELL_SAMPLE_LANES
  const __m128 guard = _mm_set1_ps(kDenormalGuard), g = _mm_set1_ps(gain);
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(out + i, _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(in + i), guard), g));
#endif
  for (; i < n; ++i) out[i] = (in[i] + kDenormalGuard) * gain;
}

// v[i] = flushDenormal(v[i]).
inline void flushAll(float* v, int n) {
  int i = 0;
#if TARNWELL_SAMPLE_LANES
  const __m128 guard = _mm_set1_ps(kDenormalGuard);
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(v + i, _mm_sub_ps(_mm_add_ps(_mm_loadu_ps(v + i), guard), guard));
#endif
  for (; i < n; ++i) v[i] = flushDenormal(v[i]);
}

// out[i] = in[i] * gain; out may be in.
inline void times(const float* in, float* out, int n, float gain) {
  int i = 0;
#if TARNWELL_SAMPLE_LANES
  const __m128 g = _mm_set1_ps(gain);
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(out + i, _mm_mul_ps(_mm_loadu_ps(in + i), g));
#endif
  for (; i < n; ++i) out[i] = in[i] * gain;
}

// l[i] = l[i] * (float)gains[i] * then, and the same for r.
inline void timesGains(float* l, float* r, const double* gains, int n, float then) {
  int i = 0;
#if TARNWELL_SAMPLE_LANES
  const __m128 t = _mm_set1_ps(then);
  for (; i + 4 <= n; i += 4) {
    const __m128 g = _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(gains + i)), _mm_cvtpd_ps(_mm_loadu_pd(gains + i + 2)));
    _mm_storeu_ps(l + i, _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(l + i), g), t));
    _mm_storeu_ps(r + i, _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(r + i), g), t));
  }
#endif
  for (; i < n; ++i) {
    l[i] = l[i] * (float)gains[i] * then;
    r[i] = r[i] * (float)gains[i] * then;
  }
}

}  // namespace lanes
