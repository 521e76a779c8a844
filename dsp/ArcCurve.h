// The two-arc transfer curve of the tube stages: for x >= 0
//   gain * (posOffset + root((posSpan - x) * x + posConstant)),
// else
//   -gain * (negOffset + root(negConstant - (x + negShift) * x)),
// with root(v) = sqrt(|v|), 0 for |v| <= 1e-9 (and for NaN). The run form
// takes four samples at a time in the SSE lanes, choosing the constants by
// sign, with the same operations on each sample: the same bits as the
// scalar form.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "DspCommon.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_ARC_LANES 1
#endif

struct ArcCurve {
  static constexpr float kDeadZone = 1e-9f;

  float gain = 0.f, posOffset = 0.f, posSpan = 0.f, posConstant = 0.f;
  float negOffset = 0.f, negConstant = 0.f, negShift = 0.f;

  static float root(float v) {
    if (v > kDeadZone) return std::sqrt(v);
    if (v < -kDeadZone) return std::sqrt(-v);
    return 0.f;
  }

  float operator()(float x) const {
    return x >= 0.f ? gain * (posOffset + root((posSpan - x) * x + posConstant))
                    : -gain * (negOffset + root(negConstant - (x + negShift) * x));
  }

  // A sample as the tube warmer takes it: non-finite as 0, then flushed.
  static float cleaned(float x) { return flushDenormal(std::isfinite(x) ? x : 0.f); }

  // out[i] = (*this)(x) for n samples, x = in[i], or cleaned(in[i]) when
  // clean is set; out may be in.
  void run(const float* in, float* out, int n, bool clean = false) const {
    int i = 0;
#if TARNWELL_ARC_LANES
    const __m128 g = _mm_set1_ps(gain), ng = _mm_set1_ps(-gain);
    const __m128 po = _mm_set1_ps(posOffset), ps = _mm_set1_ps(posSpan), pc = _mm_set1_ps(posConstant);
    const __m128 no = _mm_set1_ps(negOffset), nc = _mm_set1_ps(negConstant), ns = _mm_set1_ps(negShift);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 dead = _mm_set1_ps(kDeadZone), guard = _mm_set1_ps(kDenormalGuard);
    const __m128i exponent = _mm_set1_epi32(0x7F800000);
    for (; i + 4 <= n; i += 4) {
      __m128 x = _mm_loadu_ps(in + i);
      if (clean) {
        const __m128i e = _mm_and_si128(_mm_castps_si128(x), exponent);
        x = _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(e, exponent)), x);
        x = _mm_sub_ps(_mm_add_ps(x, guard), guard);
      }
      const __m128 pos = _mm_cmpge_ps(x, _mm_setzero_ps());
      const __m128 up = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(ps, x), x), pc);
      const __m128 down = _mm_sub_ps(nc, _mm_mul_ps(_mm_add_ps(x, ns), x));
      const __m128 v = _mm_or_ps(_mm_and_ps(pos, up), _mm_andnot_ps(pos, down));
      const __m128 a = _mm_and_ps(v, magnitude);
      const __m128 r = _mm_and_ps(_mm_sqrt_ps(a), _mm_cmpgt_ps(a, dead));
      const __m128 off = _mm_or_ps(_mm_and_ps(pos, po), _mm_andnot_ps(pos, no));
      const __m128 k = _mm_or_ps(_mm_and_ps(pos, g), _mm_andnot_ps(pos, ng));
      _mm_storeu_ps(out + i, _mm_mul_ps(k, _mm_add_ps(off, r)));
    }
#endif
    for (; i < n; ++i) out[i] = (*this)(clean ? cleaned(in[i]) : in[i]);
  }
};
