/*
 * Checks the parametric EQ in three ways: its measured gain against analytic designs, bypassed
 * sections against the plain input, and one instance against another driven differently. The
 * frequency tests set their bands first and then measure through responseOf, which clears the
 * filter's history but relies on the design staying in place. The design-only types are instead
 * judged from the coefficients that designSection writes. The bypass and twin-instance tests
 * compare floats or raw bytes exactly, so even a change of rounding in one path makes them fail.
 */
#include "CParametricEQ.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "BlockSplit.h"
#include "FilterResponse.h"

namespace {

using filter_response::Cookbook;
using Form = CParametricEQ::Form;

// The reset lets one instance be measured at several frequencies in turn, with no ringing from the
// previous measurement in the next. It must leave the bands' design alone, because callers set
// them only once. Only channel 0 is measured.
std::complex<double> responseOf(CParametricEQ& eq, double hz, double rate) {
    eq.reset();
    return filter_response::measured(
        [&](float x) {
            float out = 0;
            eq.process(0, x, &out);
            return out;
        },
        hz, rate);
}

double dbOf(std::complex<double> h) { return filter_response::toDb(std::abs(h)); }

// Q of the bandwidth form with the circular sine: alpha = sin w sin(ln2/2 bw w / sin w).
double circularQ(double octaves, double hz, double rate) {
    // The factor w / sin w makes up for the narrowing of bands near Nyquist. One octave at 1000 Hz
    // and 44100 Hz gives w = 0.1425, a sine argument of 0.3477 and Q = 1.467. A bandwidth of 0
    // divides by zero, so the result is of no use there.
    const double w = 2.0 * filter_response::kPi * hz / rate;
    return 1.0 / (2.0 * std::sin(std::log(2.0) / 2.0 * octaves * w / std::sin(w)));
}

TEST(CParametricEQ, PeakingBandLiftsItsCentreOnly) {
    CParametricEQ eq(44100);
    eq.setBand(CParametricEQ::kPeaking, 12.0f, 1000.0f, 1.0f, 1, 1.0f);
    EXPECT_NEAR(dbOf(responseOf(eq, 1000, 44100)), 12.0, 0.01);
    EXPECT_NEAR(dbOf(responseOf(eq, 30, 44100)), 0.0, 0.02);
    EXPECT_NEAR(dbOf(responseOf(eq, 18000, 44100)), 0.0, 0.05);
    // The skirts are checked as well as the peak, since a wrong bandwidth would still give 12 dB
    // at the centre.
    const Cookbook ref = Cookbook::peaking(1000, 12, circularQ(1.0, 1000, 44100), 44100);
    for (double f : {300.0, 700.0, 1400.0, 3000.0}) EXPECT_NEAR(dbOf(responseOf(eq, f, 44100)), dbOf(ref.at(f, 44100)), 0.01) << f;
}

TEST(CParametricEQ, EverySectionFollowsItsCookbookDesign) {
    const int rate = 48000;
    const struct {
        int type;
        float gain, hz, bw;
    } cases[] = {
        {CParametricEQ::kLowShelf, 8.0f, 150.0f, 0.0f},  {CParametricEQ::kHighShelf, -10.0f, 6000.0f, 0.0f},
        {CParametricEQ::kLowPass, 0.0f, 9000.0f, 1.0f},  {CParametricEQ::kHighPass, 0.0f, 80.0f, 1.9f},
        {CParametricEQ::kPeaking, -6.0f, 3000.0f, 0.5f},
    };
    for (const auto& c : cases) {
        CParametricEQ eq(rate);
        eq.setBand(c.type, c.gain, c.hz, c.bw, 0, 1.0f);
        // The shelf cases have bandwidth 0, which makes q infinite; that does no harm because the
        // shelf references take no Q.
        const double q = circularQ(c.bw, c.hz, rate);
        Cookbook ref{};
        switch (c.type) {
        case CParametricEQ::kLowShelf: ref = Cookbook::lowShelf(c.hz, c.gain, rate); break;
        case CParametricEQ::kHighShelf: ref = Cookbook::highShelf(c.hz, c.gain, rate); break;
        case CParametricEQ::kLowPass: ref = Cookbook::lowPass(c.hz, q, rate); break;
        case CParametricEQ::kHighPass: ref = Cookbook::highPass(c.hz, q, rate); break;
        default: ref = Cookbook::peaking(c.hz, c.gain, q, rate); break;
        }
        // The cast keeps every element a double; a float among them would stop the braced list
        // from deducing its type.
        for (double f : {c.hz * 0.5, double(c.hz), c.hz * 1.5, 1000.0}) {
            // The looser limit applies to the low shelf at 75 Hz and the high-pass at 40 and 80
            // Hz.
            const double tolerance = f < 100.0 ? 0.05 : 0.01;
            EXPECT_NEAR(dbOf(responseOf(eq, f, rate)), dbOf(ref.at(f, rate)), tolerance) << c.type << " at " << f;
        }
    }
}

TEST(CParametricEQ, DesignOnlyTypesHaveTheirDefiningProperties) {
    // Band-pass: 0 dB at the centre; all-pass: unit gain everywhere; notch: a zero at the centre.
    CParametricEQ eq(44100);
    const double f0 = 2000.0;
    for (int type : {CParametricEQ::kBandPass, CParametricEQ::kAllPass, CParametricEQ::kNotch}) {
        BiquadSection s{};
        // The section is filled without going through setBand, so nothing is added to the running
        // chain and no audio is needed.
        eq.designSection(type, f0, 0.0, 1.0, &s);
        for (double f : {200.0, f0, 9000.0}) {
            const double mag = std::abs(filter_response::biquad(s.b0, s.b1, s.b2, s.a0, s.a1, s.a2, f, 44100));
            // Exact comparison is sound here, as the list holds f0 itself and not a recomputed
            // value.
            const bool centre = f == f0;
            if (type == CParametricEQ::kAllPass) {
                EXPECT_NEAR(mag, 1.0, 1e-12) << f;
            } else if (type == CParametricEQ::kBandPass) {
                if (centre) {
                    EXPECT_NEAR(mag, 1.0, 1e-12);
                } else {
                    EXPECT_LT(mag, 0.5) << f;
                }
            } else if (centre) {
                EXPECT_NEAR(mag, 0.0, 1e-12);
            } else {
                EXPECT_GT(mag, 0.5) << f;
            }
        }
        // The section carries both raw coefficients and copies divided by a0, and the two sets
        // must agree. The macro allows 4 ULPs, so multiplying by a reciprocal would also pass.
        EXPECT_DOUBLE_EQ(s.nb0, s.b0 / s.a0);
        EXPECT_DOUBLE_EQ(s.na2, s.a2 / s.a0);
    }
}

// Two ways out are covered: the switch at 0, whatever the gain, and a gain of 0 dB on a shelf or
// peak that is switched on.
TEST(CParametricEQ, SwitchesAndZeroGainsBypassTheirSections) {
    const struct {
        int type;
        float gain, on;
    } cases[] = {{CParametricEQ::kLowPass, 0.0f, 0.0f},  {CParametricEQ::kHighPass, 0.0f, 0.0f},
                 {CParametricEQ::kLowShelf, 6.0f, 0.0f}, {CParametricEQ::kLowShelf, 0.0f, 1.0f},
                 {CParametricEQ::kPeaking, 0.0f, 1.0f},  {CParametricEQ::kHighShelf, 9.0f, 0.0f}};
    for (const auto& c : cases) {
        CParametricEQ eq(44100);
        eq.setBand(c.type, c.gain, 500.0f, 1.0f, 2, c.on);
        for (float x : {0.25f, -0.8f, 1.0f}) {
            float out = 0;
            eq.process(1, x, &out);
            // At these levels 1e-18 is far below half a float step, so the sum rounds back to x
            // and the output must equal the input exactly. A running section would already alter
            // the first sample.
            EXPECT_EQ(out, x + 1e-18f) << c.type;
        }
    }
}

TEST(CParametricEQ, VintageFormRunsNoPeakingBands) {
    CParametricEQ vintage(44100, Form::KVintageCompressor), channel(44100, Form::KChannel);
    for (CParametricEQ* eq : {&vintage, &channel}) {
        eq->setBand(CParametricEQ::kPeaking, 12.0f, 1000.0f, 1.0f, 0, 1.0f);
        eq->setBand(CParametricEQ::kLowShelf, 6.0f, 100.0f, 0.0f, 0, 1.0f);
    }
    // Sections in series multiply, so their gains add in dB: the channel form must show the
    // shelf's own gain at 1000 Hz plus the 12 dB peak, the vintage form the shelf's alone.
    const double lowShelfAt1k = dbOf(Cookbook::lowShelf(100, 6, 44100).at(1000, 44100));
    EXPECT_NEAR(dbOf(responseOf(vintage, 1000, 44100)), lowShelfAt1k, 0.01);
    EXPECT_NEAR(dbOf(responseOf(channel, 1000, 44100)), lowShelfAt1k + 12.0, 0.02);

    // The stereo operation is the channel chain run on each side.
    CParametricEQ stereo(44100, Form::KVintageCompressor), mono(44100, Form::KVintageCompressor);
    for (CParametricEQ* eq : {&stereo, &mono}) {
        eq->setBand(CParametricEQ::kHighPass, 0.0f, 60.0f, 1.0f, 0, 1.0f);
        eq->setBand(CParametricEQ::kHighShelf, -4.0f, 8000.0f, 0.0f, 0, 1.0f);
    }
    for (int n = 0; n < 300; ++n) {
        // The sides differ in frequency and level, so swapped channels or shared history would
        // show up.
        const float l = std::sin(0.2f * n), r = 0.5f * std::sin(0.03f * n);
        float sl = 0, sr = 0, ml = 0, mr = 0;
        stereo.processStereo(l, r, &sl, &sr);
        mono.process(0, l, &ml);
        mono.process(1, r, &mr);
        ASSERT_EQ(sl, ml);
        ASSERT_EQ(sr, mr);
    }
}

TEST(CParametricEQ, RateChangeWaitsForTheBandsToBeSentAgain) {
    CParametricEQ eq(44100);
    eq.setBand(CParametricEQ::kPeaking, 10.0f, 1000.0f, 1.0f, 0, 1.0f);
    eq.setSampleRate(88200.0f);
    // Still the 44100 Hz design: at 88200 Hz its peak sits at 2000 Hz.
    EXPECT_NEAR(dbOf(responseOf(eq, 2000, 88200)), 10.0, 0.01);
    // The arguments are the same as before the rate change, so a setBand that skipped unchanged
    // settings without regard to the rate would fail here.
    eq.setBand(CParametricEQ::kPeaking, 10.0f, 1000.0f, 1.0f, 0, 1.0f);
    EXPECT_NEAR(dbOf(responseOf(eq, 1000, 88200)), 10.0, 0.01);
}

TEST(CParametricEQ, PeakIndexOutsideTheBandsIsIgnored) {
    CParametricEQ eq(44100);
    // Bands 0 to 2 are the usable ones, so -1 and 3 sit just outside either end.
    for (int band : {-1, 3, 1000}) eq.setBand(CParametricEQ::kPeaking, 12.0f, 1000.0f, 1.0f, band, 1.0f);
    // An unknown type must be ignored too, even with a valid band index; the exact pass-through
    // below covers both kinds of bad call.
    eq.setBand(42, 12.0f, 1000.0f, 1.0f, 0, 1.0f);
    float out = 0;
    eq.process(0, 0.5f, &out);
    EXPECT_EQ(out, 0.5f + 1e-18f);
}

// Sending identical settings again must not disturb the filter's history, since a cleared or
// altered state would be heard as a click at each block start.
TEST(CParametricEQ, ResentBandsLeaveTheOutputUnbroken) {
    for (Form form : {Form::KChannel, Form::KVintageCompressor}) {
        CParametricEQ whole(44100, form), split(44100, form);
        block_split::expectInvariant(
            whole, split,
            [](CParametricEQ& eq) {
                eq.setBand(CParametricEQ::kLowShelf, 5.0f, 200.0f, 0.0f, 0, 1.0f);
                eq.setBand(CParametricEQ::kPeaking, -4.0f, 2500.0f, 0.7f, 1, 1.0f);
                eq.setBand(CParametricEQ::kHighPass, 0.0f, 50.0f, 1.0f, 0, 1.0f);
                eq.setBand(CParametricEQ::kLowPass, 0.0f, 12000.0f, 1.0f, 0, 1.0f);
            },
            [](CParametricEQ& eq, int n) {
                float out = 0;
                // Samples alternate between the channels, so the history of both is exercised.
                eq.process(n & 1, block_split::signal(n), &out);
                return out;
            });
    }
}

// The stereo block form gives process's bits, both forms, with some bands
// out, across block splits and rates.
TEST(CParametricEQ, StereoBlockGivesThePerSampleBits) {
    std::vector<float> signal(1500);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(0.6 * std::sin(0.009 * i * (1.0 + i / 600.0))) + (i % 97 == 0 ? 0.9f : 0.0f);
    for (Form form : {Form::KChannel, Form::KVintageCompressor})
        for (int rate : {44100, 96000})
            for (int split : {1500, 256, 37}) {
                CParametricEQ ref(rate, form), run(rate, form);
                for (CParametricEQ* eq : {&ref, &run}) {
                    eq->setBand(CParametricEQ::kLowShelf, 5.0f, 120.0f, 0.7f, 0, 1.0f);
                    eq->setBand(CParametricEQ::kHighShelf, -3.0f, 7000.0f, 0.5f, 0, 1.0f);
                    eq->setBand(CParametricEQ::kPeaking, 4.0f, 900.0f, 1.2f, 0, 1.0f);
                    eq->setBand(CParametricEQ::kPeaking, 0.0f, 2000.0f, 1.0f, 1, 1.0f);  // flat: out
                    eq->setBand(CParametricEQ::kPeaking, -6.0f, 3500.0f, 0.8f, 2, 1.0f);
                    eq->setBand(CParametricEQ::kHighPass, 0.0f, 40.0f, 1.0f, 0, 1.0f);
                    // Runs split by 37 drop the low-pass, so the block form is also tried with a
                    // different set of active sections.
                    eq->setBand(CParametricEQ::kLowPass, 0.0f, 15000.0f, 1.0f, 0, split == 37 ? 0.0f : 1.0f);
                }
                std::vector<float> expectL(signal), expectR(signal.size());
                for (size_t i = 0; i < signal.size(); ++i) expectR[i] = -0.7f * signal[signal.size() - 1 - i];
                // These copies must be taken before the loop below, which overwrites expectL and
                // expectR in place with the reference output.
                std::vector<float> left(expectL), right(expectR);
                for (size_t i = 0; i < signal.size(); ++i) {
                    ref.process(0, expectL[i], &expectL[i]);
                    ref.process(1, expectR[i], &expectR[i]);
                }
                for (size_t at = 0; at < signal.size(); at += split) {
                    // The last block is short: 1500 samples leave 220 after five blocks of 256,
                    // and 20 after forty of 37.
                    const int n = static_cast<int>(std::min<size_t>(split, signal.size() - at));
                    run.processBlockStereo(left.data() + at, right.data() + at, n);
                }
                // Comparing bytes is stricter than comparing floats, as it also tells 0.0 from
                // -0.0.
                EXPECT_EQ(0, std::memcmp(left.data(), expectL.data(), left.size() * sizeof(float))) << rate << " " << split;
                EXPECT_EQ(0, std::memcmp(right.data(), expectR.data(), right.size() * sizeof(float))) << rate << " " << split;
            }
}

}  // namespace
