// The cubic soft saturation x - x^3/6 in front of the output limiters. The
// cubic peaks at |x| = sqrt(2) and then falls, changing sign beyond sqrt(6),
// so louder inputs are held at the peak value 2*sqrt(2)/3 instead of folding
// back; below sqrt(2) the cubic is unchanged.
#pragma once

#include <cmath>

#include "DspCommon.h"

constexpr float kShaperKnee = 1.41421354f;   // the largest float below sqrt(2)
constexpr float kShaperPeak = 0.94280904f;   // 2*sqrt(2)/3

inline float softShape(float x) {
    if (rarely(std::fabs(x) > kShaperKnee)) return x > 0.0f ? kShaperPeak : -kShaperPeak;
    return x - x * x * x * 0.16666667f;
}
