// flushDenormal(v) for a recursion's dependent steps: from 2^-34 up, half a
// unit in the last place exceeds the 1e-18 guard, so (v + 1e-18) - 1e-18
// rounds back to v and the two additions can be skipped. Audio almost never
// lies below that, so the test is predicted and the additions leave the
// chain of dependent steps. NaN fails the test and stays NaN.
#pragma once

#include <cmath>

#include "DspCommon.h"

constexpr float kFlushUnchangedFrom = 0x1p-34f;

inline float flushDenormalPredicted(float v) {
#if defined(__GNUC__)
  if (__builtin_expect(std::fabs(v) >= kFlushUnchangedFrom, 1)) return v;
#else
  if (std::fabs(v) >= kFlushUnchangedFrom) return v;
#endif
  return flushDenormal(v);
}

// flushDenormal(flushDenormal(v)) with the one test: where the first leaves v
// as it is, so does the second.
inline float flushTwicePredicted(float v) {
#if defined(__GNUC__)
  if (__builtin_expect(std::fabs(v) >= kFlushUnchangedFrom, 1)) return v;
#else
  if (std::fabs(v) >= kFlushUnchangedFrom) return v;
#endif
  return flushDenormal(flushDenormal(v));
}

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>

// flushDenormal in each float lane.
inline __m128 flushDenormalLanes(__m128 v) {
  const __m128 guard = _mm_set1_ps(kDenormalGuard);
  return _mm_sub_ps(_mm_add_ps(v, guard), guard);
}

// All ones in each lane that flushDenormal gives back as it is
// (flushDenormalPredicted's test lane by lane; a NaN lane fails it).
inline __m128 flushUnchangedLanes(__m128 v) {
  const __m128 magnitude = _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
  return _mm_cmpge_ps(magnitude, _mm_set1_ps(kFlushUnchangedFrom));
}

// Whether flushDenormal gives back every lane in mask as it is.
inline bool flushKeepsLanes(__m128 v, int mask = 15) {
  return (_mm_movemask_ps(flushUnchangedLanes(v)) & mask) == mask;
}
#endif
