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

// processBlocks against process sample by sample on a left and a right
// limiter (the right at another rate and reset, so its release differs),
// over loud, quiet and tiny stretches, non-finite samples and uneven blocks.
TEST(CSimplePeakLimiter, PairedBlockFormGivesThePerSampleBits) {
    for (int rate : {44100, 96000}) {
        CSimplePeakLimiter refL(rate), refR(rate / 2), runL(rate), runR(rate / 2);
        refR.reset();
        runR.reset();
        const int n = 3000;
        std::vector<float> l(n), r(n), wantL(n), wantR(n);
        for (int i = 0; i < n; ++i) {
            const float level = (i / 300) % 3 == 1 ? 2.5f : (i / 300) % 3 ? 1e-30f : 0.3f;
            l[i] = level * static_cast<float>(std::sin(0.05 * i));
            r[i] = -0.7f * level * static_cast<float>(std::sin(0.013 * i + 1.0));
        }
        l[777] = std::numeric_limits<float>::infinity();
        l[778] = -std::numeric_limits<float>::infinity();
        r[901] = std::numeric_limits<float>::quiet_NaN();
        r[902] = -0.0f;
        // At and just past the shaper's knee, and a denormal.
        l[1500] = kShaperKnee;
        r[1500] = -kShaperKnee;
        l[1501] = std::nextafter(kShaperKnee, 2.0f);
        r[1501] = -std::nextafter(kShaperKnee, 2.0f);
        l[1502] = 1e-40f;
        for (int i = 0; i < n; ++i) {
            refL.process(l[i], &wantL[i]);
            refR.process(r[i], &wantR[i]);
        }
        for (int at = 0, b = 0; at < n; ++b) {
            const int take = std::min(b % 2 ? 512 : 41, n - at);
            CSimplePeakLimiter::processBlocks(runL, &l[at], runR, &r[at], take);
            at += take;
        }
        EXPECT_EQ(0, std::memcmp(l.data(), wantL.data(), n * sizeof(float))) << rate;
        EXPECT_EQ(0, std::memcmp(r.data(), wantR.data(), n * sizeof(float))) << rate;
        EXPECT_EQ(runL.gain(), refL.gain());
        EXPECT_EQ(runR.gain(), refR.gain());
    }
}

// The stereo stretch forms (in place, with a call after each sample pair,
// and reading and handing on through calls)
// against process taking left and right by turns: bit for bit over loud peaks (the gain falls and recovers), quiet passages,
// non-finite samples and uneven splits, at two rates.
TEST(CSimplePeakLimiter, StereoStretchGivesTheSampleBits) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> left(2000), right(2000);
    for (size_t i = 0; i < left.size(); ++i) {
        const float loud = i % 400 < 60 ? 3.0f : 0.6f;
        left[i] = loud * uniform(random);
        right[i] = i % 500 < 100 ? 1e-3f * uniform(random) : loud * uniform(random);
    }
    left[777] = std::numeric_limits<float>::quiet_NaN();
    right[1200] = -std::numeric_limits<float>::infinity();
    for (int rate : {44100, 96000})
        for (int split : {2000, 256, 37, 1}) {
            CSimplePeakLimiter reference(rate), run(rate), told(rate), through(rate);
            reference.reset();
            run.reset();
            told.reset();
            through.reset();
            std::vector<float> wantL(left), wantR(right), gotL(left), gotR(right), tellL(left), tellR(right);
            std::vector<float> seen;    // what after(i) finds, in the order it is called
            std::vector<float> handed;  // what the through form hands on, in order
            for (size_t i = 0; i < left.size(); ++i) {
                reference.process(wantL[i], &wantL[i]);
                reference.process(wantR[i], &wantR[i]);
            }
            for (size_t at = 0; at < left.size(); at += split) {
                const int n = (int)std::min<size_t>(split, left.size() - at);
                run.processStereo(gotL.data() + at, gotR.data() + at, n);
                float* l = tellL.data() + at;
                float* r = tellR.data() + at;
                told.processStereo(l, r, n, [&](int i) {
                    seen.push_back(l[i]);
                    seen.push_back(r[i]);
                });
                through.processStereoThrough(
                    n,
                    [&](int i, float& a, float& b) {
                        a = left[at + i];
                        b = right[at + i];
                    },
                    [&](int, float a, float b) {
                        handed.push_back(a);
                        handed.push_back(b);
                    });
            }
            std::vector<float> interleaved;
            for (size_t i = 0; i < left.size(); ++i) {
                interleaved.push_back(wantL[i]);
                interleaved.push_back(wantR[i]);
            }
            ASSERT_EQ(seen.size(), interleaved.size());
            EXPECT_EQ(0, std::memcmp(seen.data(), interleaved.data(), seen.size() * sizeof(float))) << rate << " " << split;
            EXPECT_EQ(told.gain(), reference.gain());
            ASSERT_EQ(handed.size(), interleaved.size());
            EXPECT_EQ(0, std::memcmp(handed.data(), interleaved.data(), handed.size() * sizeof(float))) << rate << " " << split;
            EXPECT_EQ(through.gain(), reference.gain());
            EXPECT_EQ(0, std::memcmp(gotL.data(), wantL.data(), left.size() * sizeof(float))) << rate << " " << split;
            EXPECT_EQ(0, std::memcmp(gotR.data(), wantR.data(), right.size() * sizeof(float))) << rate << " " << split;
            EXPECT_EQ(run.gain(), reference.gain());
        }
}

}  // namespace
