#include "CPassFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "BlockSplit.h"
#include "FilterResponse.h"

namespace {

using filter_response::Cookbook;

TEST(CPassFilters, CutoffMapsLogarithmicallyBetweenItsLimits) {
    const struct {
        float x, lo, hi;
        double rate, hz;  // expected cutoff in Hz before the 0.99 hold
    } cases[] = {
        {0.0f, 22.0f, 8000.0f, 44100, 22.0},
        {1.0f, 22.0f, 8000.0f, 44100, 8000.0},
        {0.5f, 22.0f, 8000.0f, 44100, std::sqrt(22.0 * 8000.0)},
        {0.0f, 5.0f, 8000.0f, 44100, 22.0},       // lower limit raised to 22 Hz
        {1.0f, 600.0f, 30000.0f, 96000, 22050.0},  // upper limit lowered to 22050 Hz
        {0.25f, 600.0f, 22000.0f, 48000, 600.0 * std::pow(22000.0 / 600.0, 0.25)},
        {0.0f, 600.0f, 22000.0f, 22050, 600.0},   // rates below 44100 count as 44100
        {1.0f, 600.0f, 22000.0f, 44100, 21829.5},  // w held at 0.99
    };
    for (const auto& c : cases) {
        CPassFilters f;
        f.setCutoff(c.x, 0.0f, c.rate, c.lo, c.hi);
        const double w = std::min(2.0 * c.hz / std::max(c.rate, 44100.0), 0.99);
        EXPECT_NEAR(f.designedCutoff(), w, 1e-6 * w) << c.x << " " << c.lo << " " << c.hi << " " << c.rate;
    }
}

TEST(CPassFilters, ResonanceIsHeldWithinTwentyDecibels) {
    const struct {
        float in, held;
    } cases[] = {{-35.0f, -20.0f}, {-20.0f, -20.0f}, {3.5f, 3.5f}, {20.0f, 20.0f}, {99.0f, 20.0f},
                 {std::numeric_limits<float>::quiet_NaN(), -20.0f}};
    for (const auto& c : cases) {
        CPassFilters f;
        f.setCutoff(0.5f, c.in, 44100, 22, 22050);
        EXPECT_EQ(f.designedResonance(), c.held) << c.in;
    }
}

// Counts designs; the arithmetic stays the base's.
class CountingPassFilters : public CPassFilters {
public:
    int designs = 0;
    void designBiquad(double w, double r) override {
        ++designs;
        CPassFilters::designBiquad(w, r);
    }
};

TEST(CPassFilters, DesignsOnlyWhenCutoffOrResonanceChanges) {
    CountingPassFilters f;
    f.setCutoff(0.3f, 6.0f, 44100, 22, 8000);
    f.setCutoff(0.3f, 6.0f, 44100, 22, 8000);
    EXPECT_EQ(f.designs, 1);
    f.setCutoff(0.3f, 7.0f, 44100, 22, 8000);
    f.setCutoff(0.4f, 7.0f, 44100, 22, 8000);
    EXPECT_EQ(f.designs, 3);
    f.reset();  // forgets the design
    f.setCutoff(0.4f, 7.0f, 44100, 22, 8000);
    EXPECT_EQ(f.designs, 4);
}

TEST(CPassFilters, LowPassIsTheCookbookLowPassWithQFromResonance) {
    // The design is the cookbook low-pass at f = w * 22050 Hz with
    // Q = 10^(resonance/20), so its gain at the cutoff is the resonance.
    const struct {
        float x, resonanceDb;
    } cases[] = {{0.3f, 0.0f}, {0.5f, 6.0f}, {0.7f, 12.0f}, {0.6f, -3.0f}};
    for (const auto& c : cases) {
        CPassFilters f;
        f.setCutoff(c.x, c.resonanceDb, 44100, 22, 22050);
        const double fc = f.designedCutoff() * 22050.0;
        const Cookbook ref = Cookbook::lowPass(fc, std::pow(10.0, c.resonanceDb / 20.0), 44100);
        for (double hz : {0.0, fc / 4, fc, fc * 1.7}) {
            f.reset();
            f.setCutoff(c.x, c.resonanceDb, 44100, 22, 22050);
            const auto h = filter_response::measured([&](float v) { return f.processBiquad(v, 1, 0.0f); }, hz, 44100);
            EXPECT_NEAR(std::abs(h), std::abs(ref.at(hz, 44100)), 1e-4) << "x " << c.x << " at " << hz;
        }
        EXPECT_NEAR(std::abs(ref.at(fc, 44100)), std::pow(10.0, c.resonanceDb / 20.0), 1e-9);
    }
}

TEST(CPassFilters, HighPassIsTheInputLessTheLastLowPassOutput) {
    // H_hp = 1 - z^-1 H_lp: it blocks DC.
    CPassFilters f;
    f.setCutoff(0.4f, 3.0f, 48000, 22, 22050);
    const double fc = f.designedCutoff() * 22050.0;
    const Cookbook lp = Cookbook::lowPass(fc, std::pow(10.0, 3.0 / 20.0), 44100);
    for (double hz : {0.0, 100.0, fc, 15000.0}) {
        f.reset();
        f.setCutoff(0.4f, 3.0f, 48000, 22, 22050);
        const auto h = filter_response::measured([&](float v) { return f.processBiquad(v, 0, 1.0f); }, hz, 44100);
        const std::complex<double> expected = 1.0 - std::polar(1.0, -2.0 * filter_response::kPi * hz / 44100) * lp.at(hz, 44100);
        EXPECT_NEAR(std::abs(h - expected), 0.0, 1e-4) << hz;
    }
}

TEST(CPassFilters, TwoPoleFormWithoutResonanceIsTwoOnePoles) {
    CPassFilters f;
    // Before any design the stages hold still: silence low, the input high.
    float y = f.processTwoPole(0, 0.7f, 0.5f, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(f.processTwoPole(0, 0.7f, 0.5f, 1.0f), 0.7f);
    f.reset();
    f.setCutoff(0.5f, 0.0f, 44100, 22, 22050);
    const double c = f.designedCutoff();
    for (int n = 0; n < 30; ++n) {
        const float x = n == 0 ? 1.0f : 0.0f;
        const double lowExpected = c * c * (n + 1) * std::pow(1.0 - c, n);
        EXPECT_NEAR(f.processTwoPole(1, x, 0.0f, 0.0f), lowExpected, 1e-6) << n;
    }
    // Resonance above 0.98 is held there and the filter stays bounded.
    f.reset();
    f.setCutoff(0.9f, 0.0f, 44100, 22, 22050);
    for (int n = 0; n < 5000; ++n) ASSERT_LT(std::fabs(f.processTwoPole(0, (n / 20) % 2 ? 1.0f : -1.0f, 5.0f, 0.0f)), 1e3f);
}

TEST(CPassFilters, ResentSettingsLeaveTheOutputUnbroken) {
    CPassFilters whole, split;
    block_split::expectInvariant(
        whole, split, [](CPassFilters& f) { f.setCutoff(0.45f, 9.0f, 44100, 22, 8000); },
        [](CPassFilters& f, int n) {
            const float x = block_split::signal(n);
            return f.processBiquad(x, n & 1, (n / 3) % 2 ? 1.0f : 0.0f) + f.processTwoPole(n & 1, x, 0.4f, 0.0f);
        });
}

// The filter exactly as designed from its formulas, in direct form I, with
// the same float rounding and flushes: what a held setting must give.
struct ReferenceLowPass {
    double b0, b1, b2, a1, a2;
    double x1[2] = {0, 0}, x2[2] = {0, 0}, y1[2] = {0, 0}, y2[2] = {0, 0};
    static float flush(float v) { return (v + 1e-18f) - 1e-18f; }
    ReferenceLowPass(double w, double r) {
        const double d = std::pow(10.0, -r * 0.05);
        const double theta = 3.141592653589793 * w;
        const double ds = d * std::sin(theta) / 2.0;
        const double beta = 0.5 * (1.0 - ds) / (1.0 + ds);
        const double gamma = (0.5 + beta) * std::cos(theta);
        const double k = (0.5 + beta - gamma) / 4.0;
        b0 = 2.0 * k, b1 = 4.0 * k, b2 = 2.0 * k, a1 = -2.0 * gamma, a2 = 2.0 * beta;
    }
    float step(float x, int c, bool highPass) {
        const double previous = y1[c];
        const float y = flush(static_cast<float>(b0 * x + b1 * x1[c] + b2 * x2[c] - a1 * y1[c] - a2 * y2[c]));
        x2[c] = x1[c], y2[c] = y1[c], x1[c] = flush(x), y1[c] = y;
        return highPass ? flush(static_cast<float>(x - previous)) : y;
    }
};

TEST(CPassFilters, HeldSettingsGiveTheDesignedFilterBitForBit) {
    const struct {
        float x, resonanceDb;
    } cases[] = {{0.0f, 0.0f}, {0.37f, 0.0f}, {0.8f, 12.0f}, {1.0f, 20.0f}, {0.5f, -15.0f}};
    std::mt19937 g(4);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (const auto& c : cases) {
        CPassFilters f;
        f.setCutoff(c.x, c.resonanceDb, 44100, 22, 22050);
        ReferenceLowPass reference(f.designedCutoff(), f.designedResonance());
        for (int n = 0; n < 20000; ++n) {
            const float x = u(g);
            const bool highPass = (n / 1000) % 2 == 1;
            const int channel = n & 1;
            ASSERT_EQ(f.processBiquad(x, channel, highPass ? 1.0f : 0.0f), reference.step(x, channel, highPass))
                << c.x << " " << c.resonanceDb << " at " << n;
            if (n % 700 == 0) f.setCutoff(c.x, c.resonanceDb, 44100, 22, 22050);  // sent again, unchanged
        }
    }
}

// A cutoff jump leaves no transient beyond what the signal itself brings;
// kept as it was, the history of a design near Nyquist is a steep ramp to
// one near 22 Hz (+41 dBFS from a full-scale input).
TEST(CPassFilters, CutoffJumpsStayBounded) {
    const struct {
        float from, to, resonanceDb;
        double bound;  // peak after the jump, input peak 1
    } cases[] = {
        {1.0f, 0.0f, 0.0f, 2.0},  {0.0f, 1.0f, 0.0f, 2.0}, {1.0f, 0.0f, 20.0f, 12.0},
        {0.9f, 0.1f, 6.0f, 3.0},  {1.0f, 0.3f, 0.0f, 2.0},
    };
    for (const auto& c : cases) {
        for (bool highPass : {false, true}) {
            CPassFilters f;
            f.setCutoff(c.from, c.resonanceDb, 44100, 22, 22050);
            // Near Nyquist for the high designs, near DC for the low ones.
            const double hz = c.from > 0.5f ? 21000.0 : 15.0;
            for (int n = 0; n < 20000; ++n) f.processBiquad((float)std::sin(2 * M_PI * hz * n / 44100), 0, highPass);
            f.setCutoff(c.to, c.resonanceDb, 44100, 22, 22050);
            double peak = 0.0;
            for (int n = 20000; n < 60000; ++n)
                peak = std::max(peak, (double)std::fabs(f.processBiquad((float)std::sin(2 * M_PI * hz * n / 44100), 0,
                                                                         highPass)));
            EXPECT_LT(peak, c.bound) << c.from << " -> " << c.to << " at " << c.resonanceDb << " dB"
                                     << (highPass ? " high-pass" : " low-pass");
        }
    }
}

// Designs toggled and thrown about at random, every 1 to 300 samples, for a
// minute of noise: the output stays finite and within the resonance's reach.
TEST(CPassFilters, RandomDesignSequencesStayBounded) {
    std::mt19937 g(9);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    CPassFilters f;
    double peak = 0.0;
    int next = 0;
    for (int n = 0; n < 60 * 44100; ++n) {
        if (n == next) {
            const float x = u(g) < 0.5f ? (u(g) < 0.5f ? 0.0f : 1.0f) : u(g);
            f.setCutoff(x, 20.0f * u(g), 44100, 22, 22050);
            next = n + 1 + (int)(u(g) * 300);
        }
        const float y = f.processBiquad(u(g) * 2.0f - 1.0f, n & 1, (n / 5000) % 2 ? 1.0f : 0.0f);
        ASSERT_TRUE(std::isfinite(y)) << n;
        peak = std::max(peak, (double)std::fabs(y));
    }
    EXPECT_LT(peak, 40.0);
}

}  // namespace

// The block forms against processBiquad sample by sample: one channel, and
// the stereo cascade of a high-pass into a low-pass, over uneven blocks at
// two rates, with a design change between blocks and a start of each channel
// so quiet that the flushes act.
TEST(CPassFilters, BlockFormsGiveThePerSampleBits) {
    for (double rate : {44100.0, 96000.0}) {
        const int n = 1200;
        std::vector<float> left(n), right(n);
        for (int i = 0; i < n; ++i) {
            left[i] = block_split::signal(i) + (i % 97 == 0 ? 0.8f : 0.0f);
            right[i] = -0.6f * block_split::signal(n - i);
            if (i < 300) left[i] *= 1e-12f;
            if (i < 500) right[i] *= 1e-12f;
        }
        CPassFilters lowRef, highRef, low, high, single, singleRef;
        std::vector<float> wantL(n), wantR(n), gotL = left, gotR = right, wantSingle(n), gotSingle = left;
        for (int at = 0, b = 0; at < n; ++b) {
            const int take = std::min(b % 2 ? 333 : 37, n - at);
            const float move = 0.1f * static_cast<float>(b % 5);
            for (CPassFilters* f : {&lowRef, &low, &single, &singleRef}) f->setCutoff(0.2f + move, 12.0f, rate, 22.0f, 8000.0f);
            for (CPassFilters* f : {&highRef, &high}) f->setCutoff(0.5f + move, -6.0f, rate, 600.0f, 22000.0f);
            for (int i = at; i < at + take; ++i) {
                wantL[i] = highRef.processBiquad(lowRef.processBiquad(left[i], 0, 1.0f), 0, 0.0f);
                wantR[i] = highRef.processBiquad(lowRef.processBiquad(right[i], 1, 1.0f), 1, 0.0f);
                wantSingle[i] = singleRef.processBiquad(left[i], 1, 0.0f);
            }
            CPassFilters::processBiquadCascadeStereo(low, 1.0f, high, 0.0f, &gotL[at], &gotR[at], take);
            single.processBiquadBlock(&gotSingle[at], 1, 0.0f, take);
            at += take;
        }
        EXPECT_EQ(0, std::memcmp(gotL.data(), wantL.data(), n * sizeof(float))) << rate;
        EXPECT_EQ(0, std::memcmp(gotR.data(), wantR.data(), n * sizeof(float))) << rate;
        EXPECT_EQ(0, std::memcmp(gotSingle.data(), wantSingle.data(), n * sizeof(float))) << rate;
    }
}
