/*
 * Drives the look-ahead maximizer in the forms of kForms and reads it from outside, through the
 * delayed output, the smoothed gain that process and processStereo return, and getParam. An input
 * sample comes out lookAhead() samples later, scaled by its channel's input gain and by one gain
 * that both channels share. Tests therefore send an impulse or a steady level and wait for it to
 * emerge. Where a test calls reset, it does so after setting the parameters and before the first
 * sample.
 */
#include "CMaximizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using Form = CMaximizer::Form;

const Form kForms[] = {Form::SkarnLimiter, Form::SkarnHardLimiter, Form::KMaximizer, Form::KVintageMaximizer};

// Unity input gain in every form.
void setUnityInput(CMaximizer& m, Form form) {
    // Types 3 and 4 are the input gains of the left and right channel. SkarnLimiter's law is
    // 10^(2x - 1), so unity sits at 0.5; in the other forms 0 stands for 0 dB, as in
    // SkarnHardLimiter's 10^(1.5 x).
    m.setParam(3, form == Form::SkarnLimiter ? 0.5f : 0.0f);
    m.setParam(4, form == Form::SkarnLimiter ? 0.5f : 0.0f);
}

// The right channel gets the negated sample, so swapped channels show as a wrong sign. Without
// stereo the channels are stepped 0 then 1, and the gain returned is that of the call that
// completes the frame.
float run(CMaximizer& m, bool stereo, float x, float* outLeft, float* outRight) {
    if (stereo) return m.processStereo(x, -x, outLeft, outRight);
    m.process(0, x, outLeft);
    return m.process(1, -x, outRight);
}

TEST(CMaximizer, OutputLagsTheInputByTheReportedLookAhead) {
    struct Case {
        int rate;
        int expected;
    };
    // The look-ahead is 5 ms in whole samples, rounded down: 0.005 * 44100 = 220.5 gives 220. A
    // rate of 0 must report the same 220.
    const Case cases[] = {{44100, 220}, {48000, 240}, {96000, 480}, {0, 220}};
    for (const Case& c : cases) {
        for (Form form : kForms) {
            for (bool stereo : {true, false}) {
                CMaximizer m(c.rate, form);
                setUnityInput(m, form);
                m.reset();
                EXPECT_EQ(m.lookAhead(), c.expected);
                int firstLeft = -1, firstRight = -1;
                for (int i = 0; i < 2 * c.expected; ++i) {
                    float l, r;
                    // An impulse of 0.5 stays below the ceiling and must emerge unscaled; the
                    // first output above 0.1 marks its arrival. Running twice the expected delay
                    // lets a late impulse still be reported with its index.
                    run(m, stereo, i == 0 ? 0.5f : 0.0f, &l, &r);
                    if (firstLeft < 0 && std::fabs(l) > 0.1f) {
                        firstLeft = i;
                        EXPECT_NEAR(l, 0.5f, 1e-6f);
                    }
                    if (firstRight < 0 && std::fabs(r) > 0.1f) {
                        firstRight = i;
                        EXPECT_NEAR(r, -0.5f, 1e-6f);
                    }
                }
                EXPECT_EQ(firstLeft, c.expected) << "form " << int(form) << " stereo " << stereo;
                EXPECT_EQ(firstRight, c.expected) << "form " << int(form) << " stereo " << stereo;
            }
        }
    }
}

TEST(CMaximizer, HardDrivenOutputNeverPassesItsClamp) {
    struct Case {
        Form form;
        bool stereo;
        float limit;
    };
    // The bound depends on the path as well as the form: SkarnLimiter is held to 0.95 through
    // processStereo and to 1.0 through process.
    const Case cases[] = {{Form::SkarnLimiter, true, 0.95f},      {Form::SkarnLimiter, false, 1.0f},
                          {Form::SkarnHardLimiter, true, 0.95f},  {Form::KMaximizer, false, 1.0f},
                          {Form::KVintageMaximizer, false, 1.0f}, {Form::KVintageMaximizer, true, 1.0f}};
    for (const Case& c : cases) {
        CMaximizer m(44100, c.form);
        m.setParam(3, 1.0f);  // the largest input gain
        m.setParam(4, 1.0f);
        m.setParam(5, 1.0f);
        m.reset();
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        float peak = 0.0f;
        for (int i = 0; i < 44100; ++i) {
            // +20 dBFS bursts between quieter passages.
            const float x = (i / 2000) % 2 ? 10.0f * u(rng) : 0.05f * u(rng);
            float l, r;
            run(m, c.stereo, x, &l, &r);
            peak = std::fmax(peak, std::fmax(std::fabs(l), std::fabs(r)));
        }
        EXPECT_LE(peak, c.limit) << "form " << int(c.form);
        // An output that is far too quiet would pass the upper bound alone, so the peak must also
        // come within a tenth of it.
        EXPECT_GT(peak, 0.9f * c.limit) << "form " << int(c.form);
    }
}

