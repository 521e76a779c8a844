/*
 * Holds a pair of switchable low-pass and high-pass filters to fixed frequency steps, to cookbook
 * reference curves and to bit-exact agreement between their processing forms. The settings tests
 * set a value and read it back through the accessors. The response tests wrap process in a
 * callable, let filter_response::measured drive it with one frequency, and compare the result with
 * a Cookbook design at the same rate. The last test sends one signal through the per-sample form
 * and two in-place stereo block forms, which must agree to the bit. In setParam, type 0 is the
 * low-pass step, 1 the high-pass step and 2 the Q.
 */
#include "CSteppedPassFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "BlockSplit.h"
#include "FilterResponse.h"

namespace {

using filter_response::Cookbook;
using Form = CSteppedPassFilters::Form;

TEST(CSteppedPassFilters, StepsSelectTheirFrequencies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows put the steps a fifth of the range apart: for the high-pass, 0.39 still gives 60 Hz
    // while 0.4 already gives 40 Hz. A setting of exactly 1.0 turns the filter off.
    const struct {
        int type;
        float x;
        bool on;
        double hz;
    } cases[] = {
        {0, 0.0f, true, 18000}, {0, 0.2f, true, 16000}, {0, 0.5f, true, 14000}, {0, 0.7f, true, 12000},
        {0, 0.99f, true, 10000}, {0, 1.0f, false, 2000},
        {1, 0.0f, true, 80}, {1, 0.39f, true, 60}, {1, 0.4f, true, 40}, {1, 0.79f, true, 30},
        {1, 0.8f, true, 20}, {1, 1.0f, false, 100},
        // Settings outside 0..1 select no step and leave the filter as it was.
        {0, 1.3f, false, 2000}, {0, -0.5f, false, 2000}, {0, nan, false, 2000}, {1, 7.0f, false, 100},
    };
    for (const auto& c : cases) {
        // A new object per row means that a row with the filter off reads the frequency of an
        // untouched filter, 2000 Hz or 100 Hz, and not one left by the row before.
        CSteppedPassFilters f(44100);
        f.setParam(c.type, c.x);
        if (c.type == 0) {
            EXPECT_EQ(f.lowPassOn(), c.on) << c.x;
            EXPECT_EQ(f.lowPassHz(), c.hz) << c.x;
        } else {
            EXPECT_EQ(f.highPassOn(), c.on) << c.x;
            EXPECT_EQ(f.highPassHz(), c.hz) << c.x;
        }
    }
}

TEST(CSteppedPassFilters, FormsSetTheirQ) {
    EXPECT_DOUBLE_EQ(CSteppedPassFilters(44100, Form::SkarnConsoleStrip).q(), 0.35);
    EXPECT_DOUBLE_EQ(CSteppedPassFilters(44100, Form::SkarnEqualizerType1).q(), 0.5);
    CSteppedPassFilters f(44100);
    // The Q setting follows 0.35 + 2.5 * x in this form: 1.0 gives 2.85, and the 0.2 used further
    // down gives 0.85.
    f.setParam(2, 1.0f);
    EXPECT_DOUBLE_EQ(f.q(), 2.85);
    f.setParam(2, -3.0f);  // counts as 0: Q stays positive
    EXPECT_DOUBLE_EQ(f.q(), 0.35);
    // NaN must not get into the Q, so the 0.35 from the call before has to remain.
    f.setParam(2, std::numeric_limits<float>::quiet_NaN());
    EXPECT_DOUBLE_EQ(f.q(), 0.35);
}

TEST(CSteppedPassFilters, BothOffPassesTheInputExactly) {
    // Without a setParam call both filters are off.
    CSteppedPassFilters f(48000);
    for (float x : {0.0f, 1e-30f, -0.3f, 0.7071f, 3.0f}) {
        // Starts at a value that is not among the inputs, so an output that was never written
        // fails the comparison.
        float out = 1;
        f.process(x, &out);
        // The comparison is by bits, so an off path may not even add and subtract a small
        // constant: that would lose the 1e-30 input.
        EXPECT_EQ(std::memcmp(&out, &x, sizeof x), 0) << x;
    }
}

TEST(CSteppedPassFilters, ResponsesAreTheCookbookFilters) {
    const struct {
        Form form;
        float hpX, lpX, qX;
        double rate, hp, lp, q;
    } cases[] = {
        {Form::SkarnConsoleStrip, 0.0f, 0.99f, -1, 44100, 80, 10000, 0.35},
        {Form::SkarnEqualizerType1, 0.8f, 0.0f, -1, 48000, 20, 18000, 0.5},
        {Form::SkarnConsoleStrip, 0.2f, 0.5f, 1.0f, 96000, 60, 14000, 2.85},
        {Form::SkarnConsoleStrip, 0.5f, 0.7f, 0.2f, 22050, 40, 12000, 0.85},  // the rate counts as 44100
    };
    for (const auto& c : cases) {
        CSteppedPassFilters f(static_cast<int>(c.rate), c.form);
        // A negative qX marks a row that keeps the Q its form starts with.
        if (c.qX >= 0) f.setParam(2, c.qX);
        f.setParam(1, c.hpX);
        f.setParam(0, c.lpX);
        // The reference has to use the rate the filter designs for, so the 22050 row is designed
        // and measured at 44100.
        const double rate = std::max(c.rate, 44100.0);
        const Cookbook hp = Cookbook::highPass(c.hp, c.q, rate), lp = Cookbook::lowPass(c.lp, c.q, rate);
        // Both corners, a point between them, an octave below the high-pass and a fifth above the
        // low-pass; the highest, 18000 * 1.2 = 21600 Hz, is still under half of its 48000 Hz rate.
        for (double hz : {c.hp, 1000.0, c.lp, c.hp * 0.5, c.lp * 1.2}) {
            // Clears what the previous frequency left in the filters, which would otherwise leak
            // into this measurement.
            f.reset();
            const auto h = filter_response::measured(
                [&](float x) {
                    float out = 0;
                    f.process(x, &out);
                    return out;
                },
                hz, rate, 1 << 17);
            // The two filters run in series, so their complex responses multiply.
            const double expected = std::abs(hp.at(hz, rate) * lp.at(hz, rate));
            // The single-precision output fed back near a pole at low
            // frequencies costs a little accuracy there.
            const double tolerance = hz < 100.0 ? 0.2 : 0.01;
            EXPECT_NEAR(filter_response::toDb(std::abs(h)), filter_response::toDb(expected), tolerance)
                << c.rate << " Hz rate, at " << hz;
        }
    }
}

TEST(CSteppedPassFilters, SampleRateChangeRedesigns) {
    // A 10 kHz low-pass at Q 0.35 has gain Q at its corner, at any rate.
    CSteppedPassFilters f(44100, Form::SkarnConsoleStrip);
    // The high-pass stays off, so the measured gain is that of the low-pass alone.
    f.setParam(0, 0.99f);
    for (double rate : {48000.0, 88200.0, 22050.0}) {
        // No setParam follows, so setSampleRate itself has to renew the design. Coefficients kept
        // from 44100 would put the corner near 10884 Hz at a rate of 48000, and the gain at 10 kHz
        // would no longer be 0.35.
        f.setSampleRate(rate);
        f.reset();
        const double r = std::max(rate, 44100.0);
        const auto h = filter_response::measured(
            [&](float x) {
                float out = 0;
                f.process(x, &out);
                return out;
            },
            10000.0, r);
        EXPECT_NEAR(std::abs(h), 0.35, 1e-4) << rate;
    }
}

TEST(CSteppedPassFilters, ResentSettingsLeaveTheOutputUnbroken) {
    CSteppedPassFilters whole(44100), split(44100);
    // The first callable applies the settings and the second turns input n into output n. Both
    // objects must start out alike, as any difference in the output counts as a failure.
    block_split::expectInvariant(
        whole, split,
        [](CSteppedPassFilters& f) {
            f.setParam(1, 0.3f);
            f.setParam(0, 0.9f);
            f.setParam(2, 0.6f);
        },
        [](CSteppedPassFilters& f, int n) {
            float out = 0;
            f.process(block_split::signal(n), &out);
            return out;
        });
}

// The stereo block forms give process's bits, both filters in, one or none,
// with the channels set apart, a channel or both far below audibility (the
// flush's additions at work), across block splits and rates; the form with
// a call after each frame finds that frame's outputs there.
TEST(CSteppedPassFilters, StereoBlockGivesThePerSampleBits) {
    std::vector<float> signal(2000);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(0.6 * std::sin(0.007 * i * (1.0 + i / 900.0))) + (i % 211 == 0 ? 0.9f : 0.0f);
    // A setting of 1.0 takes that filter out, so the rows cover both filters, the high-pass alone,
    // the low-pass alone and neither.
    const struct {
        float lowPass, highPass;
        float scale[2];
    } settings[] = {{0.3f, 0.7f, {1.0f, -0.8f}},   {1.0f, 0.1f, {1.0f, -0.8f}},   {0.5f, 1.0f, {1.0f, -0.8f}},
                    {1.0f, 1.0f, {1.0f, -0.8f}},   {0.3f, 0.7f, {1.0f, 3e-11f}},  {0.5f, 0.5f, {1e-40f, -2e-11f}},
                    {1.0f, 0.4f, {-2e-11f, 1.0f}}};
    for (int rate : {44100, 96000})
        for (int split : {2000, 333, 37})
            for (const auto& set : settings) {
                // Per channel, ref runs sample by sample, run uses the plain block form and told
                // the form with a callback. They get the same settings and input, so their states
                // stay comparable.
                CSteppedPassFilters ref[2] = {CSteppedPassFilters(rate), CSteppedPassFilters(rate)};
                CSteppedPassFilters run[2] = {CSteppedPassFilters(rate), CSteppedPassFilters(rate)};
                CSteppedPassFilters told[2] = {CSteppedPassFilters(rate), CSteppedPassFilters(rate)};
                for (int c = 0; c < 2; ++c) {
                    for (CSteppedPassFilters* f : {&ref[c], &run[c], &told[c]}) {
                        f->setParam(0, set.lowPass);
                        f->setParam(1, set.highPass);
                        // The Q differs between the channels, 0.85 on the left and 2.1 on the
                        // right, so a block form that mixed up their coefficients would show.
                        f->setParam(2, 0.2f + 0.5f * c);
                    }
                }
                std::vector<float> expected[2] = {signal, signal}, got[2], tell[2];
                for (int c = 0; c < 2; ++c)
                    for (float& x : expected[c]) x *= set.scale[c];
                // These copies must be taken before the reference loop below, which overwrites
                // expected with its own output.
                got[0] = tell[0] = expected[0];
                got[1] = tell[1] = expected[1];
                for (int c = 0; c < 2; ++c)
                    for (float& x : expected[c]) ref[c].process(x, &x);
                std::vector<float> seen[2];  // what after(i) finds, in the order it is called
                for (size_t at = 0; at < signal.size(); at += split) {
                    // The last block may be shorter: with a split of 333, six full blocks cover
                    // 1998 samples and the seventh holds 2.
                    const int n = static_cast<int>(std::min<size_t>(split, signal.size() - at));
                    CSteppedPassFilters::processBlockStereo(run[0], run[1], got[0].data() + at, got[1].data() + at, n);
                    float* l = tell[0].data() + at;
                    float* r = tell[1].data() + at;
                    // The index i counts from the start of the block, hence the shifted pointers l
                    // and r. As the buffers are processed in place, a call made before frame i was
                    // written would record the input instead.
                    CSteppedPassFilters::processBlockStereo(told[0], told[1], l, r, n, [&](int i) {
                        seen[0].push_back(l[i]);
                        seen[1].push_back(r[i]);
                    });
                }
                for (int c = 0; c < 2; ++c) {
                    EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float)))
                        << rate << " Hz, split " << split << ", low-pass " << set.lowPass << ", channel " << c;
                    // This must stop the test on a mismatch, because the memcmp after it reads
                    // signal.size() floats from seen.
                    ASSERT_EQ(seen[c].size(), signal.size());
                    EXPECT_EQ(0, std::memcmp(seen[c].data(), expected[c].data(), signal.size() * sizeof(float)))
                        << "after(i): " << rate << " Hz, split " << split << ", low-pass " << set.lowPass;
                }
            }
}

}  // namespace
