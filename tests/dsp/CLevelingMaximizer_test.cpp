#include "CLevelingMaximizer.h"
#include "LookAheadSlope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using Form = CLevelingMaximizer::Form;

const Form kForms[] = {Form::Leveler, Form::Warmth, Form::Multiband};

TEST(CLevelingMaximizer, OutputLagsByTheLookAheadInBothPaths) {
    struct Case {
        float rate;
        int expected;
    };
    const Case cases[] = {{44100.0f, 220}, {48000.0f, 240}, {96000.0f, 480}, {0.0f, 220}};
    for (const Case& c : cases) {
        for (Form form : kForms) {
            CLevelingMaximizer m(c.rate, form);
            // Gain and smoothed gain start at 0 until the first reset.
            float l = 1.0f, r = 1.0f;
            EXPECT_EQ(m.process(0.5f, 0.5f, &l, &r), 0.0f);
            m.reset();
            EXPECT_EQ(m.lookAhead(), c.expected);
            // An impulse through process, then one through delayOnly, then
            // process again: the delay line runs on without a jump.
            int seen[3] = {-1, -1, -1};
            for (int i = 0; i < 3 * c.expected; ++i) {
                const int segment = i / c.expected;
                const float x = (i % c.expected == 0) ? 0.25f : 0.0f;
                if (segment == 1) {
                    m.delayOnly(x, -x, &l, &r);
                } else {
                    m.process(x, -x, &l, &r);
                }
                if (std::fabs(l) > 0.1f) {
                    EXPECT_NEAR(l, 0.25f, 1e-6f);
                    EXPECT_NEAR(r, -0.25f, 1e-6f);
                    if (segment > 0) seen[segment - 1] = i;
                }
            }
            EXPECT_EQ(seen[0], c.expected) << "form " << int(form);
            EXPECT_EQ(seen[1], 2 * c.expected) << "form " << int(form);
        }
    }
}

float settledGain(CLevelingMaximizer& m, float left, float right, int frames) {
    float l, r, g = 1.0f;
    for (int i = 0; i < frames; ++i) g = m.process(left, right, &l, &r);
    return g;
}

TEST(CLevelingMaximizer, GainSettlesWhereTheBlockMeasureMeetsTheCeiling) {
    struct Case {
        Form form;
        float left, right;
        float ceilingX;  // ceiling -8x dB
        double measure;  // the block measure the form takes
    };
    const Case cases[] = {
        {Form::Leveler, 1.0f, 1.0f, 0.0f, 1.0},         // energy at the ceiling: no change
        {Form::Leveler, 1.41421356f, 0.0f, 0.0f, 2.0},  // twice the energy: half the gain
        {Form::Leveler, 0.5f, -1.5f, 0.0f, 2.25},
        {Form::Warmth, 0.5f, -1.5f, 0.0f, 1.5},         // the larger magnitude
        {Form::Warmth, -2.0f, -3.0f, 0.0f, 3.0},        // negative: reduces as much as positive
        {Form::Multiband, 0.5f, -1.5f, 0.0f, 1.5},      // the larger magnitude
        {Form::Leveler, 1.0f, 0.0f, 1.0f, 1.0},         // -8 dB ceiling
        {Form::Multiband, 0.0f, 1.0f, 0.5f, 1.0},
    };
    for (const Case& c : cases) {
        CLevelingMaximizer m(44100.0f, c.form);
        m.setParam(1, c.ceilingX);
        m.setParam(2, 1.0f);
        m.reset();
        const double ceiling = std::pow(10.0, -8.0 * c.ceilingX / 20.0);
        const double expected = c.measure <= ceiling ? 1.0 : ceiling / c.measure;
        EXPECT_NEAR(settledGain(m, c.left, c.right, 44100), expected, expected * 2e-3)
            << "form " << int(c.form) << " input " << c.left << ", " << c.right;
    }
}

