/*
 * Checks a biquad section that holds one set of coefficients and a separate double-precision state
 * for each of two channels. tickSection is first compared with a plain recurrence and then serves
 * as the reference for the block, stereo and cascade forms, which must match its output and its
 * final state bit for bit. Small offsets added to the state keep a silent section above the
 * subnormal range, so its output settles at a tiny level and not at zero.
 */
#include "BiquadSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The float constant widened to double, which differs from the double literal 1e-18. The exact
// comparisons below need this rounding.
const double d = double(1e-18f);

TEST(BiquadSection, StepMatchesDirectFormOneReference) {
    BiquadSection s;
    // Takes the denominator first and divides everything by its leading 2. The feedback pair keeps
    // its sign, so na1 is -0.5 and the recurrence adds 0.5 * y1.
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
    // Each value gains another offset as it moves down the history. After one silent sample, x1 is
    // x0 plus d, while x2 is the cleared x1, zero, plus d.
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

// The block step is the sample step run n times: same bits out, same state
// left, for any coefficients, any split of the run and either channel.
TEST(BiquadSection, BlockStepIsTheSampleStepBitForBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coefficient(-1.9, 1.9);
    std::uniform_real_distribution<float> sample(-1.5f, 1.5f);
    for (int trial = 0; trial < 20; ++trial) {
        BiquadSection reference;
        // Such a pair may be unstable: 1.7 with -0.7 breaks |a1| < 1 + a2. Matching bits are still
        // required while the output grows.
        setSectionCoefficients(reference, 1.0, coefficient(random) * 0.9, 0.8 * coefficient(random) / 1.9,
                               coefficient(random), coefficient(random), coefficient(random));
        BiquadSection block = reference;
        const int channel = trial & 1;
        std::vector<float> v(300);
        // Trial 3 is silent, so the offsets alone drive the filter.
        for (float& x : v) x = trial == 3 ? 0.f : sample(random);
        std::vector<float> expected(v.size());
        for (size_t i = 0; i < v.size(); ++i) expected[i] = tickSection(channel, &reference, v[i]);
        // Adds up to the full 300 samples. The empty block must leave the state unchanged.
        const int splits[] = {1, 0, 64, 35, 200};
        size_t at = 0;
        for (int n : splits) {
            const int take = (int)std::min<size_t>(n, v.size() - at);
            tickSectionBlock(channel, &block, v.data() + at, take);
            at += take;
        }
        ASSERT_EQ(at, v.size());
        EXPECT_EQ(0, std::memcmp(v.data(), expected.data(), v.size() * sizeof(float))) << "trial " << trial;
        EXPECT_EQ(0, std::memcmp(&block, &reference, sizeof(BiquadSection))) << "trial " << trial;
    }
}

TEST(BiquadSection, StereoBlockStepIsTheSampleStepOnEachChannel) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> sample(-1.f, 1.f);
    BiquadSection reference;
    setSectionCoefficients(reference, 1.02, -1.7, 0.75, 0.3, -0.2, 0.41);
    BiquadSection block = reference;
    std::vector<float> left(257), right(257);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = sample(random);
        // Zeros on one channel alone put the two sides in different conditions within the same
        // step.
        right[i] = i % 50 == 0 ? 0.f : sample(random);
    }
    std::vector<float> wantLeft(left.size()), wantRight(right.size());
    for (size_t i = 0; i < left.size(); ++i) {
        // One reference section serves both channels, since they share coefficients and keep
        // separate state.
        wantLeft[i] = tickSection(0, &reference, left[i]);
        wantRight[i] = tickSection(1, &reference, right[i]);
    }
    // The state must carry across the two calls, the second of which has an odd length.
    tickSectionBlockStereo(&block, left.data(), right.data(), 100);
    tickSectionBlockStereo(&block, left.data() + 100, right.data() + 100, 157);
    EXPECT_EQ(0, std::memcmp(left.data(), wantLeft.data(), left.size() * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(right.data(), wantRight.data(), right.size() * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(&block, &reference, sizeof(BiquadSection)));
}

// The cascade form, both channels and up to eight sections a pass, against
// tickSection section after section, for lengths over one pass and several
// and across block splits (shorter than the cascade too); the states come
// out the same too.
TEST(BiquadSection, CascadeIsTheSampleStepChainBitForBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coefficient(-1.9, 1.9);
    std::uniform_real_distribution<float> sample(-1.5f, 1.5f);
    // Counts above 8 need more than one pass, and 17 needs at least three, so output must be
    // handed on between passes.
    for (int count : {1, 2, 3, 4, 5, 7, 8, 9, 15, 17})
        for (int split : {300, 64, 7, 2}) {
            BiquadSection reference[17], run[17];
            BiquadSection* chain[17];
            for (int k = 0; k < count; ++k) {
                setSectionCoefficients(reference[k], 1.0, coefficient(random) * 0.9, 0.8 * coefficient(random) / 1.9,
                                       coefficient(random), coefficient(random), coefficient(random));
                reference[k].y1[1] = 0.01 * k;  // a state left by an earlier run
                run[k] = reference[k];
                chain[k] = &run[k];
            }
            std::vector<float> left(300), right(300);
            for (size_t i = 0; i < left.size(); ++i) {
                // 1e-30 is a normal float but vanishes when added to the 1e-18 offset.
                left[i] = i % 50 < 5 ? 1e-30f : sample(random);
                right[i] = sample(random);
            }
            std::vector<float> expectL(left), expectR(right);
            for (size_t i = 0; i < left.size(); ++i)
                for (int k = 0; k < count; ++k) {
                    expectL[i] = tickSection(0, &reference[k], expectL[i]);
                    expectR[i] = tickSection(1, &reference[k], expectR[i]);
                }
            // A split of 7 leaves a last block of 6 samples, and 2 is shorter than most of the
            // cascades.
            for (size_t at = 0; at < left.size(); at += split) {
                const int n = (int)std::min<size_t>(split, left.size() - at);
                tickSectionCascadeStereo(chain, count, left.data() + at, right.data() + at, n);
            }
            EXPECT_EQ(0, std::memcmp(left.data(), expectL.data(), left.size() * sizeof(float))) << count << " " << split;
            EXPECT_EQ(0, std::memcmp(right.data(), expectR.data(), right.size() * sizeof(float))) << count << " " << split;
            // Covers both channels' states and the coefficients of each section used.
            EXPECT_EQ(0, std::memcmp(run, reference, sizeof(BiquadSection) * count)) << count << " " << split;
        }
}

}  // namespace
