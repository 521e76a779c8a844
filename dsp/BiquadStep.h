// tickBiquad as an inline step, for loops that run a biquad per sample: the
// same operations in the same order, so the same bits.
#pragma once

#include <cstdint>
#include <cstring>

#include "BiquadFilter.h"

// f: a BiquadFilter, or any record with its coefficient and state fields.
template <class Filter>
inline float tickBiquadInline(Filter& f, float x) {
    float y = f.b0 * x + f.b1 * f.x1 + f.b2 * f.x2 + f.a1 * f.y1 + f.a2 * f.y2;
    std::uint32_t bits;
    std::memcpy(&bits, &y, sizeof bits);
    if ((bits & 0x7F800000u) == 0) y = 0.0f;
    f.x2 = f.x1;
    f.x1 = x;
    f.y2 = f.y1;
    f.y1 = y;
    return y;
}
