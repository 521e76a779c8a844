/*
 * Checks the limiter's gain table, its per-sample step and its block forms. The per-sample process
 * is the yardstick: the early tests hold it to closed formulas, the later ones run the same input
 * through process and through a stretch or block form and compare the bytes. The limiter carries a
 * gain from sample to sample, so each path gets its own object with equal settings, and the order
 * in which left and right samples are fed is part of the result.
 */
#include "CLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace {

// Linear interpolation of 1/i between whole levels, 1 below level 1.
double tableReference(double a) {
    // Between whole levels this lies above the true inverse: 2.5 gives 0.5 + (1/3 - 0.5) * 0.5 =
    // 0.4167, while 1/2.5 is 0.4. At 0.5 both neighbours are 1, so the result is 1.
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
    // A NaN level has to land on the value for 32760, about 3.05e-5, instead of coming back as a
    // NaN gain.
    EXPECT_NEAR(limit.target(std::numeric_limits<float>::quiet_NaN()), 1.0 / 32760.0, 1e-10);
}

TEST(CLimit, OutputIsTheShapedSampleAndNeverExceedsFullScale) {
    for (CLimit::Release form : {CLimit::Release::Smoothed, CLimit::Release::Instant}) {
        CLimit limit(form);
        limit.setRelease(100.0f, 44100);
        limit.reset();
        float x = 0.5f;
        // The expected value is x - x^3/6 at gain 1: 0.5 - 0.0208 = 0.4792. process returns the
        // shaped sample and also writes it back through its argument, so both are checked.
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
        // The curve x - x^3/6 peaks at x = sqrt(2) with 2 sqrt(2)/3 = 0.9428. An input of 10 has
        // to come out at that peak; the bare cubic would give 10 - 166.7.
        float loud = 10.0f;
        EXPECT_NEAR(limit.process(loud), 2.0 * std::sqrt(2.0) / 3.0, 1e-6);
        EXPECT_EQ(limit.gain(), 1.0f);
    }
}

TEST(CLimit, NonFiniteSamplesComeOutSilent) {
    CLimit limit;
    limit.setRelease(100.0f, 0);
    limit.reset();
    // One limiter takes the three values in turn, so a NaN or infinity kept in its state would
    // show in the next round. The rate of 0 set above must not disturb the gain of 1 either.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        float x = bad;
        EXPECT_EQ(limit.process(x), 0.0f);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(limit.gain(), 1.0f);
    }
}

// The stretch forms (with and without a call after each sample) against
// process, left and right by turns (or left
// alone), bit for bit, in both release forms, over peaks that pull the gain
// down, quiet passages, non-finite samples and uneven splits at two rates.
TEST(CLimit, StereoStretchGivesTheSampleBits) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> left(2000), right(2000);
    // The cycles of 400 and 500 samples line up again only after 2000, the full length, so loud
    // and quiet passages of the two sides overlap differently throughout.
    for (size_t i = 0; i < left.size(); ++i) {
        const float loud = i % 400 < 60 ? 6.0f : 0.5f;
        left[i] = loud * uniform(random);
        right[i] = i % 500 < 100 ? 1e-3f * uniform(random) : loud * uniform(random);
    }
    left[901] = std::numeric_limits<float>::infinity();
    right[1300] = std::numeric_limits<float>::quiet_NaN();
    for (CLimit::Release form : {CLimit::Release::Smoothed, CLimit::Release::Instant})
        for (int rate : {44100, 96000})
            for (bool stereo : {true, false})
                for (int split : {2000, 256, 37, 1}) {
                    CLimit reference(form), run(form), told(form);
                    reference.setRelease(50.0f, rate);
                    run.setRelease(50.0f, rate);
                    told.setRelease(50.0f, rate);
                    std::vector<float> wantL(left), wantR(right), gotL(left), gotR(right), tellL(left), tellR(right);
                    std::vector<float> seen;  // what after(i) finds, in the order it is called
                    for (size_t i = 0; i < left.size(); ++i) {
                        reference.process(wantL[i]);
                        if (stereo) reference.process(wantR[i]);
                    }
                    for (size_t at = 0; at < left.size(); at += split) {
                        // The last stretch is cut to what is left: 37 goes into 2000 fifty-four
                        // times and leaves 2.
                        const int n = (int)std::min<size_t>(split, left.size() - at);
                        run.processStereo(gotL.data() + at, stereo ? gotR.data() + at : nullptr, n);
                        float* l = tellL.data() + at;
                        float* r = tellR.data() + at;
                        // The callback reads the buffer at the moment it is called, so it would
                        // record the unprocessed input if it ran before sample i was written. Its
                        // index counts from the start of the stretch, as l and r do.
                        told.processStereo(l, stereo ? r : nullptr, n, [&](int i) {
                            seen.push_back(l[i]);
                            if (stereo) seen.push_back(r[i]);
                        });
                    }
                    std::vector<float> interleaved;
                    for (size_t i = 0; i < left.size(); ++i) {
                        interleaved.push_back(wantL[i]);
                        if (stereo) interleaved.push_back(wantR[i]);
                    }
                    const auto where = ::testing::Message() << rate << " " << stereo << " " << split;
                    EXPECT_EQ(0, std::memcmp(gotL.data(), wantL.data(), left.size() * sizeof(float))) << where;
                    // In the mono runs neither path touches the right buffers, so two copies of
                    // the input are compared. They still hold the NaN at 1300, which a byte
                    // comparison accepts and == would not.
                    EXPECT_EQ(0, std::memcmp(gotR.data(), wantR.data(), right.size() * sizeof(float))) << where;
                    EXPECT_EQ(run.gain(), reference.gain()) << where;
                    ASSERT_EQ(seen.size(), interleaved.size()) << where;
                    EXPECT_EQ(0, std::memcmp(seen.data(), interleaved.data(), seen.size() * sizeof(float))) << where;
                    EXPECT_EQ(told.gain(), reference.gain()) << where;
                }
}

}  // namespace

