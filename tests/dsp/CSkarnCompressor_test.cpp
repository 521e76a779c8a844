#include "CSkarnCompressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Static law: no reduction below T - 1 dB, slope*(L - T) above T + 1 dB and
// a quadratic joining the two across the knee.
double staticGain(double envelope, double thresholdDb, double ratio) {
    const double slope = (ratio - 1.0) / ratio;
    const double l = 20.0 * std::log10(envelope);
    double reductionDb = 0.0;
    if (l >= thresholdDb + 1.0) {
        reductionDb = slope * (l - thresholdDb);
    } else if (l > thresholdDb - 1.0) {
        reductionDb = slope * (l - thresholdDb + 1.0) * (l - thresholdDb + 1.0) / 4.0;
    }
    return std::pow(10.0, -reductionDb / 20.0);
}

double settle(CSkarnCompressor& c, float x, int samples) {
    double g = 0.0;
    float out;
    for (int i = 0; i < samples; ++i) g = c.process(x, &out);
    return g;
}

TEST(CSkarnCompressor, SettledGainFollowsTheStaticCurve) {
    struct Case {
        double thresholdX;  // threshold -60x dB
        double ratioX;      // ratio 10^x
        double modeX;       // 0 RMS, 1 absolute
        float input;        // steady level
    };
    const Case cases[] = {
        {0.5, 0.5, 0.0, 0.001f},  // far below the knee
        {0.5, 0.5, 0.0, 0.5f},    // far above
        {0.2, 1.0, 0.0, 0.25f},   // ratio 10
        {0.2, 1.0, 0.0, 0.12f},   // inside the knee
        {0.2, 1.0, 0.0, 0.13f},   // inside the knee
        // Either side of the knee's ends at T = -12 dB: 2 * 10^((T -+ 1)/20).
        {0.2, 1.0, 0.0, float(2.0 * std::pow(10.0, -13.0 / 20.0) * 0.9999)},
        {0.2, 1.0, 0.0, float(2.0 * std::pow(10.0, -13.0 / 20.0) * 1.0001)},
        {0.2, 1.0, 0.0, float(2.0 * std::pow(10.0, -11.0 / 20.0) * 0.9999)},
        {0.2, 1.0, 0.0, float(2.0 * std::pow(10.0, -11.0 / 20.0) * 1.0001)},
        {0.3, 0.3, 1.0, 0.04f},   // absolute detector
        {0.3, 0.3, 1.0, 0.9f},
    };
    for (const Case& k : cases) {
        CSkarnCompressor c(44100.0);
        c.setParam(0, k.modeX);
        c.setParam(1, 0.0);
        c.setParam(2, 0.0);
        c.setParam(3, k.thresholdX);
        c.setParam(4, k.ratioX);
        const double g = settle(c, k.input, 44100);
        // RMS of 0.25x^2, or root of the mean of 0.25|x|.
        const double env = k.modeX > 0.5 ? std::sqrt(0.25 * k.input) : 0.5 * k.input;
        EXPECT_NEAR(g, staticGain(env, -60.0 * k.thresholdX, std::pow(10.0, k.ratioX)), 2e-5)
            << "input " << k.input << " threshold " << -60.0 * k.thresholdX;
    }
}

TEST(CSkarnCompressor, SineSitsSixDecibelsBelowItsRms) {
    CSkarnCompressor c(44100.0);
    c.setParam(1, 0.0);
    c.setParam(2, 0.0);
    c.setParam(3, 0.5);  // -30 dB
    // A period of 64 samples: the detector sees 16 evenly spaced points a cycle.
    const double a = 0.8;
    double g = 0.0;
    float out;
    for (int i = 0; i < 44100; ++i) g = c.process(float(a * std::sin(2.0 * M_PI * i / 64.0)), &out);
    const double rmsDb = 20.0 * std::log10(a / std::sqrt(2.0));
    const double slope = (std::pow(10.0, 0.5) - 1.0) / std::pow(10.0, 0.5);
    EXPECT_NEAR(g, std::pow(10.0, (-30.0 - (rmsDb - 6.0206)) * slope / 20.0), 1e-3);
}

