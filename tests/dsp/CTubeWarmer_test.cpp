/*
 * Compares a tube stage and a tape low-pass with double-precision models, and their stereo and
 * block forms with the single-sample ones. The tube stage is an asymmetric curve followed by a
 * one-pole high-pass and a clamp at -1; TubeCurve and highPassCoefficient give its expected
 * values. The tape stage is two cascaded one-poles, whose gain tapeGain measures and twoPoleGain
 * predicts. Both stages keep state per channel, so tests that need a known start build new
 * objects. The rate is set before the drive, since the high-pass takes up a new rate when the
 * drive is set.
 */
#include "CTubeWarmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Takes the root of the magnitude, so -4 gives 2, and treats anything within 1e-9 of zero as zero.
// A radicand that rounding pushes just below zero therefore gives no NaN.
double safeSqrt(double v) {
    if (v > 1e-9) return std::sqrt(v);
    if (v >= -1e-9) return 0.0;
    return std::sqrt(-v);
}

// The tube curve's law in double precision, from the normalised drive.
struct TubeCurve {
    double F, H, Q, T, W, U, N;

    // For x from 0 to 1, D runs from 0.1 to 10 and k from 120 down to 1.2. At x = 1 this gives F =
    // 2.371, H = -0.186, T = -8.77, U = 112.1 and N = 0.308.
    explicit TubeCurve(double x) {
        const double D = 9.9 * x + 0.1;
        const double k = 12.0 / D;
        const double B = 47.272728 * k;
        const double e = 2.0 * k * k - 1.0;
        F = 1.0 + safeSqrt(e);
        H = (2.0 - F) * 0.5;
        Q = (k * k - F + 1.0) * 0.5;
        // The radicand equals -(safeSqrt(e) - 1)^2 and so is not positive; safeSqrt's use of the
        // magnitude makes G = safeSqrt(e) - 1. With k at least 1.2, G is at least 0.37 and the
        // division below is well defined.
        const double G = safeSqrt(2.0 * safeSqrt(e) - 2.0 * k * k);
        const double P = F / G;
        const double L = P * P + 1.0;
        T = -B / safeSqrt(L);
        W = B * B / L;
        U = 2.0 * (P / safeSqrt(L)) * B;
        // V is twice the unscaled negative branch at -0.5, so after scaling by N the curve there
        // is -V / (V + 1). At full drive V = 5.50, which gives -0.846.
        const double V = 2.0 * T + safeSqrt(4.0 * B * B / L + 2.0 * U - 1.0);
        N = 2.0 / (V + 1.0);
    }

    // The single-precision stage sums terms of this size that cancel near 0
    // (thousands at the lowest drive), so its error scales with them.
    double tolerance() const { return 4.0 * 1.2e-7 * N * (std::fabs(T) + std::fabs(H)) + 1e-6; }

    // The branches meet at 0, because Q equals H squared with H negative, and W equals T squared
    // with T negative. At full drive an input of 0.5 gives 0.246 while -0.5 gives -0.846.
    double operator()(double x) const {
        if (x >= 0.0) return N * (H + safeSqrt((F - x) * x + Q));
        return -N * (T + safeSqrt(W - (x + U) * x));
    }
};

// A decay with a time constant of 0.1 seconds: at 44100 the coefficient is 4410 / 4411, and after
// 4410 samples about 0.368 of the start is left.
double highPassCoefficient(int rate) { return 0.1 * rate / (0.1 * rate + 1.0); }

