/*
 * Tests guardInputSample on single values, where NaN and both infinities become 0 and finite
 * values past 1000 become the bound with their sign, and allWithin on whole buffers, which must
 * reject such values at any position.
 */
#include "InputGuard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kMax = std::numeric_limits<float>::max();
const float kTiny = std::numeric_limits<float>::denorm_min();

TEST(InputGuard, BadSamplesBecomeSilenceOrTheBoundAndEveryOtherPassesBitForBit) {
    const struct {
        float in, out;
    } cases[] = {
        {kNaN, 0.0f},    {kInf, 0.0f},     {-kInf, 0.0f},      {1e30f, 1000.0f}, {-kMax, -1000.0f},
        {1000.5f, 1000.0f}, {1000.0f, 1000.0f}, {-1000.0f, -1000.0f}, {0.5f, 0.5f},  {-0.0f, -0.0f},
        {kTiny, kTiny},  {-999.99f, -999.99f},
    };
    for (const auto& c : cases) {
        const float g = guardInputSample(c.in);
        // Compared as bit patterns, because a float comparison takes -0.0f and 0.0f as equal and
        // would miss a lost sign.
        uint32_t got, want;
        std::memcpy(&got, &g, sizeof got);
        std::memcpy(&want, &c.out, sizeof want);
        EXPECT_EQ(got, want) << c.in;
    }
}

// Every length and every position of one bad sample, so the eight-lane sweep
// and its tail both see it.
TEST(InputGuard, AllWithinFindsABadSampleAnywhere) {
    for (float bad : {kNaN, kInf, -kInf, 1000.5f, -2000.0f}) {
        for (int n = 1; n <= 40; ++n) {
            std::vector<float> x(n, -999.0f);
            EXPECT_TRUE(allWithin(x.data(), n, kInputBound)) << n;
            for (int at = 0; at < n; ++at) {
                x[at] = bad;
                EXPECT_FALSE(allWithin(x.data(), n, kInputBound)) << bad << " at " << at << " of " << n;
                // Exactly 1000 still counts as within, so the limit is inclusive.
                x[at] = 1000.0f;
                EXPECT_TRUE(allWithin(x.data(), n, kInputBound));
                x[at] = -999.0f;
            }
        }
    }
    // An empty buffer is within the bound, even with a null pointer.
    EXPECT_TRUE(allWithin(nullptr, 0, kInputBound));
}

}  // namespace