// A ceiling lowered while the gain is settled steers the gain down from the
// next block step on, through every entry of the history at once: within
// three block spacings it has fallen most of the way a fresh ramp from the
// settled gain to the new level allows.
TEST(CLevelingMaximizer, ALoweredCeilingActsAtTheNextBlockStep) {
    for (Form form : {Form::Warmth, Form::Multiband}) {
        CLevelingMaximizer m(44100.0f, form);
        m.setParam(2, 1.0f);
        m.reset();
        const float settled = settledGain(m, 1.5f, -1.5f, 44100);
        m.setParam(1, 1.0f);  // -8 dB
        const float after = settledGain(m, 1.5f, -1.5f, 3 * 23);
        // The steepest entry's slope: (ceiling / 1.5 - gain) / (1 + rate * 0.0015) a sample.
        const double slope = (std::pow(10.0, -0.4) / 1.5 - settled) / (1.0 + 44100.0 * 0.0015);
        EXPECT_LT(after, settled + 0.5 * slope * 2 * 23) << int(form);
    }
}

// The look-ahead slope from ratios and divisors worked out beforehand is
// lookAheadSlope's, bit for bit, over random rings with empty entries.
TEST(LookAheadSlope, RatiosAndDivisorsGiveTheSameSlope) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (float rate : {44100.0f, 96000.0f, 192000.0f}) {
        double divisors[10];
        lookAheadDivisors(divisors, 1, rate, 0.0015);
        for (int trial = 0; trial < 200; ++trial) {
            float history[16], ratios[16];
            const float ceiling = 0.2f + unit(random);
            for (int k = 0; k < 16; ++k) {
                history[k] = unit(random) < 0.2f ? 0.0f : 3.0f * unit(random);
                ratios[k] = ceiling / history[k];
            }
            const float gain = 2.0f * unit(random), slope = 0.01f * (unit(random) - 0.5f);
            const unsigned next = static_cast<unsigned>(trial * 7);
            const float want = lookAheadSlope(slope, ceiling, gain, history, 15u, next, 1, rate, 0.0015);
            const float got = lookAheadSlopeOfRatios(slope, gain, ratios, 15u, next, divisors);
            ASSERT_EQ(0, std::memcmp(&want, &got, sizeof want)) << rate << " " << trial;
        }
    }
}

TEST(CLevelingMaximizer, LoudOnsetRampsByTheStatedSlope) {
    const float rate = 44100.0f;
    CLevelingMaximizer m(rate, Form::Leveler);
    m.reset();
    float l, r;
    float previous = 1.0f, first = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const float g = m.process(2.0f, 2.0f, &l, &r);
        if (g < previous - 1e-7f) {
            first = g - previous;
            break;
        }
        previous = g;
    }
    EXPECT_NEAR(first, -0.75 / (1.0 + 9.0 * rate * 0.0015), 1e-6);
    // The start of the loud passage leaves the delay above the ceiling.
    float peak = 0.0f;
    for (int i = 0; i < 300; ++i) {
        m.process(2.0f, 2.0f, &l, &r);
        peak = std::fmax(peak, l);
    }
    EXPECT_GT(peak, 1.0f);
}

TEST(CLevelingMaximizer, ReleaseReturnsTowardsUnityInItsTime) {
    struct Case {
        Form form;
        float x;
        double seconds;
    };
    const Case cases[] = {
        {Form::Leveler, 0.0f, 0.02},   {Form::Leveler, 0.25f, 0.04},  {Form::Leveler, 0.5f, 0.06},
        {Form::Leveler, 0.75f, 0.1},   {Form::Leveler, 1.0f, 1.0},    {Form::Multiband, 0.5f, 0.06},
        {Form::Warmth, 0.0f, 0.03},    {Form::Warmth, 0.5f, 0.03 * std::sqrt(33.333332)},
        {Form::Warmth, 1.0f, 1.0},
    };
    const double rate = 44100.0;
    for (const Case& c : cases) {
        CLevelingMaximizer m(float(rate), c.form);
        m.setParam(2, c.x);
        m.reset();
        settledGain(m, 2.0f, 2.0f, 4000);
        // Let the loud blocks leave the 16-block history, then measure the
        // gap to unity over half the release time.
        settledGain(m, 0.0f, 0.0f, 23 * 17);
        const int span = int(rate * c.seconds * 0.5) / 23 * 23;
        const double before = 1.0 - settledGain(m, 0.0f, 0.0f, 1);
        const double after = 1.0 - settledGain(m, 0.0f, 0.0f, span);
        const double expected = std::pow(1.0 - 23.0 / (rate * c.seconds), span / 23.0);
        EXPECT_NEAR(after / before, expected, 0.02) << "form " << int(c.form) << " x " << c.x;
    }
}