// With the clamp off, the look-ahead gain alone keeps a steady loud tone at
// the ceiling.
TEST(CMaximizer, LookAheadGainHoldsASteadyToneAtTheCeiling) {
    CMaximizer m(44100, Form::SkarnHardLimiter);
    // 30 dB is a factor of 31.6, so the tone of 0.5 arrives at about 15.8 and needs a gain near
    // 0.063. The first second is left out of the peak to let the gain settle.
    m.setParam(3, 1.0f);  // +30 dB
    m.setParam(5, 0.0f);
    m.reset();
    float peak = 0.0f;
    for (int i = 0; i < 88200; ++i) {
        float l, r;
        m.processStereo(0.5f * std::sin(0.05f * i), 0.0f, &l, &r);
        if (i > 44100) peak = std::fmax(peak, std::fabs(l));
    }
    EXPECT_LT(peak, 1.01f);
    EXPECT_GT(peak, 0.9f);
}

// The gain behind the smoothed value: s[n] = 0.9 s[n-1] + 0.1 g[n].
std::vector<double> gainsFromSmoothed(const std::vector<float>& smoothed) {
    // This solves the smoother for its input. Dividing by 0.1 magnifies the float rounding of s
    // tenfold, so checks on g need tolerances near 1e-5. The first entry has no predecessor and is
    // taken as 1.
    std::vector<double> g(smoothed.size(), 1.0);
    for (size_t i = 1; i < smoothed.size(); ++i) g[i] = (smoothed[i] - 0.9 * double(smoothed[i - 1])) / 0.1;
    return g;
}

TEST(CMaximizer, PeakRampsTheGainDownAndReleaseBringsItBack) {
    const int rate = 44100;
    CMaximizer m(rate, Form::SkarnLimiter);
    m.setParam(3, 0.5f);   // 0 dB input gain
    m.setParam(2, 0.5f);   // release 100^0.5 * 0.01 = 0.1 s
    m.reset();
    EXPECT_NEAR(m.getParam(2), 0.001f, 1e-9f);
    std::vector<float> smoothed;
    for (int i = 0; i < 20000; ++i) {
        float l, r;
        smoothed.push_back(m.processStereo(i == 5 ? 2.0f : 0.0f, 0.0f, &l, &r));
    }
    const std::vector<double> g = gainsFromSmoothed(smoothed);
    // The first ramp: a block peak of 2.0 scanned as the newest entry.
    size_t first = 1;
    while (first < g.size() && g[first] > 1.0 - 1e-9) ++first;
    ASSERT_LT(first, g.size());
    // Blocks are B + 1 = 23 samples: the peak's block is stored by the step
    // at sample 22 and scanned by the one at sample 45.
    EXPECT_EQ(first, 45u);
    // A peak of 2.0 asks for a gain of 0.5, a gap of -0.5, and the first step covers 1/(1 + 176.4)
    // of it: -0.5 / 177.4 = -0.00282.
    EXPECT_NEAR(g[first] - 1.0, -0.5 / (1.0 + 8.0 * rate * 0.0005), 1e-5);
    double lowest = 1.0, highest = 0.0;
    for (double v : g) {
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
    }
    EXPECT_LE(highest, 1.0 + 1e-5);
    EXPECT_LT(lowest, 0.6);
    // Once the peak has left the history the gap to unity shrinks by
    // (B + 1)/(rate * release) per block: about 1/e over the release time.
    const int t1 = 3000, t2 = t1 + 4410;
    // 4410 samples are 0.1 s and hold 191.7 blocks of 23, so the expected ratio is (1 -
    // 0.005215)^191.7 = 0.367, against 0.368 for 1/e. Taking the ratio of two gaps makes the check
    // independent of how deep the gain went.
    const double expected = std::pow(1.0 - 23.0 / 4410.0, 4410.0 / 23.0);
    EXPECT_NEAR((1.0 - g[t2]) / (1.0 - g[t1]), expected, 0.02);
}