TEST(CSkarnCompressor, NoReductionAtRatioOneOrInSilence) {
    CSkarnCompressor c(48000.0);
    c.setParam(1, 0.0);
    c.setParam(3, 1.0);
    c.setParam(4, 0.0);
    EXPECT_NEAR(settle(c, 0.99f, 48000), 1.0, 1e-12);
    CSkarnCompressor quiet(48000.0);
    quiet.setParam(1, 0.0);
    quiet.setParam(3, 0.5);
    EXPECT_NEAR(settle(quiet, 0.0f, 4000), 1.0, 1e-12);
    // The gain starts at 0 and holds until the first detector step, on the fourth sample.
    CSkarnCompressor fresh(44100.0);
    fresh.setParam(1, 0.0);
    float out = 1.0f;
    for (int i = 0; i < 3; ++i) {
        fresh.process(0.5f, &out);
        EXPECT_EQ(out, 0.0f) << "sample " << i;
    }
    fresh.process(0.5f, &out);
    EXPECT_GT(out, 0.0f);
}

TEST(CSkarnCompressor, StereoDetectsTheLargerSignedSample) {
    struct Case {
        float left, right, detected;
    };
    const Case cases[] = {{-0.8f, -0.1f, -0.1f}, {0.1f, -0.9f, 0.1f}, {0.3f, 0.6f, 0.6f}};
    for (const Case& k : cases) {
        CSkarnCompressor stereo(44100.0), mono(44100.0);
        for (CSkarnCompressor* c : {&stereo, &mono}) {
            c->setParam(1, 0.0);
            c->setParam(3, 0.8);
        }
        float out;
        double gs = 0.0, gm = 0.0;
        for (int i = 0; i < 2000; ++i) {
            gs = stereo.processStereo(k.left, k.right);
            gm = mono.process(k.detected, &out);
        }
        // The stereo detector squares in double, the mono one in single precision.
        EXPECT_NEAR(gs, gm, 1e-6) << k.left << ", " << k.right;
    }
}

// Envelope read back from the gain above the knee: L = T + reduction/slope.
double envelopeFromGain(double g, double thresholdDb, double slope) {
    return std::pow(10.0, (thresholdDb - 20.0 * std::log10(g) / slope) / 20.0);
}

TEST(CSkarnCompressor, AttackAndReleaseReachTheirTargetsInTheirTimes) {
    const double fs = 44100.0;
    const double t = -60.0;
    CSkarnCompressor c(fs);
    c.setParam(0, 1.0);          // absolute detector: level 0.5*sqrt(|x|)
    c.setParam(1, 1.0);          // attack 1000 ms
    c.setParam(2, 0.5);          // release 500 ms
    c.setParam(3, 1.0);
    c.setParam(4, 1.0);
    EXPECT_DOUBLE_EQ(c.getParam(1), 1000.0);
    EXPECT_NEAR(c.getParam(2), 500.0, 1e-3);
    const double slope = 0.9;
    const double target = 0.5;   // level of a steady 1.0
    const int attackSamples = int(fs);
    float out;
    double g = 0.0;
    for (int i = 0; i < attackSamples / 2; ++i) g = c.process(1.0f, &out);
    EXPECT_GT(1.0 - envelopeFromGain(g, t, slope) / target, 0.02);  // 1000^-0.5 of the gap left
    for (int i = attackSamples / 2; i < attackSamples + 300; ++i) g = c.process(1.0f, &out);
    EXPECT_LT(1.0 - envelopeFromGain(g, t, slope) / target, 0.0012);  // within 0.1 % (plus ring fill)
    const double start = envelopeFromGain(g, t, slope);
    const int half = int(fs * 0.25);  // half the release time
    for (int i = 0; i < half; ++i) g = c.process(0.0f, &out);
    const double ratio = envelopeFromGain(g, t, slope) / start;
    EXPECT_GT(ratio, std::pow(1000.0, -0.5) * 0.97);
    EXPECT_LT(ratio, std::pow(1000.0, -0.5) * 1.1);
}

TEST(CSkarnCompressor, CurveFormsMapTheirRanges) {
    struct Case {
        CSkarnCompressor::Curves curves;
        int type;
        double x;
        double expected;
    };
    using C = CSkarnCompressor::Curves;
    const Case cases[] = {
        {C::Standard, 1, 0.0, 1.0},      {C::Standard, 1, 1.0, 1000.0},     {C::Standard, 2, 0.0, 50.0},
        {C::Standard, 2, 1.0, 5000.0},   {C::ChannelStrip, 1, 1.0, 400.0},  {C::ChannelStrip, 1, 0.5, 20.0},
        {C::ChannelStrip, 2, 1.0, 2000.0}, {C::Standard, 3, 0.25, -15.0},   {C::Standard, 4, 1.0, 10.0},
        {C::Standard, 0, 0.7, 0.7},      {C::Standard, 9, 0.7, 0.0},
    };
    for (const Case& k : cases) {
        CSkarnCompressor c(44100.0, k.curves);
        c.setParam(k.type, k.x);
        EXPECT_NEAR(c.getParam(k.type), k.expected, std::fabs(k.expected) * 1e-6 + 1e-9) << "type " << k.type;
    }
    CSkarnCompressor configured(44100.0);
    EXPECT_NEAR(configured.getParam(4), std::sqrt(10.0), 1e-5);
    CSkarnCompressor unset(0.0, C::Standard, CSkarnCompressor::Start::Unset);
    EXPECT_EQ(unset.getParam(4), 0.0);
    EXPECT_EQ(unset.getParam(0), 0.0);
}