// The output gain applies once and the clip holds the output at it: a loud
// click passes at exactly the gain, a quiet level comes out scaled once.
TEST(CLevelingMaximizer, ClipHoldsTheOutputAtTheOutputGain) {
    struct Case {
        float outputX;  // output gain 40x - 20 dB
        float input;
        float expectedPeak;
    };
    const float plus20 = static_cast<float>(std::exp(20.0 * 0.11512925464970228));
    const float minus20 = static_cast<float>(std::exp(-20.0 * 0.11512925464970228));
    const Case cases[] = {
        {1.0f, 20.0f, plus20},         {1.0f, 0.05f, 0.05f * plus20},  {0.0f, 20.0f, minus20},
        {0.0f, 0.5f, 0.5f * minus20},  {0.5f, 20.0f, 1.0f},            {0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        for (Form form : kForms) {
            CLevelingMaximizer m(44100.0f, form);
            m.setParam(5, c.outputX);
            m.setParam(6, 1.0f);
            m.reset();
            // A loud four-frame click leaves the look-ahead before the gain
            // has come down to it; a quiet one leaves the gain at 1.
            float peakUp = 0.0f, peakDown = 0.0f;
            for (int i = 0; i < 600; ++i) {
                const float x = i < 4 ? c.input : 0.0f;
                float l, r;
                m.process(x, -x, &l, &r);
                peakUp = std::fmax(peakUp, l);
                peakDown = std::fmin(peakDown, r);
            }
            const float tolerance = c.input < 1.0f ? c.expectedPeak * 2e-3f : 0.0f;
            EXPECT_NEAR(peakUp, c.expectedPeak, tolerance) << "form " << int(form) << " x " << c.outputX;
            EXPECT_NEAR(peakDown, -c.expectedPeak, tolerance) << "form " << int(form) << " x " << c.outputX;
        }
    }
}

TEST(CLevelingMaximizer, ClipHoldsFullScaleAtUnityOutputGain) {
    CLevelingMaximizer m(44100.0f, Form::Multiband);
    m.setParam(0, 1.0f);  // +20 dB in
    m.setParam(6, 1.0f);
    m.reset();
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    float peak = 0.0f;
    for (int i = 0; i < 44100; ++i) {
        float l, r;
        m.process(u(rng), 10.0f * u(rng), &l, &r);
        peak = std::fmax(peak, std::fmax(std::fabs(l), std::fabs(r)));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_EQ(peak, 1.0f);
}

TEST(CLevelingMaximizer, GainsScaleTheImpulse) {
    struct Case {
        int type;
        float x;
        double factor;
    };
    const Case cases[] = {{0, 1.0f, 10.0}, {0, 0.0f, 0.1}, {5, 1.0f, 10.0}, {5, 0.25f, std::pow(10.0, -0.5)}};
    for (const Case& c : cases) {
        CLevelingMaximizer m(44100.0f, Form::Leveler);
        m.setParam(c.type, c.x);
        m.reset();
        float l = 0.0f, r;
        for (int i = 0; i <= m.lookAhead(); ++i) m.process(i == 0 ? 1e-3f : 0.0f, 0.0f, &l, &r);
        EXPECT_NEAR(l / 1e-3, c.factor, c.factor * 1e-5) << "type " << c.type;
    }
}

TEST(CLevelingMaximizer, SilenceKeepsUnityAndLeavesNoDenormal) {
    for (Form form : kForms) {
        CLevelingMaximizer m(44100.0f, form);
        m.reset();
        EXPECT_EQ(settledGain(m, 0.0f, 0.0f, 5000), 1.0f);
        float l, r;
        for (int i = 0; i < 3000; ++i) m.process(3.0f * std::sin(0.1f * i), std::cos(0.2f * i), &l, &r);
        for (int i = 0; i < 100000; ++i) {
            const float g = i % 2 ? m.process(0.0f, 0.0f, &l, &r) : m.delayOnly(0.0f, 0.0f, &l, &r);
            ASSERT_NE(std::fpclassify(l), FP_SUBNORMAL);
            ASSERT_NE(std::fpclassify(r), FP_SUBNORMAL);
            ASSERT_NE(std::fpclassify(g), FP_SUBNORMAL);
        }
    }
}

TEST(CLevelingMaximizer, NonFiniteInputEntersAsSilence) {
    CLevelingMaximizer m(44100.0f, Form::Leveler);
    m.reset();
    float l, r, g = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float bad = i % 2 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        g = i % 3 ? m.process(i < 20 ? bad : 0.1f, 0.1f, &l, &r) : m.delayOnly(bad, 0.1f, &l, &r);
        ASSERT_TRUE(std::isfinite(l) && std::isfinite(r));
    }
    EXPECT_TRUE(std::isfinite(g));
}

// The gain-only step gives process's gain, sample for sample, for every
// form and rate, through loud passages, silence and a non-finite sample.
TEST(CLevelingMaximizer, GainOnlyStepGivesTheSameGain) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (Form form : kForms)
        for (float rate : {44100.0f, 96000.0f}) {
            CLevelingMaximizer full(rate, form), gainOnly(rate, form);
            for (CLevelingMaximizer* m : {&full, &gainOnly}) {
                m->setParam(0, 0.8f);
                m->setParam(1, 0.3f);
                m->setParam(2, 0.4f);
            }
            for (int n = 0; n < 20000; ++n) {
                const float level = n < 6000 ? 0.9f : (n < 12000 ? 0.05f : 0.6f);
                float l = level * noise(random), r = level * noise(random);
                if (n == 7000) l = std::numeric_limits<float>::infinity();
                float outL, outR;
                const float expected = full.process(l, r, &outL, &outR);
                const float got = gainOnly.processGain(l, r);
                ASSERT_EQ(0, std::memcmp(&got, &expected, sizeof got)) << n;
            }
        }
}

