#include "CLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Linear interpolation of 1/i between whole levels, 1 below level 1.
double tableReference(double a) {
    auto entry = [](double i) { return i < 1.0 ? 1.0 : 1.0 / i; };
    const double i = std::floor(a);
    return entry(i) + (entry(i + 1.0) - entry(i)) * (a - i);
}

TEST(CLimit, TableInterpolatesInverseLevels) {
    CLimit limit;
    struct Case {
        float level;
        double expected;
    };
    const Case cases[] = {
        {0.0f, 1.0}, {0.5f, 1.0}, {1.0f, 1.0}, {1.5f, 0.75}, {2.0f, 0.5}, {2.5f, tableReference(2.5)},
        {100.25f, tableReference(100.25)}, {32760.0f, 1.0 / 32760.0},
        // Past the table the same law continues.
        {40000.0f, 1.0 / 40000.0}, {1e9f, 1e-9},
    };
    for (const Case& c : cases) EXPECT_NEAR(limit.target(c.level), c.expected, c.expected * 1e-6) << c.level;
    EXPECT_NEAR(limit.target(std::numeric_limits<float>::quiet_NaN()), 1.0 / 32760.0, 1e-10);
}

TEST(CLimit, OutputIsTheShapedSampleAndNeverExceedsFullScale) {
    for (CLimit::Release form : {CLimit::Release::Smoothed, CLimit::Release::Instant}) {
        CLimit limit(form);
        limit.setRelease(100.0f, 44100);
        limit.reset();
        float x = 0.5f;
        EXPECT_NEAR(limit.process(x), 0.5 - 0.125 / 6.0, 1e-7);
        EXPECT_NEAR(x, 0.4792, 1e-4);
        // A +20 dBFS sine and random bursts up to +40 dB.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> u(-100.0f, 100.0f);
        for (int i = 0; i < 20000; ++i) {
            const float in = i < 10000 ? 10.0f * std::sin(0.01f * i) : u(rng);
            float y = in;
            limit.process(y);
            ASSERT_LE(std::fabs(y), 1.0f) << "input " << in;
            if (std::fabs(in) > 1e-3f) {
                ASSERT_EQ(std::signbit(y), std::signbit(in)) << "input " << in;
            }
        }
        float loud = 10.0f;
        EXPECT_NEAR(limit.process(loud), 2.0 * std::sqrt(2.0) / 3.0, 1e-6);
        EXPECT_EQ(limit.gain(), 1.0f);
    }
}

TEST(CLimit, NonFiniteSamplesComeOutSilent) {
    CLimit limit;
    limit.setRelease(100.0f, 0);
    limit.reset();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        float x = bad;
        EXPECT_EQ(limit.process(x), 0.0f);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(limit.gain(), 1.0f);
    }
}

// The block form against process, sample by sample, over uneven splits of
// loud, quiet, subnormal and non-finite samples, with the gain left the same.
TEST(CLimit, BlockFormMatchesTheSampleForm) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<float> in(4000);
    for (size_t i = 0; i < in.size(); ++i) {
        const float scale = i % 7 == 0 ? 1e4f : (i % 5 == 0 ? 1.5f : 1.0f);
        in[i] = u(rng) * scale;
    }
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 1e-40f, -0.0f, 1.41421354f, -1.41421366f,
                              std::numeric_limits<float>::max()};
    for (size_t k = 0; k < sizeof specials / sizeof specials[0]; ++k) in[100 + 37 * k] = specials[k];
    for (CLimit::Release form : {CLimit::Release::Smoothed, CLimit::Release::Instant}) {
        for (int rate : {44100, 96000}) {
            CLimit one(form), block(form);
            one.setRelease(100.0f, rate);
            block.setRelease(100.0f, rate);
            std::vector<float> a = in, b = in;
            for (float& x : a) one.process(x);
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
}

}  // namespace
