/*
 * Checks CXOverEQ in two ways, by its coefficients against double-precision design formulas and by
 * its output against the response those formulas predict. applyAll loads the eight settings by
 * type number, expectSection compares the float sections with expectedLowPass or expectedHighPass,
 * and response gives the gain and phase that the sampled output has to meet. The equaliser build
 * returns one sample and the crossover build three bands; they differ in the upper frequency
 * range, the bandwidths and the angle of the high-pass. Coefficients follow a rate change only
 * once a setting is sent, so the tests send settings after the rate.
 */
#include "CXOverEQ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

namespace {

using Build = CXOverEQ::Build;
constexpr double kPi = 3.14159265358979323846;

// The two-pole design worked out independently in double precision:
// alpha = sin w * sin(BW * w * ln2 / 2 / sin w), k = 1 / (1 + alpha).
struct Coefficients {
    // The feedback terms are stored with the sign they are added with, y = b0 x + b1 x1 + b2 x2 +
    // p1 y1 + p2 y2. Designs written with a1 and a2 in the denominator have both signs turned.
    double p1, p2, b0, b1, b2;
};

// At zero frequency numerator and denominator both come to 2 (1 - cos w) k, so the gain there is
// one whatever the bandwidth.
Coefficients expectedLowPass(double f, double bw, double rate) {
    const double w = 2.0 * kPi * f / rate;
    const double a = std::sin(w) * std::sin(bw * w * std::log(2.0) * 0.5 / std::sin(w));
    const double k = 1.0 / (1.0 + a);
    return {2.0 * std::cos(w) * k, (a - 1.0) * k, (1.0 - std::cos(w)) * k * 0.5, (1.0 - std::cos(w)) * k,
            (1.0 - std::cos(w)) * k * 0.5};
}

// Takes the angle instead of a frequency and a rate, because the equaliser build designs its
// high-pass at half the angle the crossover uses. The numerator has a double zero at zero
// frequency, and the gain is one at half the rate.
Coefficients expectedHighPass(double w, double bw) {
    const double a = std::sin(w) * std::sin(bw * w * std::log(2.0) * 0.5 / std::sin(w));
    const double k = 1.0 / (1.0 + a);
    return {2.0 * std::cos(w) * k, (a - 1.0) * k, (1.0 + std::cos(w)) * k * 0.5, -(1.0 + std::cos(w)) * k,
            (1.0 + std::cos(w)) * k * 0.5};
}

// Here w is the angle of the probing tone at the running rate, so it stays the full angle even for
// a high-pass that was designed at half of it.
std::complex<double> response(const Coefficients& c, double w) {
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return (c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 - c.p1 * z1 - c.p2 * z2);
}

void expectSection(const CXOverEQ::Section& s, const Coefficients& c, const char* what) {
    EXPECT_NEAR(s.p1, c.p1, 2e-6) << what;
    EXPECT_NEAR(s.p2, c.p2, 2e-6) << what;
    EXPECT_NEAR(s.b0, c.b0, 2e-6) << what;
    EXPECT_NEAR(s.b1, c.b1, 2e-6) << what;
    EXPECT_NEAR(s.b2, c.b2, 2e-6) << what;
}

// Denominator 1 - p1 z^-1 - p2 z^-2 has both poles inside the unit circle.
bool stable(double p1, double p2) { return std::fabs(p2) < 1.0 && std::fabs(p1) < 1.0 - p2; }

// Complex amplitude of the steady-state response to a unit cosine at an
// integer frequency, from one second after one second of settling.
template <class Run>
std::complex<double> measured(double rate, double f, Run run) {
    // One second holds n samples, and an integer f fits whole cycles into it. That is why i % n
    // can restart the phase without a jump, and why the sum below covers whole cycles only.
    const int n = static_cast<int>(rate);
    std::complex<double> acc = 0.0;
    for (int i = 0; i < 2 * n; ++i) {
        const double phase = 2.0 * kPi * f * (i % n) / rate;
        const double y = run(static_cast<float>(std::cos(phase)));
        if (i >= n) acc += y * std::polar(1.0, -phase);
    }
    // A unit cosine is half a forward and half a backward rotation; the backward half cancels over
    // whole cycles, leaving n / 2 times the amplitude. The factor 2 / n undoes that.
    return acc * (2.0 / n);
}

// The array index is the type number: low and high gain, low and high frequency, low and high
// bandwidth, low and high switch. The reference to an array of exactly eight rejects a shorter
// list at compile time.
void applyAll(CXOverEQ& eq, const float (&x)[8]) {
    for (int t = 0; t < 8; ++t) eq.setParam(t, x[t]);
}

TEST(CXOverEQ, FrequencyAndBandwidthSettingsFollowTheirLaws) {
    struct Case {
        Build build;
        int type;
        float x;
        double expected;
    };
    // Frequencies rise exponentially with x: the low one is 60 * 13.333333^x, so 0.5 gives about
    // 219.1 Hz and 1 gives 800 Hz. Bandwidth is a switch that turns above 0.5, so 0.5 itself still
    // selects the wide value and 0.51 the narrow one.
    const Case cases[] = {
        {Build::Equaliser, CXOverEQ::kLowFrequency, 0.f, 60.0},
        {Build::Equaliser, CXOverEQ::kLowFrequency, 1.f, 800.0},
        {Build::Equaliser, CXOverEQ::kLowFrequency, 0.5f, 60.0 * std::sqrt(13.333333)},
        {Build::Equaliser, CXOverEQ::kHighFrequency, 1.f, 16000.0},
        {Build::Equaliser, CXOverEQ::kHighFrequency, 0.25f, 1200.0 * std::pow(13.333333, 0.25)},
        {Build::Crossover, CXOverEQ::kLowFrequency, 1.f, 800.0},
        {Build::Crossover, CXOverEQ::kHighFrequency, 1.f, 7200.0},
        {Build::Crossover, CXOverEQ::kHighFrequency, 0.5f, 1200.0 * std::sqrt(6.0)},
        {Build::Equaliser, CXOverEQ::kLowBandwidth, 0.51f, 1.0},
        {Build::Equaliser, CXOverEQ::kLowBandwidth, 0.5f, 4.1666665},
        {Build::Equaliser, CXOverEQ::kHighBandwidth, 1.f, 1.0},
        {Build::Crossover, CXOverEQ::kLowBandwidth, 1.f, 0.8},
        {Build::Crossover, CXOverEQ::kHighBandwidth, 0.f, 1.4},
    };
    for (const Case& c : cases) {
        CXOverEQ eq(44100.0, c.build);
        eq.setParam(c.type, c.x);
        double got = 0.0;
        switch (c.type) {
            case CXOverEQ::kLowFrequency: got = eq.lowFrequency(); break;
            case CXOverEQ::kHighFrequency: got = eq.highFrequency(); break;
            case CXOverEQ::kLowBandwidth: got = eq.lowBandwidth(); break;
            default: got = eq.highBandwidth(); break;
        }
        // The tolerance is relative, since the expected values run from 0.8 octaves to 16000 Hz.
        EXPECT_NEAR(got, c.expected, c.expected * 2e-6) << "type " << c.type << " x " << c.x;
    }
}

TEST(CXOverEQ, BothFiltersAreDesignedFromTheSettingsAtTheRate) {
    struct Case {
        Build build;
        double rate;
        float lowX, highX, lowQ, highQ;
    };
    const Case cases[] = {
        {Build::Equaliser, 44100.0, 0.5f, 0.5f, 0.f, 0.f},  {Build::Equaliser, 96000.0, 0.1f, 0.9f, 1.f, 1.f},
        {Build::Equaliser, 44100.0, 1.f, 1.f, 0.f, 0.f},    {Build::Crossover, 48000.0, 0.3f, 0.7f, 0.f, 1.f},
        {Build::Crossover, 192000.0, 1.f, 1.f, 1.f, 0.f},   {Build::Crossover, 32000.0, 0.f, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        CXOverEQ eq(c.rate, c.build);
        const float x[8] = {0.5f, 0.5f, c.lowX, c.highX, c.lowQ, c.highQ, 1.f, 1.f};
        applyAll(eq, x);
        const bool equaliser = c.build == Build::Equaliser;
        // Rates below 44100 are raised to it, so the 32000 case must come out with the 44100
        // design.
        const double rate = c.rate < 44100.0 ? 44100.0 : c.rate;
        EXPECT_EQ(eq.rate(), rate);
        const double bwLow = c.lowQ > 0.5f ? (equaliser ? 1.0 : 0.8) : (equaliser ? 4.1666665 : 1.4);
        const double bwHigh = c.highQ > 0.5f ? (equaliser ? 1.0 : 0.8) : (equaliser ? 4.1666665 : 1.4);
        const double fLow = 60.0 * std::pow(13.333333, c.lowX);
        const double fHigh = 1200.0 * std::pow(equaliser ? 13.333333 : 6.0, c.highX);
        // The equaliser's high-pass is designed at half the angle.
        const double wHigh = 2.0 * kPi * fHigh / (equaliser ? 2.0 * rate : rate);
        expectSection(eq.lowPass(), expectedLowPass(fLow, bwLow, rate), "low-pass");
        expectSection(eq.highPass(), expectedHighPass(wHigh, bwHigh), "high-pass");
    }
}

TEST(CXOverEQ, EqualiserHighPassAtTheTopSettingStaysStable) {
    CXOverEQ eq(44100.0, Build::Equaliser);
    const float x[8] = {1.f, 1.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f};
    applyAll(eq, x);
    // Half the angle at 16000 Hz is about 1.14 radians, where alpha is about 0.88 and p2 about
    // -0.06.
    EXPECT_NEAR(eq.highAngle(), kPi * 16000.0 / 44100.0, 1e-6);
    EXPECT_TRUE(stable(eq.highPass().p1, eq.highPass().p2));
    // The same design at the full angle would not be, from about 14 kHz on.
    const Coefficients full = expectedHighPass(2.0 * kPi * 16000.0 / 44100.0, 4.1666665);
    // Since p2 = (alpha - 1) / (1 + alpha), its size stays below one only while alpha is positive.
    // At the full angle of about 2.28 the inner sine's argument is about 4.34, past pi, so alpha
    // is about -0.71 and p2 about -5.8.
    EXPECT_FALSE(stable(full.p1, full.p2));
    const Coefficients below = expectedHighPass(2.0 * kPi * 12000.0 / 44100.0, 4.1666665);
    EXPECT_TRUE(stable(below.p1, below.p2));
    // An impulse dies away.
    float y = eq.process(1.f);
    // One second of zeros must bring the output to exactly zero, not merely to something small.
    for (int i = 0; i < 44100; ++i) y = eq.process(0.f);
    EXPECT_EQ(y, 0.f);
}

TEST(CXOverEQ, EqualiserResponseIsTheInputPlusTheScaledBands) {
    struct Case {
        float lowGain, highGain, lowOn, highOn;
        double f;
    };
    const Case cases[] = {
        {0.75f, 0.5f, 1.f, 1.f, 100.0},  // low band +6 dB
        {0.75f, 0.5f, 0.f, 1.f, 100.0},  // the same gain with the band off
        {0.f, 1.f, 1.f, 1.f, 3000.0},    // -12 dB low, +12 dB high
        {1.f, 0.25f, 1.f, 0.f, 8000.0},
        {0.2f, 0.9f, 1.f, 1.f, 440.0},
        {0.5f, 0.5f, 1.f, 1.f, 1000.0},  // both gains at the midpoint
    };
    const double rate = 44100.0;
    for (const Case& c : cases) {
        CXOverEQ eq(rate, Build::Equaliser);
        const float x[8] = {c.lowGain, c.highGain, 0.4f, 0.3f, 0.f, 0.f, c.lowOn, c.highOn};
        applyAll(eq, x);
        const double w = 2.0 * kPi * c.f / rate;
        const std::complex<double> hl =
            response(expectedLowPass(60.0 * std::pow(13.333333, 0.4), 4.1666665, rate), w);
        const std::complex<double> hh =
            response(expectedHighPass(kPi * 1200.0 * std::pow(13.333333, 0.3) / rate, 4.1666665), w);
        // The gain setting spans 24 dB around 0.5, so 0.75 means +6 dB, a factor of about 1.995. A
        // band switched off counts as gain 1, which makes its term in the sum below vanish.
        const double gl = c.lowOn > 0.5f ? std::pow(10.0, (24.0 * c.lowGain - 12.0) / 20.0) : 1.0;
        const double gh = c.highOn > 0.5f ? std::pow(10.0, (24.0 * c.highGain - 12.0) / 20.0) : 1.0;
        const std::complex<double> expected = 1.0 + (gl - 1.0) * hl + (gh - 1.0) * hh;
        const std::complex<double> got = measured(rate, c.f, [&](float in) { return eq.process(in); });
        EXPECT_NEAR(std::abs(got), std::abs(expected), 2e-4) << "f " << c.f;
        // Multiplying by the conjugate leaves the phase difference alone, so two phases on either
        // side of pi do not look a full turn apart.
        EXPECT_NEAR(std::arg(got * std::conj(expected)), 0.0, 1e-3) << "f " << c.f;
    }
}

TEST(CXOverEQ, EqualiserWithBothBandsOffPassesTheInput) {
    CXOverEQ eq(48000.0, Build::Equaliser);
    // The gains sit at +12 and -12 dB, so the input comes through only if the switches override
    // them.
    const float x[8] = {1.f, 0.f, 0.7f, 0.6f, 1.f, 0.f, 0.f, 0.f};
    applyAll(eq, x);
    float worst = 0.f;
    for (int i = 0; i < 4800; ++i) {
        const float in = static_cast<float>(0.8 * std::sin(0.05 * i) + 0.1 * std::sin(1.9 * i));
        worst = std::max(worst, std::fabs(eq.process(in) - in));
    }
    EXPECT_LT(worst, 1e-6f);
}

TEST(CXOverEQ, CrossoverBandsSumBackToTheInputAndSplitTheSpectrum) {
    const double rate = 48000.0;
    struct Case {
        double f;
        float lowX, highX;
    };
    const Case cases[] = {{50.0, 0.5f, 0.5f}, {1000.0, 0.5f, 0.5f}, {7000.0, 0.2f, 1.f}, {15000.0, 0.f, 0.f}};
    for (const Case& c : cases) {
        CXOverEQ xo(rate, Build::Crossover);
        // Gains are at their extremes and both switches are off, yet the bands are expected at
        // plain filter level: none of the four may affect the crossover.
        const float x[8] = {0.f, 1.f, c.lowX, c.highX, 0.f, 1.f, 0.f, 0.f};
        applyAll(xo, x);
        float worst = 0.f;
        std::complex<double> low = 0.0, high = 0.0;
        const int n = static_cast<int>(rate);
        for (int i = 0; i < 2 * n; ++i) {
            const double phase = 2.0 * kPi * c.f * (i % n) / rate;
            const float in = static_cast<float>(std::cos(phase));
            float l, m, h;
            xo.process(in, &l, &m, &h);
            // The sum is checked from the first sample on, settling included, while the band
            // levels below are taken from the second second only.
            worst = std::max(worst, std::fabs((l + m + h) - in));
            if (i >= n) {
                low += static_cast<double>(l) * std::polar(1.0, -phase);
                high += static_cast<double>(h) * std::polar(1.0, -phase);
            }
        }
        EXPECT_LT(worst, 4e-7f) << "f " << c.f;
        const double w = 2.0 * kPi * c.f / rate;
        const double fl = 60.0 * std::pow(13.333333, c.lowX);
        const double fh = 1200.0 * std::pow(6.0, c.highX);
        EXPECT_NEAR(std::abs(low) * 2.0 / n, std::abs(response(expectedLowPass(fl, 1.4, rate), w)), 2e-4);
        EXPECT_NEAR(std::abs(high) * 2.0 / n, std::abs(response(expectedHighPass(2.0 * kPi * fh / rate, 0.8), w)),
                    2e-4);
    }
}

TEST(CXOverEQ, EveryTypeRedesignsSoASwitchLeavesNoStaleCoefficients) {
    for (Build build : {Build::Equaliser, Build::Crossover}) {
        // 9 lies outside the eight settings, and it too must trigger a redesign with the current
        // rate, just like the switches and the gain.
        for (int type : {int(CXOverEQ::kLowSwitch), int(CXOverEQ::kHighSwitch), int(CXOverEQ::kLowGain), 9}) {
            CXOverEQ eq(44100.0, build);
            const float x[8] = {0.5f, 0.5f, 0.5f, 0.5f, 0.f, 0.f, 1.f, 1.f};
            applyAll(eq, x);
            // The rate alone keeps the old design until a setting arrives.
            eq.setSampleRate(96000.0);
            // Copied as a value, because the section is redesigned in place. Going from 44100 to
            // 96000 shrinks b0 to less than a quarter, so the inequality cannot hinge on rounding.
            const float before = eq.lowPass().b0;
            eq.setParam(type, 1.f);
            EXPECT_NE(eq.lowPass().b0, before) << "type " << type;
            expectSection(eq.lowPass(), expectedLowPass(60.0 * std::sqrt(13.333333), build == Build::Equaliser ? 4.1666665 : 1.4, 96000.0),
                          "low-pass after the rate change");
        }
    }
}

TEST(CXOverEQ, SilenceDecaysToExactZerosAndResetClearsTheState) {
    for (Build build : {Build::Equaliser, Build::Crossover}) {
        CXOverEQ eq(44100.0, build);
        const float x[8] = {1.f, 1.f, 0.f, 1.f, 1.f, 1.f, 1.f, 1.f};
        applyAll(eq, x);
        for (int i = 0; i < 1000; ++i) {
            float l, m, h;
            // Each group of seven samples adds up to 1 - 6 * 0.5 = -2, an average of about -0.29.
            // This offset charges the low-pass, which at 60 Hz would hardly react to a zero-mean
            // pattern this fast.
            const float in = (i % 7 == 0) ? 1.f : -0.5f;
            if (build == Build::Equaliser)
                eq.process(in);
            else
                eq.process(in, &l, &m, &h);
        }
        for (int i = 0; i < 441000; ++i) {
            float l, m, h;
            if (build == Build::Equaliser)
                eq.process(0.f);
            else
                eq.process(0.f, &l, &m, &h);
        }
        // Ten seconds of silence must end in exact zeros. A feedback state stuck at a denormal
        // value would fail here though it is far below hearing.
        for (const CXOverEQ::Section* s : {&eq.lowPass(), &eq.highPass()}) {
            EXPECT_EQ(s->y1, 0.f);
            EXPECT_EQ(s->y2, 0.f);
            EXPECT_EQ(s->x1, 0.f);
        }
        eq.process(1.f);
        eq.reset();
        EXPECT_EQ(eq.lowPass().x1, 0.f);
        EXPECT_EQ(eq.highPass().y1, 0.f);
    }
}

TEST(CXOverEQ, RateBelowTheFloorAndBadValuesStayDefined) {
    CXOverEQ eq(0.0, Build::Equaliser);
    EXPECT_EQ(eq.rate(), 44100.0);
    // Before any setting both filters are silent and the input passes.
    EXPECT_EQ(eq.process(0.3f), 0.3f);
    // A NaN compares false with everything, so a floor written as rate < 44100 would let it
    // through; the expected result is the floor itself.
    eq.setSampleRate(std::nan(""));
    EXPECT_EQ(eq.rate(), 44100.0);
    // A NaN setting has to act like 0, which is 60 Hz on the low frequency's scale.
    eq.setParam(CXOverEQ::kLowFrequency, std::nanf(""));
    EXPECT_NEAR(eq.lowFrequency(), 60.f, 1e-4f);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(std::isfinite(eq.process(i % 2 ? 1.f : -1.f)));
}

}  // namespace

// The pair's stretch form against process on each crossover, sample after
// sample, over uneven splits at two rates; the states carry on alike.
TEST(CXOverEQ, PairBlockIsTheSampleSplitBitForBit) {
    for (double rate : {44100.0, 96000.0}) {
        CXOverEQ refL(rate, CXOverEQ::Build::Crossover), refR(rate, CXOverEQ::Build::Crossover);
        CXOverEQ runL(rate, CXOverEQ::Build::Crossover), runR(rate, CXOverEQ::Build::Crossover);
        for (CXOverEQ* x : {&refL, &refR, &runL, &runR}) {
            x->setParam(CXOverEQ::kLowFrequency, 0.3f);
            x->setParam(CXOverEQ::kHighFrequency, 0.6f);
            x->setParam(CXOverEQ::kLowBandwidth, 1.0f);
        }
        const int total = 2000;
        // Each frame takes six floats: low left, low right, mid left, mid right, high left, high
        // right.
        std::vector<float> want(6 * total), got(6 * total), l(total), r(total);
        for (int n = 0; n < total; ++n) {
            l[n] = static_cast<float>(std::sin(0.03 * n) * (n % 700) / 300.0);
            // The value 1e-39 is denormal in single precision, so the block form has to treat such
            // samples with the same bits as the single-sample form.
            r[n] = n % 97 < 4 ? 1e-39f : static_cast<float>(std::sin(1.1 * n));
            float* w = &want[6 * n];
            refL.process(l[n], &w[0], &w[2], &w[4]);
            refR.process(r[n], &w[1], &w[3], &w[5]);
        }
        int n = 0;
        // The sizes add up to 2000 and none exceeds the 1024 floats of a row in b. Changing one
        // means keeping both true.
        for (int size : {1, 300, 13, 512, 2, 1024, 7, 141}) {
            float b[6][1024];
            std::memcpy(b[2], &l[n], size * sizeof(float));
            std::memcpy(b[3], &r[n], size * sizeof(float));
            // Rows 2 and 3 bring the input in and hold the mid band afterwards, so this also
            // covers working in place.
            CXOverEQ::processBlockPair(runL, runR, b[2], b[3], b[0], b[1], b[4], b[5], size);
            for (int i = 0; i < size; ++i)
                for (int k = 0; k < 6; ++k) got[6 * (n + i) + k] = b[k][i];
            n += size;
        }
        ASSERT_EQ(n, total);
        EXPECT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof(float))) << rate;
        float a[3], c[3];
        // One more sample compares what the block calls left in the right channel's filter state,
        // which the outputs so far need not reveal.
        refR.process(0.25f, &a[0], &a[1], &a[2]);
        runR.process(0.25f, &c[0], &c[1], &c[2]);
        EXPECT_EQ(0, std::memcmp(a, c, sizeof a));
    }
}
