/*
 * Compares a compressor with closed formulas for its power-law gain, its attack and its two-stage
 * low-pass. instantCompressor removes the time lag so that gains can be computed by hand, while
 * the attack test sets a real time and follows the envelope sample by sample. Each channel keeps
 * its own three-sample gain cycle, so samples must arrive in order per channel. The later tests
 * run pairs of objects over the same signal and compare them, the last one holding
 * processBlockStereo to single process calls.
 */
#include "CDynamics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "BlockSplit.h"

namespace {

constexpr double kRate = 44100.0;

// Threshold of the control x: 1 / (120 x^2.2).
double thresholdOf(double x) { return 1.0 / (120.0 * std::pow(x, 2.2)); }

// A compressor whose envelope follows its detector at once: both time
// ranges are empty, which gives coefficients of (almost) 0.
CDynamics instantCompressor(double thresholdX, double ratioX, CDynamics::Form form = CDynamics::Form::KSepia) {
    // Parameter 1 is the threshold control, 2 the ratio, 3 and 4 the times and 5 the make-up,
    // whose position 0 is a factor of 1.
    CDynamics c(static_cast<int>(kRate), form);
    c.setParam(1, 0, 0, static_cast<float>(thresholdX), 1);
    c.setParam(2, 1, 10, static_cast<float>(ratioX), 1);
    c.setParam(3, 0, 0, 0, 1);
    c.setParam(4, 0, 0, 0, 1);
    c.setParam(5, 0, 0, 0, 1);
    return c;
}

TEST(CDynamics, StaticCurveFollowsThePowerLaw) {
    // The gain is (level / threshold)^(-ratio/10) above the threshold, so with
    // squares detection the output rises by (1 - ratio/10) dB per dB above it.
    // The level is the square root of the envelope: |x| for squares, sqrt|x|
    // for magnitudes.
    struct Case {
        double thresholdX, ratioX, level;
    };
    // Control 0.5 puts the threshold at about 0.0383. In the first case with squares the gain is
    // 0.0383 / 0.5, or 0.0766, and the output is back at 0.0383.
    const Case cases[] = {
        {0.5, 1.0, 0.5},   // ratio 10: held at the threshold
        {0.5, 4.0 / 9.0, 0.5},  // ratio 5: 2:1
        {0.5, 4.0 / 9.0, 0.9},
        {0.3, 0.0, 0.8},   // ratio 1: 0.9 dB per dB
        {0.7, 0.5, 0.05},
        {0.5, 1.0, 0.01},  // below the threshold: no change
    };
    for (const Case& c : cases) {
        for (float peakMode : {0.0f, 1.0f}) {
            CDynamics d = instantCompressor(c.thresholdX, c.ratioX);
            float out = 0, gain = 0;
            // The last of 30 steady samples is taken, so the result does not depend on how the
            // first ones settle.
            for (int n = 0; n < 30; ++n) gain = d.process(0, peakMode, static_cast<float>(c.level), &out);
            const double t = thresholdOf(c.thresholdX);
            const double ratio = 1.0 + 9.0 * c.ratioX;
            const double inDb = 20.0 * std::log10(c.level), tDb = 20.0 * std::log10(t);
            // The square root in the level halves the decibels for magnitudes. The last case is
            // therefore below the threshold only with squares: in peak mode 0.01 is detected as
            // 0.1, above 0.0383, and the gain is about 0.38.
            const double detDb = peakMode > 0.5f ? inDb / 2.0 : inDb;
            const double expectedDb = detDb > tDb ? inDb + (-ratio / 10.0) * (detDb - tDb) : inDb;
            EXPECT_NEAR(20.0 * std::log10(out), expectedDb, 1e-3)
                << "peak mode " << peakMode << " threshold x " << c.thresholdX << " ratio x " << c.ratioX << " level " << c.level;
            EXPECT_NEAR(gain, std::pow(10.0, (expectedDb - inDb) / 20.0), 1e-5);
        }
    }
}

TEST(CDynamics, ZeroThresholdNeverCompressesAndMakeUpIsOnePlusItsValue) {
    const struct {
        double makeUpX, factor;
    } cases[] = {{0.0, 1.0}, {0.5, 7.0}, {1.0, 25.0}};
    // A threshold control of 0 puts the threshold at infinity, since 120 * 0^2.2 is 0, so even
    // level 4 must keep a gain of exactly 1. The make-up is 1 + 24 x^2, so x = 0.5 gives 7.
    for (const auto& c : cases) {
        CDynamics d = instantCompressor(0.0, 1.0);
        d.setParam(5, 0, 0, static_cast<float>(c.makeUpX), 1);
        for (float level : {0.001f, 0.5f, 4.0f}) {
            float out = 0;
            const float gain = d.process(1, 1.0f, level, &out);
            EXPECT_EQ(gain, 1.0f);
            EXPECT_NEAR(out, level * c.factor, 1e-6 * level * c.factor);
        }
    }
}

TEST(CDynamics, GainIsRecomputedOnEveryThirdSampleOfEachChannel) {
    CDynamics d = instantCompressor(0.5, 1.0);
    float out = 0;
    std::vector<float> gains;
    for (int n = 0; n < 12; ++n) {
        // A rising level: every call would give a new gain if it were computed.
        gains.push_back(d.process(0, 1.0f, 0.1f * (n + 1), &out));
        // The other channel does not move channel 0's cycle.
        d.process(1, 1.0f, 0.9f, &out);
    }
    for (int n = 1; n < 12; ++n) {
        // New gains come at samples 0, 3, 6 and 9. Channel 1 is stepped between them, so a counter
        // shared by both channels would move these places.
        if (n % 3 == 0)
            EXPECT_NE(gains[n], gains[n - 1]) << n;
        else
            EXPECT_EQ(gains[n], gains[n - 1]) << n;
    }
}

TEST(CDynamics, AttackFollowsItsTimeConstantAtEachRate) {
    // Peak detection, a step of 1.0 from silence: the envelope after n + 1
    // samples is 1 - c^(n+1) with c = 0.01^(1/N); the gain is the power law
    // of its square root.
    const double attackMs = 10.0;
    for (double rate : {44100.0, 96000.0}) {
        CDynamics d(44100);
        d.setParam(1, 0, 0, 0.5f, 1);
        d.setParam(2, 1, 10, 1.0f, 1);
        d.setParam(3, static_cast<float>(attackMs), static_cast<float>(attackMs), 0, 1);
        d.setParam(4, 0, 0, 0, 1);
        // The rate changes after the times are set, so the coefficients must be worked out again
        // from the stored times; otherwise the 96000 Hz run would keep the 44100 Hz attack.
        d.setSampleRate(static_cast<float>(rate));
        // 10 ms at 44100 Hz are 441 samples, so c is about 0.9896 and after 441 samples 1 % of the
        // step remains.
        const double c = std::exp(std::log(0.01) / (rate * attackMs * 0.001));
        const double invT = 120.0 * std::pow(0.5, 2.2);
        float out = 0;
        for (int n = 0; n < 600; ++n) {
            const float gain = d.process(0, 1.0f, 1.0f, &out);
            // The envelope moves on every sample while the gain is renewed on every third, so the
            // formula with n + 1 holds exactly only there.
            if (n % 3 != 0) continue;
            const double level = std::sqrt(1.0 - std::pow(c, n + 1));
            // The ratio is 10, so the exponent is -1. At 44100 Hz sample 0 has level 0.102,
            // already above 0.0383, and a gain of about 0.376.
            const double expected = level >= 1.0 / invT ? std::pow(invT * level, -1.0) : 1.0;
            ASSERT_NEAR(gain, expected, 2e-5 * expected) << "rate " << rate << " sample " << n;
        }
    }
}

TEST(CDynamics, LowPassWithoutResonanceIsTwoCascadedOnePoles) {
    // Impulse response of two stages y += f (x - y): f^2 (n + 1) (1 - f)^n.
    for (float f : {0.93f, 0.5f, 0.1f}) {
        CDynamics d(44100);
        for (int n = 0; n < 40; ++n) {
            // Each coefficient starts with a new object, since filter state left from the last one
            // would add to the response. For f = 0.5 the outputs begin 0.25, 0.25, 0.1875.
            const float y = d.lowPass(1, n == 0 ? 1.0f : 0.0f, f, 0.0f);
            const double expected = double(f) * f * (n + 1) * std::pow(1.0 - f, n);
            ASSERT_NEAR(y, expected, 1e-6) << "f " << f << " n " << n;
        }
    }
    // A coefficient of 1 without resonance stays finite.
    CDynamics d(44100);
    // With f = 1 each stage takes over its input at once, so the first output is the input itself.
    EXPECT_FLOAT_EQ(d.lowPass(0, 0.5f, 1.0f, 0.0f), 0.5f);
}

TEST(CDynamics, CompressorFormSmoothsTheSignalItCompresses) {
    // Threshold control 0 keeps the gain at 1, so the output is the smoothing alone and an impulse
    // shows its response directly.
    CDynamics d = instantCompressor(0.0, 1.0, CDynamics::Form::KCompressor);
    const double f = CDynamics::kInputSmoothing;
    float out = 0;
    for (int n = 0; n < 10; ++n) {
        d.process(0, 1.0f, n == 0 ? 1.0f : 0.0f, &out);
        EXPECT_NEAR(out, f * f * (n + 1) * std::pow(1.0 - f, n), 1e-6) << n;
    }
}

TEST(CDynamics, StereoLinkDetectsTheSignedLargerSample) {
    // left -0.9, right 0.1: the detector sees 0.1, so the gain is that of 0.1.
    CDynamics linked = instantCompressor(0.8, 1.0, CDynamics::Form::KCompressor);
    CDynamics single = instantCompressor(0.8, 1.0, CDynamics::Form::KCompressor);
    float l = 0, r = 0, out = 0, gLinked = 0, gSingle = 0;
    // The compressor form smooths its input, so the run is long enough for the constant inputs to
    // settle before the two gains are compared.
    for (int n = 0; n < 300; ++n) {
        gLinked = linked.processStereo(1.0f, -0.9f, 0.1f, &l, &r);
        gSingle = single.process(0, 1.0f, 0.1f, &out);
    }
    // Peak mode detects the square root of 0.1, which gives a gain of about 0.0431; choosing by
    // magnitude would take 0.9 and give about 0.0144.
    const double expected = 1.0 / (120.0 * std::pow(0.8, 2.2) * std::sqrt(0.1));
    EXPECT_LT(gLinked, 1.0f);
    EXPECT_NEAR(gLinked, expected, 1e-4);
    EXPECT_NEAR(gLinked, gSingle, 1e-6);
    EXPECT_NEAR(l, -0.9 * gLinked, 1e-6);
    EXPECT_NEAR(r, 0.1 * gLinked, 1e-6);
}

TEST(CDynamics, ResetRestoresUnityGainAndClearsTheDetector) {
    CDynamics d = instantCompressor(0.5, 1.0);
    float out = 0;
    for (int n = 0; n < 9; ++n) d.process(0, 1.0f, 1.0f, &out);
    d.reset();
    // 0.001 is detected as about 0.0316, just under the threshold of 0.0383, so the first gain
    // after the reset must be exactly 1 with nothing left of the loud samples.
    EXPECT_EQ(d.process(0, 1.0f, 0.001f, &out), 1.0f);
}

TEST(CDynamics, GetParamReportsTheStoredSettings) {
    CDynamics d(0);
    d.setParam(1, 0, 0, 0.5f, 1);
    // The ratio is 1 + 9 x here even though both range ends are 0, so 0.5 gives 5.5.
    d.setParam(2, 0, 0, 0.5f, 1);
    d.setParam(3, 1, 500, 0.5f, 2);
    d.setParam(4, -5, 100, 2.0f, 1);  // min below 0 counts as 0, x above 1 as 1
    d.setParam(5, 0, 0, 0.5f, 1);
    EXPECT_NEAR(d.getParam(1), thresholdOf(0.5), 1e-6);
    EXPECT_FLOAT_EQ(d.getParam(2), 5.5f);
    // The position is squared by the curve, which gives 125.75 ms; times are reported as
    // hundredths of that value.
    EXPECT_NEAR(d.getParam(3), (0.25 * 499 + 1) * 0.01, 1e-6);
    EXPECT_NEAR(d.getParam(4), 1.0, 1e-6);
    // Reports the make-up without the 1 that is added when it is applied: 24 * 0.25 is 6, for a
    // factor of 7.
    EXPECT_FLOAT_EQ(d.getParam(5), 6.0f);
    // An index outside the settings reads as 0.
    EXPECT_EQ(d.getParam(0), 0.0f);
}

TEST(CDynamics, ResentSettingsLeaveTheOutputUnbroken) {
    for (CDynamics::Form form : {CDynamics::Form::KSepia, CDynamics::Form::KCompressor}) {
        CDynamics whole(48000, form), split(48000, form);
        // Boundaries fall at samples 1, 65, 78 and so on, in the middle of a channel's gain cycle
        // as well as at its start, so a repeated setting may touch neither the counters nor the
        // envelope.
        block_split::expectInvariant(
            whole, split,
            [](CDynamics& d) {
                d.setParam(1, 0, 0, 0.7f, 1);
                d.setParam(2, 1, 10, 0.6f, 2);
                d.setParam(3, 1, 500, 0.2f, 2);
                d.setParam(4, 50, 5000, 0.3f, 2);
                d.setParam(5, 0, 0, 0.2f, 1);
            },
            [](CDynamics& d, int n) {
                float out = 0;
                // Even samples go to channel 0 and odd ones to channel 1, so both channels have
                // state to carry over each boundary.
                d.process(n & 1, 1.0f, block_split::signal(n), &out);
                return out;
            });
    }
}

TEST(CDynamics, NonFiniteSamplesCountAsSilence) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (CDynamics::Form form : {CDynamics::Form::KSepia, CDynamics::Form::KCompressor}) {
        for (float b : bad) {
            CDynamics hit = instantCompressor(0.6, 0.5, form), clean = instantCompressor(0.6, 0.5, form);
            for (int n = 0; n < 300; ++n) {
                const float x = block_split::signal(n);
                float a = 0, c = 0, al = 0, ar = 0, cl = 0, cr = 0;
                // Bad samples fall on odd n, so process gets them on channel 1 and processStereo
                // on the left. Both calls share one object, and the twin that gets 0 instead must
                // stay equal to the end, which shows that neither filter nor envelope kept the bad
                // value.
                const bool isBad = n % 50 == 7;
                ASSERT_EQ(hit.process(n & 1, 1.0f, isBad ? b : x, &a), clean.process(n & 1, 1.0f, isBad ? 0.0f : x, &c));
                ASSERT_EQ(a, c) << n;
                hit.processStereo(0.0f, isBad ? b : x, -x, &al, &ar);
                clean.processStereo(0.0f, isBad ? 0.0f : x, -x, &cl, &cr);
                ASSERT_EQ(al, cl) << n;
                ASSERT_EQ(ar, cr) << n;
            }
        }
    }
}

