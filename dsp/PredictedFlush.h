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