TEST(CMaximizer, FormsMapTheirParameters) {
    struct Case {
        Form form;
        int type;
        float x;
        double gain;  // the input gain the type sets, read from an impulse
    };
    const Case cases[] = {
        {Form::SkarnLimiter, 3, 1.0f, 10.0},        {Form::SkarnLimiter, 3, 0.0f, 0.1},
        {Form::SkarnLimiter, 4, 0.75f, std::pow(10.0, 0.5)}, {Form::SkarnHardLimiter, 3, 1.0f, std::pow(10.0, 1.5)},
        {Form::SkarnHardLimiter, 4, 0.0f, 1.0},     {Form::KMaximizer, 3, 2.0f / 3.0f, 10.0},
        {Form::KVintageMaximizer, 3, 1.0f, std::pow(10.0, 1.5)},
    };
    for (const Case& c : cases) {
        CMaximizer m(44100, c.form);
        if (c.form == Form::SkarnLimiter || c.form == Form::SkarnHardLimiter) setUnityInput(m, c.form);
        m.setParam(c.type, c.x);
        m.reset();
        // Type 4 acts on the right channel, so its impulse has to go through channel 1 to be seen.
        const int channel = c.type == 4 ? 1 : 0;
        float out = 0.0f, y = 0.0f;
        // The loop ends at index lookAhead(), where the impulse emerges, so out holds it. Even the
        // largest gain, 31.6, lifts 1e-4 only to 0.0032, far below the ceiling, and no gain
        // reduction disturbs the reading.
        for (int i = 0; i <= m.lookAhead(); ++i) {
            m.process(channel, i == 0 ? 1e-4f : 0.0f, &y);
            out = y;
        }
        EXPECT_NEAR(out / 1e-4, c.gain, c.gain * 1e-4) << "form " << int(c.form) << " type " << c.type;
    }
    struct Release {
        Form form;
        float x;
        double seconds;
    };
    const Release releases[] = {{Form::SkarnLimiter, 0.0f, 0.01},   {Form::SkarnLimiter, 1.0f, 1.0},
                                {Form::KMaximizer, 0.0f, 0.01},     {Form::KMaximizer, 1.0f, 1.0},
                                {Form::KVintageMaximizer, 0.0f, 0.1}, {Form::KVintageMaximizer, 1.0f, 2.5}};
    for (const Release& r : releases) {
        CMaximizer m(44100, r.form);
        m.setParam(2, r.x);
        EXPECT_NEAR(m.getParam(2), r.seconds * 0.01, 1e-8);
    }
    CMaximizer fresh(44100, Form::SkarnLimiter);
    // Before any setParam the release is 100^0.1 * 0.01 = 0.0158 s, the value of a control at 0.1,
    // and getParam reports it times 0.01.
    EXPECT_NEAR(fresh.getParam(2), std::pow(100.0, 0.1) * 0.0001, 1e-9);
    EXPECT_EQ(fresh.getParam(1), 0.0f);
}

TEST(CMaximizer, ChannelsShareOneGain) {
    CMaximizer m(44100, Form::KVintageMaximizer);
    m.reset();
    float out0 = 0.0f, out1 = 0.0f, g = 1.0f;
    for (int i = 0; i < 4000; ++i) {
        // Only channel 0 gets peaks. Channel 1 is a constant 0.25, so the look-ahead delay does
        // not matter and out1 / 0.25 reads the gain that channel 0 has pulled down.
        m.process(0, i % 50 == 0 ? 4.0f : 0.0f, &out0);
        g = m.process(1, 0.25f, &out1);
    }
    EXPECT_LT(g, 0.5f);
    EXPECT_NEAR(out1, 0.25f * g, 0.02f);
}