// The stereo block form gives process's bits, left then right each sample,
// for both forms, in RMS and peak mode, with non-finite samples among the
// signal, across uneven splits and both rates.
TEST(CDynamics, StereoBlockFormGivesThePerSampleBits) {
    std::vector<float> signal(4000);
    // Loud stretches of 700 samples alternate with 800 at a twentieth of the level, so the gain
    // has to both fall and recover.
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = block_split::signal(static_cast<int>(i)) * (i % 1500 < 700 ? 1.0f : 0.05f);
    signal[333] = std::numeric_limits<float>::quiet_NaN();
    signal[334] = std::numeric_limits<float>::infinity();
    const int splits[] = {1, 3, 4, 256, 17, 255, 2};
    for (CDynamics::Form form : {CDynamics::Form::KSepia, CDynamics::Form::KCompressor})
        for (int rate : {44100, 96000})
            for (float peakMode : {0.0f, 1.0f}) {
                CDynamics ref(rate, form), run(rate, form);
                for (CDynamics* c : {&ref, &run}) {
                    c->setParam(1, 0, 0, 0.5f, 1);
                    c->setParam(2, 0, 0, 0.6f, 1);
                    c->setParam(3, 1, 500, 0.2f, 2);
                    c->setParam(4, 50, 5000, 0.3f, 2);
                    c->setParam(5, 0, 0, 0.3f, 1);
                }
                std::vector<float> expected[2] = {signal, signal};
                // The right side is the left scaled by -0.6, so it carries the NaN too and turns
                // the infinity negative.
                for (float& x : expected[1]) x *= -0.6f;
                std::vector<float> got[2] = {expected[0], expected[1]};
                size_t at = 0;
                for (int k = 0; at < signal.size(); ++k) {
                    // The splits repeat every 538 samples and the last block is cut to what
                    // remains. The two non-finite samples lie inside a block of 255, away from its
                    // edges.
                    const int n = static_cast<int>(std::min<size_t>(splits[k % 7], signal.size() - at));
                    float want[2] = {0, 0}, results[2] = {0, 0};
                    for (int i = 0; i < n; ++i)
                        for (int c = 0; c < 2; ++c)
                            want[c] = ref.process(c, peakMode, expected[c][at + i], &expected[c][at + i]);
                    run.processBlockStereo(peakMode, got[0].data() + at, got[1].data() + at, n, results);
                    ASSERT_EQ(want[0], results[0]) << at;
                    ASSERT_EQ(want[1], results[1]) << at;
                    at += n;
                }
                for (int c = 0; c < 2; ++c)
                    EXPECT_EQ(0, std::memcmp(got[c].data(), expected[c].data(), signal.size() * sizeof(float)))
                        << static_cast<int>(form) << " " << rate << " Hz, peak " << peakMode << ", channel " << c;
            }
}

}  // namespace
