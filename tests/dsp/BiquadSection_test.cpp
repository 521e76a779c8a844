#include "BiquadSection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double d = double(1e-18f);

TEST(BiquadSection, StepMatchesDirectFormOneReference) {
    BiquadSection s;
    setSectionCoefficients(s, 2.0, -1.0, 0.5, 0.4, 0.6, 0.2);
    EXPECT_DOUBLE_EQ(s.na1, -0.5);
    EXPECT_DOUBLE_EQ(s.na2, 0.25);
    EXPECT_DOUBLE_EQ(s.nb0, 0.2);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    const float in[] = {1.0f, 0.0f, -0.3f, 0.7f, 0.0f, 0.0f, 0.1f};
    for (float x : in) {
        const double ref = 0.2 * x + 0.3 * x1 + 0.1 * x2 + 0.5 * y1 - 0.25 * y2;
        EXPECT_NEAR(tickSection(0, &s, x), ref, 1e-6);
        x2 = x1; x1 = x; y2 = y1; y1 = ref;
    }
    // The other channel has its own state.
    EXPECT_EQ(s.x1[1], 0.0);
    EXPECT_EQ(s.y1[1], 0.0);
    EXPECT_NEAR(tickSection(1, &s, 1.0f), 0.2, 1e-7);
}

TEST(BiquadSection, OffsetsKeepTheStateAwayFromZero) {
    BiquadSection s;
    setSectionCoefficients(s, 1.0, -1.8, 0.81, 0.0025, 0.005, 0.0025);
    clearSection(s);
    float y = tickSection(0, &s, 0.0f);
    EXPECT_EQ(s.x0[0], double(0.0f + 1e-18f));
    EXPECT_EQ(s.x1[0], s.x0[0] + d);
    EXPECT_EQ(s.x2[0], d);
    EXPECT_EQ(s.y2[0], d);
    EXPECT_EQ(s.y1[0], s.y0[0] + d);
    EXPECT_GT(y, 0.0f);
    for (int i = 0; i < 100000; ++i) {
        y = tickSection(0, &s, 0.0f);
        ASSERT_NE(y, 0.0f);
        ASSERT_NE(std::fpclassify(y), FP_SUBNORMAL);
    }
    EXPECT_LT(y, 1e-15f);
    // With the coefficients above (unity gain at DC) the offsets settle at
    // a few times 1e-18.
    EXPECT_GT(y, 1e-18f);
}

}  // namespace
