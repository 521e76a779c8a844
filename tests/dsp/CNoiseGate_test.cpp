/*
 * Runs the noise gate on bursts, silence and mixed signals and checks the output together with the
 * gate factor that each call returns, 1 when open. An envelope is compared with a threshold and
 * moves the gate through attack, hold and release, so the expected sample counts are time
 * multiplied by rate. Settings go in through setParam by index, with laws that differ between the
 * forms. The last tests compare two gates with equal histories, and an extra call on one of them
 * would break the match.
 */
#include "CNoiseGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "BlockSplit.h"

namespace {

using Form = CNoiseGate::Form;
constexpr double kRate = 44100.0;

// K-Sepia control values for times in ms: t = a x^2 + b.
float controlFor(double ms, double a, double b) { return static_cast<float>(std::sqrt((ms - b) / a)); }

// Gate with threshold 0.1, attack 1 ms, hold 5 ms, release 10 ms (K-Sepia laws).
void configure(CNoiseGate& g, double attackMs = 1.0, double holdMs = 5.0, double releaseMs = 10.0) {
    // The threshold law is 0.8 x^2, so 0.1 needs x = 0.354. Mind the order: the arguments run
    // attack, hold, release, but index 2 is the release and index 3 the hold.
    g.setParam(0, static_cast<float>(std::sqrt(0.1 / 0.8)));
    g.setParam(1, controlFor(attackMs, 399.9, 0.1));
    g.setParam(2, controlFor(releaseMs, 3999.9, 0.1));
    g.setParam(3, controlFor(holdMs, 2000.0, 0.0));
    g.setParam(4, 0.0f);
}

// First index from `from` on where pred holds, or -1.
template <class Pred>
int firstWhere(const std::vector<float>& v, int from, Pred pred) {
    for (int i = from; i < static_cast<int>(v.size()); ++i)
        if (pred(v[i])) return i;
    return -1;
}

TEST(CNoiseGate, BurstOpensHoldsAndReleasesOnTime) {
    // Silence from reset, a burst of 0.5 for 2000 samples, silence again.
    const double attackN = kRate * 0.001, holdN = 5 * kRate * 0.001, releaseN = 10 * kRate * 0.001;
    CNoiseGate g(44100);
    configure(g);
    std::vector<float> q, out;
    const int burstStart = 1500, burstEnd = 3500;
    for (int n = 0; n < 6000; ++n) {
        const float x = n >= burstStart && n < burstEnd ? 0.5f : 0.0f;
        float y = 0;
        q.push_back(g.process(0, x, &y));
        out.push_back(y);
    }
    // Open after reset; the release starts after the hold time.
    const int releaseStart = firstWhere(q, 0, [](float v) { return v < 1.0f; });
    EXPECT_NEAR(releaseStart, holdN + 1, 1.0);
    // It falls by 1/N_r per sample and closes after N_r samples.
    EXPECT_NEAR(q[releaseStart + 100], 1.0 - 101 / releaseN, 1e-5);
    const int closed = firstWhere(q, releaseStart, [](float v) { return v == 0.0f; });
    EXPECT_NEAR(closed - releaseStart, releaseN, 1.0);
    EXPECT_EQ(out[closed + 10], 0.0f);  // range -90 dB: a full cut
    // The envelope 0.5 (1 - 0.99^m) reaches the threshold 0.1 after m samples.
    const int crossing = burstStart + static_cast<int>(std::ceil(std::log(1.0 - 0.1 / 0.5) / std::log(0.99))) - 1;
    const int opening = firstWhere(q, burstStart, [](float v) { return v > 0.0f; });
    EXPECT_NEAR(opening, crossing, 1.0);
    const int open = firstWhere(q, opening, [](float v) { return v == 1.0f; });
    EXPECT_NEAR(open - opening, attackN, 1.0);
    // The envelope decays below the threshold after the burst, then the hold
    // runs before the release.
    const int below = burstEnd + static_cast<int>(std::ceil(std::log(0.1 / 0.5) / std::log(0.99)));
    const int secondRelease = firstWhere(q, burstEnd, [](float v) { return v < 1.0f; });
    EXPECT_NEAR(secondRelease, below + holdN + 1, 2.0);
    // With the gate fully open, the burst must pass unchanged to the bit.
    for (int n = open; n < secondRelease; ++n) ASSERT_EQ(out[n], n < burstEnd ? 0.5f : out[n]);
}

TEST(CNoiseGate, HoldZeroStartsTheReleaseOnTheSecondSampleBelow) {
    CNoiseGate g(44100);
    configure(g, 1.0, 0.0, 10.0);
    float y = 0;
    EXPECT_EQ(g.process(0, 0.0f, &y), 1.0f);
    EXPECT_LT(g.process(0, 0.0f, &y), 1.0f);
}

TEST(CNoiseGate, ReopeningRampsUpFromTheGainReached) {
    CNoiseGate g(44100);
    configure(g, 10.0, 0.0, 100.0);
    float y = 0, q = 1;
    for (int n = 0; n < 2000; ++n) q = g.process(1, 0.0f, &y);  // halfway down the 4410-sample release
    ASSERT_GT(q, 0.4f);
    ASSERT_LT(q, 0.7f);
    // A loud sample lifts the envelope above the threshold at once.
    const float next = g.process(1, 20.0f, &y);
    const double attackN = 10 * kRate * 0.001;
    // The attack resumes from a whole step at or below the factor reached: q near 0.547 gives
    // trunc(441 * 0.547) = 241, and the next factor is 242/441 = 0.549. Starting again from 0
    // would click.
    EXPECT_NEAR(next, (std::trunc(attackN * q) + 1) / attackN, 1e-5);
}

TEST(CNoiseGate, ShortestAttackOpensInFiveSamplesWithoutOvershoot) {
    // Attack 0.1 ms at 44100 Hz: N_a = 4.41.
    CNoiseGate g(44100);
    configure(g, 1.0, 0.0, 0.1);
    g.setParam(1, 0.0f);
    float y = 0;
    for (int n = 0; n < 100; ++n) g.process(0, 0.0f, &y);
    std::vector<float> q;
    for (int n = 0; n < 8; ++n) q.push_back(g.process(0, 100.0f, &y));
    // Steps of 1/4.41 give 0.227, 0.454, 0.680 and 0.907. A fifth step would reach 1.134 and has
    // to be held at exactly 1.
    for (int n = 0; n < 4; ++n) EXPECT_NEAR(q[n], (n + 1) / 4.41, 1e-5) << n;
    for (int n = 4; n < 8; ++n) EXPECT_EQ(q[n], 1.0f) << n;
}

TEST(CNoiseGate, RangeSetsTheClosedAttenuation) {
    const struct {
        Form form;
        float x;
        double db;  // < -89 means a full cut
    } cases[] = {
        {Form::KSepia, 0.0f, -90.0},
        {Form::KSepia, 0.5f, 90.0 * 0.25 - 90.0},
        {Form::KSepia, 1.0f, 0.0},
        {Form::KGateExpander, 0.0f, -90.0},
        {Form::KGateExpander, 0.5f, 90.0 * std::pow(0.5, 0.1) - 90.0},
        {Form::KGateExpander, 1.0f, 0.0},
    };
    for (const auto& c : cases) {
        CNoiseGate g(44100, c.form);
        // The highest threshold, 0.8 or 0.5 by form, keeps the level of 0.05 below it. The 3000
        // samples outlast the slower form's shortest release, 50 ms or 2205 samples.
        g.setParam(0, 1.0f);
        g.setParam(1, 0.0f);
        g.setParam(2, 0.0f);
        g.setParam(3, 0.0f);
        g.setParam(4, c.x);
        float y = 0;
        for (int n = 0; n < 3000; ++n) g.process(0, 0.05f, &y);
        // At -90 dB the gate mutes instead of scaling. Scaling would leave 0.05 * 10^-4.5 =
        // 1.6e-6, more than the tolerance of 1e-6, so the two can be told apart.
        const double expected = c.db <= -90.0 ? 0.0 : 0.05 * std::pow(10.0, c.db / 20.0);
        EXPECT_NEAR(y, expected, 1e-6) << int(c.form) << " x " << c.x;
        EXPECT_NEAR(g.getParam(4), c.db * 0.01, 1e-6);
    }
}

TEST(CNoiseGate, ExpanderFormMapsItsControls) {
    CNoiseGate g(44100, Form::KGateExpander);
    g.setParam(0, 0.5f);
    g.setParam(1, 0.5f);
    g.setParam(2, 0.5f);
    g.setParam(3, 0.5f);
    // The threshold law here is 0.5 x^3; attack, release and hold are 799 x^2 + 1, 4950 x^2 + 50
    // and 1000 x^2 in ms. Times are reported multiplied by 0.01, so an attack of 200.75 ms reads
    // 2.0075.
    EXPECT_FLOAT_EQ(g.getParam(0), 0.5f * 0.125f);
    EXPECT_NEAR(g.getParam(1), (799 * 0.25 + 1) * 0.01, 1e-6);
    EXPECT_NEAR(g.getParam(2), (4950 * 0.25 + 50) * 0.01, 1e-5);
    EXPECT_NEAR(g.getParam(3), 1000 * 0.25 * 0.01, 1e-6);
    g.setParam(0, 7.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(g.getParam(0), 0.5f);
}

TEST(CNoiseGate, StereoLinkFollowsTheSignedLargerSample) {
    // Left -0.9, right 0.01: the linked envelope sees 0.01, below the
    // threshold 0.1, so both sides close together; the factor is returned.
    CNoiseGate g(44100, Form::KGateExpander);
    g.setParam(0, std::cbrt(0.1f / 0.5f));
    g.setParam(1, 0.0f);
    g.setParam(2, 0.0f);  // 50 ms
    g.setParam(3, 0.0f);
    // This inverts the range law 90 x^0.1 - 90: x = (1/3)^10 gives 30 - 90 = -60 dB, a factor of
    // 0.001.
    g.setParam(4, std::pow(30.0f / 90.0f, 10.0f));  // range -60 dB
    float l = 0, r = 0, f = 0;
    // A link by magnitude would see 0.9, keep the gate open and return 1. The run outlasts the
    // release of 2205 samples.
    for (int n = 0; n < 5000; ++n) f = g.processStereo(-0.9f, 0.01f, &l, &r);
    EXPECT_NEAR(f, 0.001, 1e-6);
    EXPECT_NEAR(l, -0.9 * f, 1e-7);
    EXPECT_NEAR(r, 0.01 * f, 1e-9);
}

TEST(CNoiseGate, ResetOpensAndZeroRateStaysFinite) {
    CNoiseGate g(0);
    configure(g);
    // The rate of 0 goes in through the constructor and through the setter; a division by it could
    // show as a non-finite output or a factor outside 0 to 1.
    g.setSampleRate(0);
    float y = 0, q = 0;
    for (int n = 0; n < 5000; ++n) {
        q = g.process(0, n % 2000 < 1000 ? 0.5f : 0.0f, &y);
        ASSERT_TRUE(std::isfinite(y));
        ASSERT_GE(q, 0.0f);
        ASSERT_LE(q, 1.0f);
    }
    for (int n = 0; n < 3000; ++n) g.process(0, 0.0f, &y);
    g.reset();
    EXPECT_EQ(g.process(0, 0.0f, &y), 1.0f);
}

TEST(CNoiseGate, ResentSettingsLeaveTheOutputUnbroken) {
    for (Form form : {Form::KSepia, Form::KGateExpander}) {
        CNoiseGate whole(44100, form), split(44100, form);
        block_split::expectInvariant(
            whole, split,
            [](CNoiseGate& g) {
                g.setParam(0, 0.4f);
                g.setParam(1, 0.1f);
                g.setParam(2, 0.1f);
                g.setParam(3, 0.1f);
                g.setParam(4, 0.3f);
            },
            [](CNoiseGate& g, int n) {
                float out = 0;
                // Odd samples go to channel 1, so the state of both channels takes part in the
                // comparison.
                g.process(n & 1, block_split::signal(n), &out);
                return out;
            });
    }
}

TEST(CNoiseGate, NonFiniteSamplesCountAsSilence) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (Form form : {Form::KSepia, Form::KGateExpander}) {
        for (float b : bad) {
            CNoiseGate hit(44100, form), clean(44100, form);
            configure(hit);
            configure(clean);
            for (int n = 0; n < 3000; ++n) {
                const float x = block_split::signal(n);
                float a = 0, c = 0, al = 0, ar = 0, cl = 0, cr = 0;
                // Indices 7, 507, 1007 and so on are odd, so process meets the bad value on
                // channel 1 while processStereo gets it on the left. The second gate receives 0 at
                // the same places, and both make the same calls in the same order.
                const bool isBad = n % 500 == 7;
                ASSERT_EQ(hit.process(n & 1, isBad ? b : x, &a), clean.process(n & 1, isBad ? 0.0f : x, &c));
                ASSERT_EQ(a, c) << n;
                hit.processStereo(isBad ? b : x, 0.1f * x, &al, &ar);
                clean.processStereo(isBad ? 0.0f : x, 0.1f * x, &cl, &cr);
                ASSERT_EQ(al, cl) << n;
                ASSERT_EQ(ar, cr) << n;
            }
        }
    }
}

// The block form gives process's bits for both forms, with the gate
// opening, holding, releasing and reopening, non-finite samples among the
// signal, across uneven splits and both rates.
TEST(CNoiseGate, BlockFormGivesThePerSampleBits) {
    std::vector<float> signal(6000);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = block_split::signal(static_cast<int>(i)) * (i % 2000 < 900 ? 1.0f : 0.01f);
    signal[500] = std::numeric_limits<float>::quiet_NaN();
    signal[501] = -std::numeric_limits<float>::infinity();
    const int splits[] = {1, 3, 64, 256, 17, 255, 2};
    for (Form form : {Form::KSepia, Form::KGateExpander})
        for (int rate : {44100, 96000}) {
            CNoiseGate ref(rate, form), run(rate, form);
            for (CNoiseGate* g : {&ref, &run}) {
                g->setParam(0, 0.3f);
                g->setParam(1, 0.05f);
                g->setParam(2, 0.04f);
                g->setParam(3, 0.05f);
                g->setParam(4, 0.4f);
            }
            // Both channels and the stereo pass further down use the same two gates, so each pass
            // starts from the state the one before it left.
            for (int c = 0; c < 2; ++c) {
                std::vector<float> expected(signal), got(signal);
                size_t at = 0;
                for (int k = 0; at < signal.size(); ++k) {
                    // The seven lengths add up to 598. Ten rounds cover 5980 samples, and the
                    // final block is cut from 64 to 16.
                    const int n = static_cast<int>(std::min<size_t>(splits[k % 7], signal.size() - at));
                    // The result starts at -1, outside the factor's range of 0 to 1, so a block
                    // form that never writes it cannot match.
                    float want = 0.0f, result = -1.0f;
                    for (int i = 0; i < n; ++i) want = ref.process(c, expected[at + i], &expected[at + i]);
                    run.processBlock(c, got.data() + at, n, &result);
                    ASSERT_EQ(want, result) << at;
                    at += n;
                }
                EXPECT_EQ(0, std::memcmp(got.data(), expected.data(), signal.size() * sizeof(float)))
                    << static_cast<int>(form) << " " << rate << " Hz, channel " << c;
            }
            // Both channels side by side: the right one a quieter, later copy,
            // so the two gates open and close at different samples.
            std::vector<float> want[2] = {signal, signal}, got[2];
            // The right channel at i holds 0.6 times sample i + 700, wrapping round at the end, so
            // the NaN at 500 turns up at 5800 on the right.
            for (size_t i = 0; i < signal.size(); ++i) want[1][i] = 0.6f * signal[(i + 700) % signal.size()];
            got[0] = want[0];
            got[1] = want[1];
            size_t at = 0;
            for (int k = 0; at < signal.size(); ++k) {
                // The list is entered three places on, so the stereo pass begins with blocks of
                // 256 and 17 instead of 1 and 3.
                const int n = static_cast<int>(std::min<size_t>(splits[(k + 3) % 7], signal.size() - at));
                float last[2] = {0.0f, 0.0f}, result[2] = {-1.0f, -1.0f};
                for (int i = 0; i < n; ++i)
                    for (int c = 0; c < 2; ++c) last[c] = ref.process(c, want[c][at + i], &want[c][at + i]);
                run.processBlockStereo(got[0].data() + at, got[1].data() + at, n, result);
                ASSERT_EQ(last[0], result[0]) << at;
                ASSERT_EQ(last[1], result[1]) << at;
                at += n;
            }
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(0, std::memcmp(got[c].data(), want[c].data(), signal.size() * sizeof(float)))
                    << static_cast<int>(form) << " " << rate << " Hz, stereo channel " << c;
        }
}

}  // namespace