TEST(CMaximizer, SilenceAfterABurstLeavesNoDenormal) {
    for (Form form : kForms) {
        for (bool stereo : {true, false}) {
            CMaximizer m(44100, form);
            setUnityInput(m, form);
            m.reset();
            float l, r;
            for (int i = 0; i < 5000; ++i) ASSERT_EQ(run(m, stereo, 0.0f, &l, &r), 1.0f);
            EXPECT_LT(std::fabs(l), 1e-15f);  // the guarded forms carry their offset
            for (int i = 0; i < 2000; ++i) run(m, stereo, 3.0f * std::sin(0.1f * i), &l, &r);
            // This is over two seconds at 44100 Hz, time for a decaying value to sink into the
            // denormal range if nothing stopped it. Zero and normal values pass these checks.
            for (int i = 0; i < 100000; ++i) {
                const float s = run(m, stereo, 0.0f, &l, &r);
                ASSERT_NE(std::fpclassify(l), FP_SUBNORMAL);
                ASSERT_NE(std::fpclassify(r), FP_SUBNORMAL);
                ASSERT_NE(std::fpclassify(s), FP_SUBNORMAL);
            }
            // The release ramp stalls once its step falls below the gain's
            // resolution, a little short of unity.
            EXPECT_NEAR(run(m, stereo, 0.0f, &l, &r), 1.0f, 5e-4f) << "form " << int(form);
            EXPECT_LT(std::fabs(l), 1e-15f);
        }
    }
}

TEST(CMaximizer, NonFiniteInputEntersAsSilence) {
    CMaximizer m(44100, Form::SkarnLimiter);
    setUnityInput(m, Form::SkarnLimiter);
    m.reset();
    float l, r, s = 1.0f;
    for (int i = 0; i < 1000; ++i) {
        // Ten left samples alternate between infinity and NaN. An infinity taken as a peak would
        // pull the gain down, and a NaN would stay in the recursive smoother, so the final gain
        // must be exactly 1. The 1000 samples exceed the look-ahead of 220, so the bad ones have
        // come out by then.
        const float bad = i % 2 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
        s = m.processStereo(i < 10 ? bad : 0.1f, 0.1f, &l, &r);
        ASSERT_TRUE(std::isfinite(l) && std::isfinite(r));
    }
    EXPECT_EQ(s, 1.0f);
}

// The channels' stretch form against process(0) then process(1) every
// frame: every form at two rates, driven hard, across uneven splits with a
// non-finite sample; returned gains and the state afterwards alike.
TEST(CMaximizer, ChannelsBlockIsTheSampleStepsBitForBit) {
    std::mt19937 random(4);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (Form form : kForms)
        for (int rate : {44100, 96000}) {
            CMaximizer reference(rate, form), block(rate, form);
            for (CMaximizer* m : {&reference, &block}) {
                m->setParam(1, 0.0f);
                m->setParam(2, 0.2f);
                m->setParam(3, 0.7f);
                m->setParam(4, 0.4f);
                m->setParam(5, 1.0f);
            }
            std::vector<float> left(2000), right(2000);
            for (size_t n = 0; n < left.size(); ++n) {
                const float level = n < 600 ? 0.2f : (n < 1400 ? 1.5f : 0.01f);
                left[n] = level * noise(random);
                right[n] = level * noise(random);
            }
            right[1000] = std::numeric_limits<float>::infinity();
            std::vector<float> wantL(left), wantR(right), l(left), r(right);
            float want[2] = {0.0f, 0.0f};
            size_t n = 0;
            // The 1024-sample block covers indices 828 to 1851, so the infinity at 1000 and the
            // drop in level at 1400 both fall inside a single call.
            for (int size : {1, 300, 13, 512, 2, 1024, 7, 141}) {
                for (size_t i = n; i < n + size; ++i) {
                    want[0] = reference.process(0, wantL[i], &wantL[i]);
                    want[1] = reference.process(1, wantR[i], &wantR[i]);
                }
                float got[2];
                // The block form hands back the gains of its last frame, which is why want is
                // overwritten in each frame.
                block.processChannelsBlock(&l[n], &r[n], size, got);
                ASSERT_EQ(0, std::memcmp(got, want, sizeof got)) << int(form) << " " << n;
                n += size;
            }
            ASSERT_EQ(n, left.size());
            EXPECT_EQ(0, std::memcmp(l.data(), wantL.data(), n * sizeof(float))) << int(form) << " " << rate;
            EXPECT_EQ(0, std::memcmp(r.data(), wantR.data(), n * sizeof(float))) << int(form) << " " << rate;
            // A further sample on each object exposes a difference in the stored gain that the
            // finished output could not show.
            float a = 0.0f, b = 0.0f;
            EXPECT_EQ(reference.process(1, 0.9f, &a), block.process(1, 0.9f, &b));
            EXPECT_EQ(a, b);
        }
}

}  // namespace
