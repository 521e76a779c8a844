#include "CSimplePeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

const double cg = std::pow(10.0, -0.05 / 20.0);

TEST(CSimplePeakLimiter, CeilingIsMinusFiveHundredthsOfADecibel) {
    EXPECT_NEAR(CSimplePeakLimiter::ceiling(), cg, 1e-15);
    EXPECT_NEAR(CSimplePeakLimiter::ceiling(), 0.99426007, 1e-8);
}

TEST(CSimplePeakLimiter, TableBringsLevelsAboveOneToFullScale) {
    CSimplePeakLimiter limiter(44100);
    struct Case {
        float level;
        double expected;
    };
    const Case cases[] = {
        {0.0f, cg}, {0.5f, cg}, {0.9999f, cg}, {1.5f, 1.0 / 1.5}, {2.0f, 0.5}, {4.0f, 0.25},
        {7.99f, 1.0 / 7.99},
        // Past the table's last point (level 7.998) the law 4096*cg/position continues.
        {8.0f, cg / 8.0}, {20.0f, cg / 20.0}, {1000.0f, cg / 1000.0},
    };
    // Above level 1 the table holds 4096/i, i.e. 1/level on the grid.
    for (const Case& c : cases) EXPECT_NEAR(limiter.target(c.level), c.expected, c.expected * 2e-6) << c.level;
    EXPECT_NEAR(limiter.target(std::numeric_limits<float>::quiet_NaN()), 4096.0 / 32760.0, 1e-6);
}

TEST(CSimplePeakLimiter, HardDrivenOutputStaysBelowFullScale) {
    CSimplePeakLimiter limiter(44100);
    float out = 0.0f;
    EXPECT_NEAR(limiter.process(0.5f, &out), (0.5 - 0.125 / 6.0) * cg, 1e-6);
    EXPECT_NEAR(out, 0.4764, 1e-4);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-100.0f, 100.0f);
    for (int i = 0; i < 20000; ++i) {
        const float in = i < 10000 ? 10.0f * std::sin(0.003f * i) : u(rng);  // +20 dBFS, then +40 dB
        const float y = limiter.process(in, &out);
        ASSERT_EQ(y, out);
        ASSERT_LE(std::fabs(y), 1.0f) << "input " << in;
        if (std::fabs(in) > 1e-3f) {
            ASSERT_EQ(std::signbit(y), std::signbit(in)) << "input " << in;
        }
    }
    // 3.0 once folded back to -1.0; it is now held at the shaper's peak.
    EXPECT_NEAR(limiter.process(3.0f, &out), 2.0 * std::sqrt(2.0) / 3.0 * cg, 1e-6);
    EXPECT_NEAR(limiter.process(2.0f, &out), 2.0 * std::sqrt(2.0) / 3.0 * cg, 1e-6);
}

TEST(CSimplePeakLimiter, NonFiniteSamplesComeOutSilent) {
    CSimplePeakLimiter limiter(48000);
    float out = 1.0f;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(limiter.process(bad, &out), 0.0f);
        EXPECT_EQ(out, 0.0f);
        EXPECT_EQ(limiter.gain(), float(cg));
    }
    limiter.setSampleRate(std::numeric_limits<float>::quiet_NaN());
    limiter.reset();
    EXPECT_EQ(limiter.process(0.25f, &out), (0.25f - 0.25f * 0.25f * 0.25f * 0.16666667f) * float(cg));
}

// The block form against process, sample by sample, over uneven splits of
// loud, quiet, subnormal and non-finite samples, with the gain left the same.
TEST(CSimplePeakLimiter, BlockFormMatchesTheSampleForm) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<float> in(4000);
    for (size_t i = 0; i < in.size(); ++i) in[i] = u(rng) * (i % 7 == 0 ? 1e4f : (i % 5 == 0 ? 1.5f : 1.0f));
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 1e-40f, -0.0f, 1.41421354f, -1.41421366f,
                              std::numeric_limits<float>::max()};
    for (size_t k = 0; k < sizeof specials / sizeof specials[0]; ++k) in[100 + 37 * k] = specials[k];
    for (int rate : {44100, 96000}) {
        CSimplePeakLimiter one(rate), block(rate);
        one.reset();
        block.reset();
        std::vector<float> a = in, b = in;
        for (float& x : a) one.process(x, &x);
        const int splits[] = {1, 3, 256, 17, 511, 2};
        size_t at = 0;
        for (int k = 0; at < b.size(); ++k) {
            const int n = std::min<int>(splits[k % 6], (int)(b.size() - at));
            block.processBlock(b.data() + at, n);
            at += n;
        }
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(float)), 0) << "sample " << i << " input " << in[i];
        EXPECT_EQ(one.gain(), block.gain());
    }
}

}  // namespace