// The stretch forms against process and processGain sample after sample,
// every form at three rates (at the highest the look-ahead nearly fills the
// short line), clip on and off, across uneven splits with a non-finite
// sample; the states carry on alike afterwards.
TEST(CLevelingMaximizer, BlockFormsAreTheSampleStepsBitForBit) {
    std::mt19937 random(8);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const int splits[] = {1, 300, 13, 512, 2, 1024, 7, 141};
    for (Form form : kForms)
        for (float rate : {44100.0f, 96000.0f, 192000.0f})
        for (float clipSwitch : {0.0f, 1.0f}) {
            CLevelingMaximizer reference(rate, form), block(rate, form), gainReference(rate, form),
                gainBlock(rate, form);
            for (CLevelingMaximizer* m : {&reference, &block, &gainReference, &gainBlock}) {
                m->setParam(0, 0.8f);
                m->setParam(1, 0.3f);
                m->setParam(2, 0.4f);
                m->setParam(6, clipSwitch);
                m->reset();
            }
            std::vector<float> left(2000), right(2000);
            for (size_t n = 0; n < left.size(); ++n) {
                const float level = n < 700 ? 0.9f : (n < 1300 ? 0.05f : 2.0f);
                left[n] = level * noise(random);
                right[n] = level * noise(random);
            }
            left[900] = std::numeric_limits<float>::quiet_NaN();
            std::vector<float> wantL(left), wantR(right), wantGain(left.size()), wantOnly(left.size());
            for (size_t n = 0; n < left.size(); ++n) {
                wantGain[n] = reference.process(left[n], right[n], &wantL[n], &wantR[n]);
                wantOnly[n] = gainReference.processGain(left[n], right[n]);
            }
            std::vector<float> l(left), r(right), gains(left.size()), only(left.size());
            size_t n = 0;
            for (int size : splits) {
                block.processBlock(&l[n], &r[n], &gains[n], size);
                gainBlock.processGainBlock(&left[n], &right[n], &only[n], size);
                n += size;
            }
            ASSERT_EQ(n, left.size());
            const size_t bytes = n * sizeof(float);
            EXPECT_EQ(0, std::memcmp(l.data(), wantL.data(), bytes)) << int(form) << " " << rate << " " << clipSwitch;
            EXPECT_EQ(0, std::memcmp(r.data(), wantR.data(), bytes)) << int(form) << " " << rate << " " << clipSwitch;
            EXPECT_EQ(0, std::memcmp(gains.data(), wantGain.data(), bytes)) << int(form) << " " << rate;
            EXPECT_EQ(0, std::memcmp(only.data(), wantOnly.data(), bytes)) << int(form) << " " << rate;
            float a[2], b[2];
            EXPECT_EQ(reference.process(0.7f, -0.7f, &a[0], &a[1]), block.process(0.7f, -0.7f, &b[0], &b[1]));
            EXPECT_EQ(0, std::memcmp(a, b, sizeof a));
        }
}

}  // namespace