// From a fresh stage the first output is the curve value through one
// high-pass step: y = a(x) * R, held at -1 from below.
TEST(CTubeWarmerTest, FirstSampleFollowsTheCurve) {
    struct Case {
        float drive;
        float x;
    };
    const Case cases[] = {
        {0.0f, 0.1f}, {0.0f, -0.1f}, {0.0f, 0.5f},  {0.0f, -0.5f}, {0.0f, 2.0f},
        {0.5f, 0.1f}, {0.5f, -0.1f}, {0.5f, 0.5f},  {0.5f, -0.5f}, {0.5f, 1.0f},
        {1.0f, 0.1f}, {1.0f, 0.5f},  {1.0f, -0.5f}, {1.0f, 1.0f},  {1.0f, -1.0f}, {1.0f, -2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drive " << c.drive << " x " << c.x);
        CTubeWarmer tube(44100);
        tube.setParam(CTubeWarmer::kDrive, c.drive);
        // getParam returns the scaled drive rather than the 0..1 setting: 0.5 reads back as 5.05.
        EXPECT_NEAR(tube.getParam(CTubeWarmer::kDrive), 9.9 * c.drive + 0.1, 1e-6);
        // The clamp has no upper counterpart, so a positive value above 1 is expected unchanged.
        const double expected = std::max(TubeCurve(c.drive)(c.x) * highPassCoefficient(44100), -1.0);
        float written = 0.0f;
        const float out = tube.process(0, c.x, &written);
        EXPECT_NEAR(out, expected, TubeCurve(c.drive).tolerance() * std::max(1.0, std::fabs(expected)));
        EXPECT_EQ(written, out);
    }
}

TEST(CTubeWarmerTest, CurveIsAsymmetric) {
    for (float drive : {0.5f, 1.0f}) {
        for (float level : {0.2f, 0.5f, 0.9f}) {
            // Two new objects, because the high-pass output depends on the sample before; here
            // both signs start from the same cleared state.
            CTubeWarmer positive(44100), negative(44100);
            positive.setParam(CTubeWarmer::kDrive, drive);
            negative.setParam(CTubeWarmer::kDrive, drive);
            const float up = positive.process(0, level, nullptr);
            const float down = negative.process(0, -level, nullptr);
            EXPECT_GT(up, 0.0f);
            EXPECT_LT(down, 0.0f);
            EXPECT_GT(std::fabs(down) - std::fabs(up), 0.01f) << "drive " << drive << " level " << level;
        }
    }
}

// A held level leaves the curve constant, so the output decays by R per sample.
TEST(CTubeWarmerTest, HighPassBlocksDirectCurrent) {
    struct Case {
        int rate;
        float drive;
        float level;
    };
    // The model below has no clamp, so a row needs a level and drive whose first output stays
    // above -1. The 22050 row is expected to decay at its own rate, with no lower limit on the
    // rate.
    const Case cases[] = {{44100, 0.5f, 0.3f}, {96000, 0.5f, -0.3f}, {22050, 1.0f, 0.6f}, {44100, 0.0f, -0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " level " << c.level);
        // Built at a different rate from all the rows, so a coefficient left over from the
        // constructor would give the wrong decay.
        CTubeWarmer tube(48000);
        tube.setSampleRate(static_cast<float>(c.rate));
        tube.setParam(CTubeWarmer::kDrive, c.drive);  // the high-pass follows the rate here
        const double R = highPassCoefficient(c.rate);
        const double start = TubeCurve(c.drive)(c.level) * R;
        // Five seconds are 50 time constants, which bring the decay down to about 2e-22 of its
        // start.
        std::vector<float> out(static_cast<size_t>(c.rate) * 5);
        for (auto& y : out) y = tube.process(1, c.level, nullptr);
        for (int n : {0, 10, 1000, c.rate / 10}) {
            const double expected = start * std::pow(R, n);
            // Each single-precision step adds its rounding to the decay.
            const double tolerance = std::fabs(expected) * 2e-7 * (n + 1) + TubeCurve(c.drive).tolerance();
            EXPECT_NEAR(out[n], expected, tolerance) << "sample " << n;
        }
        EXPECT_EQ(out.back(), 0.0f);  // the stored values fell into the dead zone
    }
}

TEST(CTubeWarmerTest, SilenceSettlesToExactSilence) {
    for (int rate : {44100, 96000}) {
        for (float drive : {0.0f, 0.3f, 1.0f}) {
            CTubeWarmer tube(rate);
            tube.setParam(CTubeWarmer::kDrive, drive);
            // The large terms of the curve may cancel at 0 only up to rounding and leave a small
            // constant. Two seconds give the high-pass time to remove it.
            for (int i = 0; i < rate * 2; ++i) tube.process(0, 0.0f, nullptr);
            float settled = 1.0f;
            for (int i = 0; i < 100; ++i) settled = tube.process(0, 0.0f, nullptr);
            EXPECT_EQ(settled, 0.0f) << "rate " << rate << " drive " << drive;
        }
    }
}

TEST(CTubeWarmerTest, OnlyNegativeOutputsAreClamped) {
    CTubeWarmer tube(44100);
    tube.setParam(CTubeWarmer::kDrive, 1.0f);
    // The curve alone gives about -2.6 here, so the result shows the clamp at work.
    EXPECT_EQ(tube.process(0, -2.0f, nullptr), -1.0f);
    EXPECT_EQ(tube.process(0, -3.0f, nullptr), -1.0f);

    CTubeWarmer clean(44100);
    clean.setParam(CTubeWarmer::kDrive, 0.0f);
    const float loud = clean.process(0, 2.0f, nullptr);
    EXPECT_GT(loud, 1.5f);
    EXPECT_NEAR(loud, TubeCurve(0.0)(2.0) * highPassCoefficient(44100), 2.0 * TubeCurve(0.0).tolerance());
}

TEST(CTubeWarmerTest, StereoRunsEachChannelOnItsOwnBranch) {
    CTubeWarmer stereo(44100), left(44100), right(44100);
    for (CTubeWarmer* t : {&stereo, &left, &right}) t->setParam(CTubeWarmer::kDrive, 0.6f);
    // With r = -l the channels sit on opposite branches of the curve. The references use channel 0
    // of one object and channel 1 of another, so any state leaking between the stereo channels
    // breaks the equality.
    for (int i = 0; i < 500; ++i) {
        const float l = 0.5f * static_cast<float>(std::sin(i * 0.05));
        const float r = -l;
        float outL = 0.0f, outR = 0.0f;
        stereo.processStereo(l, r, &outL, &outR);
        ASSERT_EQ(outL, left.process(0, l, nullptr)) << i;
        ASSERT_EQ(outR, right.process(1, r, nullptr)) << i;
    }
}

// Steady-state amplitude of a sine through the tape stage, by correlation over
// whole periods.
double tapeGain(float tapeSwitch, int period, int channel) {
    CTubeWarmer tube(44100);
    tube.setParam(CTubeWarmer::kTapeSwitch, tapeSwitch);
    // Lets the start-up transient die away before the correlation begins.
    const int settle = 2000;
    const int measured = period * 200;
    double sumSin = 0.0, sumCos = 0.0;
    for (int i = 0; i < settle + measured; ++i) {
        // Reducing i first keeps the phase within one turn, so its rounding does not grow with the
        // length of the run.
        const double phase = 2.0 * kPi * (i % period) / period;
        float out = 0.0f;
        tube.processTape(channel, static_cast<float>(std::sin(phase)), &out);
        if (i >= settle) {
            sumSin += out * std::sin(phase);
            sumCos += out * std::cos(phase);
        }
    }
    // For an output A * sin(phase + p), the sums over whole periods are A * cos(p) and A * sin(p)
    // times half the sample count, so this yields A whatever the phase shift.
    return 2.0 * std::hypot(sumSin, sumCos) / measured;
}

// Two cascaded one-poles of coefficient f: H(z) = (f / (1 - (1 - f) z^-1))^2.
double twoPoleGain(double f, double w) {
    // This is z^-1 on the unit circle at w radians per sample.
    const std::complex<double> z1 = std::polar(1.0, -w);
    return std::abs(std::pow(f / (1.0 - (1.0 - f) * z1), 2));
}

TEST(CTubeWarmerTest, TapeLowPassMatchesTwoCascadedOnePoles) {
    struct Case {
        float tapeSwitch;
        double coefficient;  // 0.34 * factor + 0.65
    };
    // The coefficient is 0.786 with the switch off and 0.888 with it on. A setting of 0.3 counts
    // as on, and -1.0 as off.
    const Case cases[] = {{0.0f, 0.34 * 0.4 + 0.65}, {1.0f, 0.34 * 0.7 + 0.65}, {0.3f, 0.34 * 0.7 + 0.65},
                          {-1.0f, 0.34 * 0.4 + 0.65}};
    for (const auto& c : cases) {
        for (int period : {40, 10, 4}) {
            SCOPED_TRACE(testing::Message() << "switch " << c.tapeSwitch << " period " << period);
            const double expected = twoPoleGain(c.coefficient, 2.0 * kPi / period);
            EXPECT_NEAR(tapeGain(c.tapeSwitch, period, period % 3 == 1 ? 1 : 0), expected, 1e-4);
        }
    }
    // Switch off filters more strongly than on.
    EXPECT_LT(tapeGain(0.0f, 4, 0), tapeGain(1.0f, 4, 0) - 0.1);
}

TEST(CTubeWarmerTest, ResetClearsOnlyTheTapeState) {
    CTubeWarmer tube(44100);
    tube.setParam(CTubeWarmer::kDrive, 0.5f);
    CTubeWarmer twin(44100);
    twin.setParam(CTubeWarmer::kDrive, 0.5f);
    // The twin gets the same tube input but no tape calls and no reset, so it shows where the tube
    // stage should be afterwards.
    for (int i = 0; i < 100; ++i) {
        tube.processTape(0, 0.8f, nullptr);
        tube.process(0, 0.4f, nullptr);
        twin.process(0, 0.4f, nullptr);
    }
    tube.reset();
    EXPECT_NEAR(tube.processTape(0, 0.0f, nullptr), 0.0f, 1e-15);
    // The tube stage carries on from where it was.
    EXPECT_EQ(tube.process(0, 0.4f, nullptr), twin.process(0, 0.4f, nullptr));
    float left = 1.0f, right = 1.0f;
    // The stereo form returns its right output. EXPECT_EQ takes its arguments by reference, so
    // right is compared after the call has written it, not with its initial 1.
    EXPECT_EQ(tube.processTapeStereo(0.0f, 0.0f, &left, &right), right);
}

// Settings applied again between blocks leave the stages' state alone.
TEST(CTubeWarmerTest, BlockSplitInvariance) {
    const int blocks[] = {1, 100, 17, 512, 3};
    CTubeWarmer whole(44100), split(44100);
    whole.setParam(CTubeWarmer::kDrive, 0.7f);
    whole.setParam(CTubeWarmer::kTapeSwitch, 1.0f);
    int n = 0;
    for (int size : blocks) {
        // The split object gets its settings again before each block, the whole one just once; a
        // setter that cleared or shifted state would separate them.
        split.setParam(CTubeWarmer::kDrive, 0.7f);
        split.setParam(CTubeWarmer::kTapeSwitch, 1.0f);
        // n runs on across the blocks, so the sine continues without a jump.
        for (int i = 0; i < size; ++i, ++n) {
            const float x = 0.8f * static_cast<float>(std::sin(n * 0.013));
            float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
            whole.processStereo(x, -x, &a, &b);
            split.processStereo(x, -x, &c, &d);
            ASSERT_EQ(c, a) << n;
            ASSERT_EQ(d, b) << n;
            ASSERT_EQ(split.processTapeStereo(c, d, &c, &d), whole.processTapeStereo(a, b, &a, &b)) << n;
            // The line above compares the returned right channel and also writes both outputs in
            // place, so the left one is checked here.
            ASSERT_EQ(c, a) << n;
        }
    }
}

// The block forms against process and processTape sample by sample, over
// uneven splits, both channels, several drives and rates, with loud,
// subnormal and non-finite samples among the signal.
TEST(CTubeWarmerTest, BlockFormsMatchTheSampleForms) {
    const float kInf = std::numeric_limits<float>::infinity();
    std::vector<float> in(3000);
    // Stretches of 200 samples alternate between a scale of 0.9 and 3.0, so the negative peaks
    // reach the clamp in the loud ones.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = (i % 400 < 200 ? 0.9f : 3.0f) * static_cast<float>(std::sin(i * 0.037) + 0.3 * std::sin(i * 0.71));
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(), kInf, -kInf, 1e-40f, -1e-40f, 0.0f, -0.0f,
                              1e6f, -1e6f};
    // The special values are 131 samples apart, from index 50 to 1098, with ordinary signal
    // between them to reveal any lasting damage to the state.
    for (size_t k = 0; k < sizeof specials / sizeof specials[0]; ++k) in[50 + 131 * k] = specials[k];
    const int splits[] = {1, 64, 65, 256, 7, 511, 2};
    for (int rate : {44100, 96000}) {
        for (float drive : {0.0f, 0.3f, 1.0f}) {
            for (float tape : {0.0f, 1.0f}) {
                CTubeWarmer one(rate), block(rate);
                for (CTubeWarmer* t : {&one, &block}) {
                    t->setParam(CTubeWarmer::kDrive, drive);
                    t->setParam(CTubeWarmer::kTapeSwitch, tape);
                }
                CTubeWarmer stereo(rate);
                stereo.setParam(CTubeWarmer::kDrive, drive);
                stereo.setParam(CTubeWarmer::kTapeSwitch, tape);
                std::vector<float> ref[2], mono[2], both[2];
                for (int c = 0; c < 2; ++c) {
                    ref[c] = in;
                    if (c) for (float& x : ref[c]) x = -0.5f * x;
                    mono[c] = both[c] = ref[c];
                    // The reference alternates the two stages per sample, while the block forms
                    // finish the tube stage for a block before starting the tape stage. The
                    // results can match only while neither stage reads the other's state.
                    for (float& x : ref[c]) one.processTape(c, one.process(c, x, nullptr), &x);
                }
                size_t at = 0;
                for (int k = 0; at < in.size(); ++k) {
                    // The seven sizes add up to 906 and repeat; the last block is cut from 256 to
                    // the 152 samples left.
                    const int n = std::min<int>(splits[k % 7], (int)(in.size() - at));
                    for (int c = 0; c < 2; ++c) {
                        block.processBlock(c, mono[c].data() + at, n);
                        block.processTapeBlock(c, mono[c].data() + at, n);
                    }
                    stereo.processBlockStereo(both[0].data() + at, both[1].data() + at, n);
                    stereo.processTapeBlockStereo(both[0].data() + at, both[1].data() + at, n);
                    at += n;
                }
                for (int c = 0; c < 2; ++c)
                    for (size_t i = 0; i < in.size(); ++i) {
                        // Comparing bytes also tells -0 from 0 and lets equal NaN patterns match,
                        // which a comparison of floats would not do.
                        ASSERT_EQ(std::memcmp(&ref[c][i], &mono[c][i], sizeof(float)), 0)
                            << rate << " drive " << drive << " channel " << c << " sample " << i;
                        ASSERT_EQ(std::memcmp(&ref[c][i], &both[c][i], sizeof(float)), 0)
                            << rate << " drive " << drive << " channel " << c << " sample " << i;
                    }
            }
        }
    }
}

TEST(CTubeWarmerTest, BadInputsStayFinite) {
    const float kInf = std::numeric_limits<float>::infinity();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    for (float drive : {-1.0f, 0.0f, 1.0f, 1.5f, kNaN}) {
        CTubeWarmer tube(44100);
        // The drive call that follows recomputes the high-pass from the stored rate, so a NaN kept
        // here would reach the coefficient.
        tube.setSampleRate(kNaN);
        tube.setParam(CTubeWarmer::kDrive, drive);
        // The order matters: the ordinary values follow NaN and the infinities on the same object,
        // so a non-finite value held in the state would show in their outputs.
        for (float x : {kNaN, kInf, -kInf, 0.5f, -0.5f, 0.0f}) {
            ASSERT_TRUE(std::isfinite(tube.process(0, x, nullptr))) << drive << " " << x;
            ASSERT_TRUE(std::isfinite(tube.processTape(1, x, nullptr))) << drive << " " << x;
        }
    }
}

}  // namespace
