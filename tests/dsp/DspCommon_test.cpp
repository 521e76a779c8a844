#include "DspCommon.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// flushDenormalTested gives flushDenormal's bits everywhere: every float of
// the lowest binades at and above kFlushKeeps is left as it is by the two
// steps, the bottom and top of every binade above them too (a step only
// grows from there), and below kFlushKeeps the two steps are taken.
TEST(DspCommon, TestedFlushGivesTheFlushBits) {
    for (float v = kFlushKeeps; v < 8.0f * kFlushKeeps; v = std::nextafter(v, FLT_MAX)) {
        ASSERT_TRUE(sameBits(flushDenormal(v), v)) << v;
        ASSERT_TRUE(sameBits(flushDenormal(-v), -v)) << v;
    }
    for (float v = 8.0f * kFlushKeeps; v < FLT_MAX / 2.0f; v *= 2.0f) {
        const float bottom = std::ldexp(1.0f, std::ilogb(v)), top = std::nextafter(2.0f * bottom, 0.0f);
        for (float w : {bottom, top, -bottom, -top}) ASSERT_TRUE(sameBits(flushDenormal(w), w)) << w;
    }
    const float cases[] = {0.0f, -0.0f, 1e-40f, -1e-40f, 1e-18f, 3e-12f, std::nextafter(kFlushKeeps, 0.0f), 0.5f,
                           -7.0f, FLT_MAX, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (float v : cases) {
        const float want = flushDenormal(v), got = flushDenormalTested(v);
        EXPECT_TRUE(sameBits(want, got) || (std::isnan(want) && std::isnan(got))) << v;
    }
}

}  // namespace