TEST(CSkarnCompressor, ResetClearsOnlyTheRing) {
    CSkarnCompressor c(44100.0);
    c.setParam(1, 0.0);
    c.setParam(2, 0.0);
    c.setParam(3, 0.5);
    const double loud = settle(c, 0.5f, 4000);
    c.reset();
    float out;
    // The envelope and the gain carry over; the level restarts from an empty ring.
    EXPECT_NEAR(c.process(0.5f, &out), loud, 1e-9);
    double g = 0.0;
    for (int i = 0; i < 16; ++i) g = c.process(0.5f, &out);
    EXPECT_GT(g, loud + 0.003);
}

TEST(CSkarnCompressor, ClearStateRestartsTheFourSampleCount) {
    CSkarnCompressor a(44100.0), b(44100.0);
    a.setParam(1, 0.0);
    b.setParam(1, 0.0);
    float out;
    for (int i = 0; i < 2; ++i) {
        a.process(0.5f, &out);
        b.process(0.5f, &out);
    }
    b.clearState();
    // a reaches its first detector step on its fourth call, b four calls after the clear.
    EXPECT_EQ(a.process(0.5f, &out), 0.0);
    EXPECT_GT(a.process(0.5f, &out), 0.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.process(0.5f, &out), 0.0) << "call " << i;
    EXPECT_GT(b.process(0.5f, &out), 0.0);
}

TEST(CSkarnCompressor, NonFiniteInputDoesNotLatch) {
    CSkarnCompressor c(44100.0);
    c.setParam(1, 0.0);
    c.setParam(2, 0.0);
    c.setParam(3, 0.5);
    float out;
    settle(c, 0.5f, 1000);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f}) {
        for (int i = 0; i < 8; ++i) c.process(bad, &out);
    }
    const double g = settle(c, 0.01f, 44100);
    EXPECT_TRUE(std::isfinite(g));
    EXPECT_NEAR(g, 1.0, 1e-9);
}

// The stereo block form gives processStereo's gains bit for bit, in RMS and
// peak mode, with non-finite samples among the signal, across uneven splits
// and both rates.
TEST(CSkarnCompressor, StereoBlockFormGivesThePerSampleBits) {
    std::vector<float> left(5000), right(5000);
    for (size_t i = 0; i < left.size(); ++i) {
        const double swell = (i % 2000 < 1000 ? 0.9 : 0.05) * std::sin(0.001 * static_cast<double>(i));
        left[i] = static_cast<float>(swell * std::sin(0.05 * static_cast<double>(i)));
        right[i] = static_cast<float>(-0.7 * swell * std::sin(0.031 * static_cast<double>(i)));
    }
    left[900] = std::numeric_limits<float>::quiet_NaN();
    right[901] = std::numeric_limits<float>::infinity();
    const int splits[] = {1, 3, 4, 256, 17, 255, 2};
    for (double rate : {44100.0, 96000.0})
        for (double mode : {0.0, 1.0}) {
            CSkarnCompressor ref(rate), run(rate);
            for (CSkarnCompressor* c : {&ref, &run}) {
                c->setParam(0, mode);
                c->setParam(1, 0.2);
                c->setParam(2, 0.1);
                c->setParam(3, 0.5);
                c->setParam(4, 0.7);
            }
            std::vector<double> want(left.size()), got(left.size());
            for (size_t i = 0; i < left.size(); ++i) want[i] = ref.processStereo(left[i], right[i]);
            size_t at = 0;
            for (int k = 0; at < left.size(); ++k) {
                const int n = static_cast<int>(std::min<size_t>(splits[k % 7], left.size() - at));
                run.processBlockStereo(left.data() + at, right.data() + at, n, got.data() + at);
                at += n;
            }
            for (size_t i = 0; i < left.size(); ++i)
                ASSERT_EQ(0, std::memcmp(&want[i], &got[i], sizeof(double))) << rate << " mode " << mode << " " << i;
        }
}

}  // namespace
