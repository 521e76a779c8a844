/*
 * Drives a limiter through its gain lookup, its release fraction and its two ways of processing,
 * per sample and per block. The limiter keeps a gain per channel between calls, so the order of
 * the step calls is part of what is tested. The per-sample step is first held to bounds and known
 * values, then serves as the reference for the block calls, which must leave the same bits in the
 * buffers and the same gains behind.
 */
#include "CBrickWallLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(CBrickWallLimiter, TableHoldsInverseLevelsAboveOne) {
    CBrickWallLimiter limiter;
    struct Case {
        float level;
        double expected;
    };
    const Case cases[] = {
        {0.0f, 1.0}, {0.5f, 1.0}, {1.0f, 1.0}, {1.5f, 1.0 / 1.5}, {3.0f, 1.0 / 3.0}, {7.99f, 1.0 / 7.99},
        {8.0f, 0.125}, {50.0f, 0.02},  // past the table the law continues
    };
    for (const Case& c : cases) EXPECT_NEAR(limiter.target(c.level), c.expected, c.expected * 2e-6) << c.level;
    // NaN must yield a finite gain of about 0.12503, next to that of level 8.
    EXPECT_NEAR(limiter.target(std::numeric_limits<float>::quiet_NaN()), 4096.0 / 32760.0, 1e-6);
}

TEST(CBrickWallLimiter, ReleaseFractionClosesTheGapInItsTime) {
    struct Case {
        CBrickWallLimiter::Start start;
        float ms;
        float rate;
    };
    const Case cases[] = {{CBrickWallLimiter::Start::Preset, 0.0f, 0.0f},
                          {CBrickWallLimiter::Start::TableOnly, 75.0f, 48000.0f},
                          {CBrickWallLimiter::Start::TableOnly, 1500.0f, 96000.0f}};
    for (const Case& c : cases) {
        CBrickWallLimiter limiter(c.start);
        double ms = 75.0, rate = 44100.0;
        // The preset start is read as constructed and must already act as 75 ms at 44100 Hz; the
        // table-only start gets its release and a reset before anything is read.
        if (c.start == CBrickWallLimiter::Start::TableOnly) {
            limiter.setRelease(c.ms, c.rate);
            limiter.reset();
            ms = c.ms;
            rate = c.rate;
        }
        // The remaining gap after the release time is 0.1 %.
        const double n = ms * rate * 0.001;
        // For 75 ms at 44100 Hz n is 3307.5, so (1 - fraction)^3307.5 must be 0.001.
        EXPECT_NEAR(std::pow(1.0 - limiter.releaseFraction(), n), 0.001, 1e-6);
        EXPECT_EQ(limiter.gain(0), 1.0f);
        EXPECT_EQ(limiter.gain(1), 1.0f);
    }
}

TEST(CBrickWallLimiter, StepKeepsEveryChannelBelowFullScale) {
    CBrickWallLimiter limiter;
    // A fresh limiter sends 0.5 through x - x^3/6, which gives 0.479167.
    EXPECT_NEAR(limiter.step(0, 0.5f), 0.5 - 0.125 / 6.0, 1e-7);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(-100.0f, 100.0f);
    for (int i = 0; i < 20000; ++i) {
        const float in = i < 10000 ? 10.0f * std::sin(0.002f * i) : u(rng);
        for (int ch = 0; ch < 2; ++ch) {
            const float x = ch == 0 ? in : -in;
            const float y = limiter.step(ch, x);
            ASSERT_LE(std::fabs(y), 1.0f);
            // Inputs near zero are left out because a result flushed to +0 would fail the sign
            // check for a negative input.
            if (std::fabs(x) > 1e-3f) {
                ASSERT_EQ(std::signbit(y), std::signbit(x)) << "input " << x;
            }
        }
    }
    // 3.0 once came out inverted at magnitude 1.0.
    EXPECT_NEAR(limiter.step(1, 3.0f), 2.0 * std::sqrt(2.0) / 3.0, 1e-6);
    // Tiny results are flushed to 0 unless the user asks for the plain product.
    EXPECT_EQ(limiter.step(0, 1e-30f), 0.0f);
    EXPECT_EQ(limiter.step(0, 1e-30f, false), 1e-30f);
    EXPECT_EQ(limiter.step(0, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(limiter.gain(0), 1.0f);
}

}  // namespace

// stepBlockStereo (a gain per channel) and stepBlockLinked (one gain) against
// step sample by sample, over loud, quiet and tiny stretches, a non-finite sample
// and uneven blocks.
TEST(CBrickWallLimiter, BlockStepsGiveThePerSampleBits) {
    for (bool linked : {false, true})
    for (float rate : {44100.0f, 96000.0f}) {
        CBrickWallLimiter ref, run;
        ref.setRelease(75.0f, rate);
        run.setRelease(75.0f, rate);
        const int n = 2000;
        std::vector<float> left(n), right(n), wantL(n), wantR(n);
        for (int i = 0; i < n; ++i) {
            // Stretches of 300 samples repeat in the order 0.3, 2.5, 1e-30.
            const float level = (i / 300) % 3 == 1 ? 2.5f : (i / 300) % 3 ? 1e-30f : 0.3f;
            left[i] = level * static_cast<float>(std::sin(0.05 * i));
            right[i] = -0.7f * level * static_cast<float>(std::sin(0.013 * i + 1.0));
        }
        left[777] = std::numeric_limits<float>::infinity();
        right[901] = std::numeric_limits<float>::quiet_NaN();
        // The reference must run first, as the block calls below overwrite left and right.
        for (int i = 0; i < n; ++i) {
            wantL[i] = ref.step(0, left[i]);
            // Linked mode is modelled by sending both sides through channel 0, left before right,
            // so the second side sees the gain the first one left.
            wantR[i] = ref.step(linked ? 0 : 1, right[i]);
        }
        for (int at = 0, b = 0; at < n; ++b) {
            // Blocks alternate 41 and 512 samples; the last is cut to the 300 that remain.
            const int take = std::min(b % 2 ? 512 : 41, n - at);
            if (linked)
                run.stepBlockLinked(&left[at], &right[at], take);
            else
                run.stepBlockStereo(&left[at], &right[at], take);
            at += take;
        }
        // Comparing bytes also tells -0 from +0, which == would not.
        EXPECT_EQ(0, std::memcmp(left.data(), wantL.data(), n * sizeof(float))) << rate << linked;
        EXPECT_EQ(0, std::memcmp(right.data(), wantR.data(), n * sizeof(float))) << rate << linked;
        EXPECT_EQ(run.gain(0), ref.gain(0));
        EXPECT_EQ(run.gain(1), ref.gain(1));
    }
}
