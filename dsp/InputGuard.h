// The guard every input sample passes before it reaches a recursive stage or
// a detector. Hosts and validators hand over NaN, infinities and finite
// values far beyond any real signal; one such sample would otherwise stay in
// a filter's or a detector's state for good.
//
//   kInputBound          1000 (+60 dBFS): the largest magnitude let through
//   isGuardedSample(x)   x already within the bound (false for NaN and +-inf)
//   guardInputSample(x)  NaN and +-inf give 0 (silence); a finite x beyond
//                        the bound gives the bound with x's sign; every other
//                        x comes back bit for bit
//   allWithin(x, n, b)   every one of n samples finite and within +-b: one
//                        sweep in eight lanes, cheap enough for every block
#pragma once

#include <cmath>
#include <cstdint>

constexpr float kInputBound = 1000.0f;

inline bool isGuardedSample(float x) { return x >= -kInputBound && x <= kInputBound; }

inline float guardInputSample(float x) {
    if (isGuardedSample(x)) return x;
    // x - x is 0 for a finite x and NaN for an infinity or NaN.
    if (x - x != 0.0f) return 0.0f;
    return x > 0.0f ? kInputBound : -kInputBound;
}

inline bool allWithin(const float* x, int32_t n, float bound) {
    // Eight integer lanes of a comparison that NaN fails; they vectorise.
    constexpr int kLanes = 8;
    int32_t within[kLanes] = {1, 1, 1, 1, 1, 1, 1, 1};
    int32_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
        for (int k = 0; k < kLanes; ++k) within[k] &= std::fabs(x[i + k]) <= bound;
    int32_t all = 1;
    for (; i < n; ++i) all &= std::fabs(x[i]) <= bound;
    for (int k = 0; k < kLanes; ++k) all &= within[k];
    return all != 0;
}
