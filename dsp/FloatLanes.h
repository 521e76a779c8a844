// Elementwise float loops over a stretch, four samples at a time in the SSE
// lanes where the build has them: each lane runs the scalar form's
// operations in its order, so every sample has the bits of the plain loop.
#pragma once

#include <cmath>
#include <cstring>

#include "DspCommon.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_FLOAT_LANES 1
#endif

namespace lanes {

// out[i] = (in[i] + kDenormalGuard) * gain.
inline void guardedScale(const float* in, float gain, float* out, int n) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  const __m128 g = _mm_set1_ps(gain), guard = _mm_set1_ps(kDenormalGuard);
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(out + i, _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(in + i), guard), g));
#endif
  for (; i < n; ++i) out[i] = (in[i] + kDenormalGuard) * gain;
}

// out[i] = gain * in[i].
inline void scale(const float* in, float gain, float* out, int n) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  const __m128 g = _mm_set1_ps(gain);
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(out + i, _mm_mul_ps(g, _mm_loadu_ps(in + i)));
#endif
  for (; i < n; ++i) out[i] = gain * in[i];
}

// v[i] = v[i] * k + add[i].
inline void scaleAdd(float* v, float k, const float* add, int n) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  const __m128 kk = _mm_set1_ps(k);
  for (; i + 4 <= n; i += 4)
    _mm_storeu_ps(v + i, _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(v + i), kk), _mm_loadu_ps(add + i)));
#endif
  for (; i < n; ++i) v[i] = v[i] * k + add[i];
}

// v[i] = a * w[i] + b * v[i].
inline void blend(float* v, float a, const float* w, float b, int n) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  const __m128 aa = _mm_set1_ps(a), bb = _mm_set1_ps(b);
  for (; i + 4 <= n; i += 4)
    _mm_storeu_ps(v + i, _mm_add_ps(_mm_mul_ps(aa, _mm_loadu_ps(w + i)), _mm_mul_ps(bb, _mm_loadu_ps(v + i))));
#endif
  for (; i < n; ++i) v[i] = a * w[i] + b * v[i];
}

// v[i] += c.
inline void offset(float* v, float c, int n) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  const __m128 cc = _mm_set1_ps(c);
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(v + i, _mm_add_ps(_mm_loadu_ps(v + i), cc));
#endif
  for (; i < n; ++i) v[i] += c;
}

// out[i] = (a[i] + b[i]) + c[i].
inline void sum3(const float* a, const float* b, const float* c, float* out, int n) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  for (; i + 4 <= n; i += 4)
    _mm_storeu_ps(out + i, _mm_add_ps(_mm_add_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i)), _mm_loadu_ps(c + i)));
#endif
  for (; i < n; ++i) out[i] = (a[i] + b[i]) + c[i];
}

// v[i] = v[i] > 1 ? 1 : (v[i] < -1 ? -1 : v[i]); a NaN stays.
inline void clampUnit(float* v, int n) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  // minps and maxps give their second operand when either is NaN.
  const __m128 one = _mm_set1_ps(1.0f), minusOne = _mm_set1_ps(-1.0f);
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(v + i, _mm_max_ps(minusOne, _mm_min_ps(one, _mm_loadu_ps(v + i))));
#endif
  for (; i < n; ++i) v[i] = v[i] > 1.0f ? 1.0f : (v[i] < -1.0f ? -1.0f : v[i]);
}

// out[i] = isfinite(in[i]) ? in[i] : 0.
inline void finiteOrZero(const float* in, float* out, int n) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  const __m128 mask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)), largest = _mm_set1_ps(3.40282347e38f);
  for (; i + 4 <= n; i += 4) {
    const __m128 v = _mm_loadu_ps(in + i);
    _mm_storeu_ps(out + i, _mm_and_ps(_mm_cmple_ps(_mm_and_ps(v, mask), largest), v));
  }
#endif
  for (; i < n; ++i) out[i] = std::isfinite(in[i]) ? in[i] : 0.0f;
}

// out[i] = flushDenormal(negate ? -in[i] : in[i]) * gain; out may be in.
// The lanes take -x + guard as guard - x, the same value (only a NaN's sign
// is the compiler's choice there, and the input guard keeps NaN out).
inline void flushedTimes(const float* in, float* out, int n, bool negate, float gain) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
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

// v[i] = flushDenormal(v[i]).
inline void flushAll(float* v, int n) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  const __m128 guard = _mm_set1_ps(kDenormalGuard);
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(v + i, _mm_sub_ps(_mm_add_ps(_mm_loadu_ps(v + i), guard), guard));
#endif
  for (; i < n; ++i) v[i] = flushDenormal(v[i]);
}

// l[i] = l[i] * (float)gains[i] * then, and the same for r.
inline void timesGains(float* l, float* r, const double* gains, int n, float then) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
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

// A body written once for a float and for a Quad (a generic lambda taking
// (int i, auto lane)) over frames i.. of its spans: forEachQuad calls it with
// a Quad while four frames remain (where the build has the lanes), then with
// a float frame by frame. Reads and writes go through load<T> and store, so
// the same text is the scalar form and the lane form.
#if TARNWELL_FLOAT_LANES
typedef float Quad __attribute__((vector_size(16)));
#endif

template <class T>
inline T load(const float* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
inline void store(float* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

template <class Body>
inline void forEachQuad(int n, Body body) {
  int i = 0;
#if TARNWELL_FLOAT_LANES
  for (; i + 4 <= n; i += 4) body(i, Quad{});
#endif
  for (; i < n; ++i) body(i, 0.f);
}

}  // namespace lanes
