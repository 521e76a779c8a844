// Zero for a value whose exponent bits are all zero (zero or denormal), so
// the tank's recirculating states never run on denormals.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
#include <emmintrin.h>
#define TARNWELL_TANK_LANES 1
#endif

inline float flushTankValue(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (bits & 0x7f800000u) == 0 ? 0.f : v;
}

#if TARNWELL_TANK_LANES
// flushTankValue on four lanes.
inline __m128 flushTankLanes(__m128 v) {
  const __m128 exponent = _mm_castsi128_ps(_mm_set1_epi32(0x7f800000));
  const __m128 zero = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(_mm_and_ps(v, exponent)), _mm_setzero_si128()));
  return _mm_andnot_ps(zero, v);
}
#endif