// The block forms against process sample after sample (the stereo form
// left then right each frame), both release forms, across block splits,
// with loud, tiny and non-finite samples; and a limiter whose gain has left
// the ceiling (a release coefficient that is not finite) takes the same
// per-sample path.
TEST(CLimit, BlockFormsAreTheSampleStepsBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    std::vector<float> left(2000), right(2000);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = i % 97 == 0 ? 1e-30f : u(rng);
        right[i] = i % 50 == 0 ? 1000.0f : 0.3f * u(rng);
    }
    left[300] = nan;
    right[301] = -inf;
    // These adjacent floats lie on either side of sqrt(2) = 1.41421356, where the shaping curve
    // peaks, so a block form that compares or rounds differently there would show.
    left[302] = 1.41421354f;
    right[303] = -1.41421366f;
    // Signed zeros, a denormal, both infinities and a negative NaN, at every
    // position of a group of four.
    const float odd[] = {-0.0f, 0.0f, 1e-40f, -1e-40f, inf, -inf, -nan, 3.4e38f, -1.41421354f};
    // Steps of 5 and 3 are odd, so successive values move through the remainders modulo 4: left
    // indices 1700, 1705, 1710 and 1715 leave 0, 1, 2 and 3.
    for (size_t k = 0; k < std::size(odd); ++k) {
        left[1700 + 5 * k] = odd[k];
        right[1800 + 3 * k] = odd[k];
    }
    struct Case {
        CLimit::Release release;
        float ms;
    };
    for (const Case c : {Case{CLimit::Release::Smoothed, 100.0f}, Case{CLimit::Release::Instant, 100.0f},
                         Case{CLimit::Release::Smoothed, -1e-30f}})
        for (int rate : {44100, 96000}) {
            CLimit reference(c.release), mono(c.release), stereo(c.release);
            for (CLimit* l : {&reference, &mono, &stereo}) l->setRelease(c.ms, rate);
            // Mono needs its own reference, since the other one's gain is also driven by the right
            // samples.
            CLimit monoReference(c.release);
            monoReference.setRelease(c.ms, rate);
            std::vector<float> wantL(left), wantR(right), wantMono(left), l(left), r(right), m(left);
            for (size_t i = 0; i < left.size(); ++i) {
                reference.process(wantL[i]);
                reference.process(wantR[i]);
                monoReference.process(wantMono[i]);
            }
            size_t n = 0;
            // The sizes add up to 2000, the vector length, which the assertion after the loop
            // confirms; change one and the other has to follow.
            for (int size : {1, 300, 13, 512, 2, 1024, 7, 141}) {
                stereo.processBlockStereo(l.data() + n, r.data() + n, size);
                mono.processBlock(m.data() + n, size);
                n += size;
            }
            ASSERT_EQ(n, left.size());
            EXPECT_EQ(0, std::memcmp(l.data(), wantL.data(), n * sizeof(float))) << rate;
            EXPECT_EQ(0, std::memcmp(r.data(), wantR.data(), n * sizeof(float))) << rate;
            EXPECT_EQ(0, std::memcmp(m.data(), wantMono.data(), n * sizeof(float))) << rate;
            // The bytes are compared because a NaN gain would be unequal to itself.
            const float g = reference.gain(), gs = stereo.gain();
            EXPECT_EQ(0, std::memcmp(&g, &gs, sizeof g));
        }
}
