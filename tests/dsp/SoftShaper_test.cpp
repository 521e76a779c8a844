/*
 * Checks that softShape follows x - x^3/6 up to sqrt(2), holds the peak beyond it, never falls as
 * x grows from 0 to 20 and mirrors its sign for negative input.
 */
#include "SoftShaper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SoftShaper, CubicBelowTheKneeAndHeldAtItsPeakAbove) {
    struct Case {
        float x;
        double expected;
    };
    // The cubic's slope, 1 - x^2/2, is zero at sqrt(2), where its value is sqrt(2) - 2 * sqrt(2) /
    // 6 = 2 * sqrt(2) / 3, about 0.943.
    const double peak = 2.0 * std::sqrt(2.0) / 3.0;
    const Case cases[] = {
        {0.0f, 0.0},     {0.5f, 0.5 - 0.125 / 6.0}, {-0.5f, -(0.5 - 0.125 / 6.0)}, {1.0f, 5.0 / 6.0},
        {1.41f, 1.41 - 1.41 * 1.41 * 1.41 / 6.0},   {1.5f, peak},  {2.0f, peak},   {3.0f, peak},
        {-3.0f, -peak},  {10.0f, peak},  // +20 dBFS
        {-10.0f, -peak}, {1e30f, peak},  {-INFINITY, -peak},
    };
    for (const Case& c : cases) EXPECT_NEAR(softShape(c.x), c.expected, 1e-6) << "x = " << c.x;
}

TEST(SoftShaper, BelowTheKneeItIsTheCubicBitForBit) {
    const float below = std::nextafter(float(std::sqrt(2.0)), 0.0f);
    // The largest float not above sqrt(2), which no float equals: the rounded value if it lies
    // below the root, otherwise the next float down.
    const float edge = double(float(std::sqrt(2.0))) < std::sqrt(2.0) ? float(std::sqrt(2.0)) : below;
    for (float x : {-edge, -1.2f, -0.3f, 0.0f, 1e-20f, 0.7f, 1.0f, 1.4142f, edge}) {
        const float cubic = x - x * x * x * 0.16666667f;
        EXPECT_EQ(softShape(x), cubic) << "x = " << x;
    }
    for (float x = -1.414f; x <= 1.414f; x += 0.00137f) {
        const float cubic = x - x * x * x * 0.16666667f;
        EXPECT_EQ(softShape(x), cubic) << "x = " << x;
    }
    // The first float above sqrt(2) is held.
    EXPECT_EQ(softShape(std::nextafter(edge, 2.0f)), kShaperPeak);
}

TEST(SoftShaper, NeverFoldsBack) {
    float last = softShape(0.0f);
    for (float x = 0.0f; x < 20.0f; x += 0.001f) {
        const float y = softShape(x);
        ASSERT_GE(y, last) << "x = " << x;
        ASSERT_GT(y, -1e-30f);
        ASSERT_EQ(softShape(-x), -y);
        last = y;
    }
    // The hold meets the cubic at its maximum without a step.
    EXPECT_NEAR(softShape(std::nextafter(kShaperKnee, 0.0f)), kShaperPeak, 1e-6);
}

}  // namespace
