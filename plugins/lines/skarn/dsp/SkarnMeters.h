// The Skarn line's peak meter laws, shared by its dynamics and equalisers.
#pragma once

#include <cmath>

#include "DspCommon.h"
#include "PredictedFlush.h"

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define SKARN_METER_LANES 1
#endif

// A larger signed sample lifts the meter, otherwise it falls by d.
inline void skarnMeterStep(float& m, float v, double d) {
  if (v > m)
    m = v;
  else
    m = (float)(m * d);
}

// The meter falls by d, a denormal result flushed to 0.
inline void skarnMeterFall(float& m, double d) { m = flushDenormal((float)(m * d)); }

// The flushed input sample; a non-finite one counts as silence, so it cannot
// latch the filters' states.
inline float skarnCleanInput(float x) { return std::isfinite(x) ? flushDenormal(x) : 0.f; }

// Four meters side by side, each stepped as skarnMeterStep and then
// flushDenormalPredicted step it: the same bits, in vector lanes where the
// processor has them. Load from and store to four floats.
class SkarnMeterQuad {
 public:
  SkarnMeterQuad(const float* meters, double d)
#if SKARN_METER_LANES
      : m(_mm_loadu_ps(meters)), fall(_mm_set1_pd(d)) {
  }
#else
      : fall(d) {
    for (int k = 0; k < 4; ++k) m[k] = meters[k];
  }
#endif

  void step(float v0, float v1, float v2, float v3) {
#if SKARN_METER_LANES
    const __m128 v = _mm_movelh_ps(_mm_unpacklo_ps(_mm_set_ss(v0), _mm_set_ss(v1)),
                                   _mm_unpacklo_ps(_mm_set_ss(v2), _mm_set_ss(v3)));
    const __m128 rising = _mm_cmpgt_ps(v, m);
    const __m128d low = _mm_mul_pd(_mm_cvtps_pd(m), fall);
    const __m128d high = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(m, m)), fall);
    const __m128 fallen = _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
    m = _mm_or_ps(_mm_and_ps(rising, v), _mm_andnot_ps(rising, fallen));
    // The flush's sum gives back every lane from kFlushUnchangedFrom up, so
    // it is taken for all four lanes when any is below.
    if (rarely(!flushKeepsLanes(m))) m = flushDenormalLanes(m);
#else
    const float v[4] = {v0, v1, v2, v3};
    for (int k = 0; k < 4; ++k) {
      skarnMeterStep(m[k], v[k], fall);
      m[k] = flushDenormalPredicted(m[k]);
    }
#endif
  }

  void store(float* meters) const {
#if SKARN_METER_LANES
    _mm_storeu_ps(meters, m);
#else
    for (int k = 0; k < 4; ++k) meters[k] = m[k];
#endif
  }

 private:
#if SKARN_METER_LANES
  __m128 m;
  __m128d fall;
#else
  float m[4];
  double fall;
#endif
};
