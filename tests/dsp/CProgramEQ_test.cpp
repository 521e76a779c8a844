/*
 * Checks a two-band shelving equaliser in two ways: its measured gain in dB is held against
 * textbook shelf formulas, and its output samples are compared between two instances driven along
 * different paths. The helper gainDbAt joins the first kind of test together, since it clears the
 * running state, feeds the equaliser through a callback and turns the response into dB. The second
 * kind relies on exact equality, so both instances must receive the same settings and the same
 * samples in the same order. Band 0 is the low shelf and band 1 the high shelf throughout.
 */
#include "CProgramEQ.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BlockSplit.h"
#include "FilterResponse.h"

namespace {

using filter_response::Cookbook;
using Form = CProgramEQ::Form;

// The reset comes first because callers measure one equaliser at several frequencies in a row, and
// the tail of one run must not colour the next. It has to leave the bands alone, as callers set
// them before calling here.
double gainDbAt(CProgramEQ& eq, int channel, double hz, double rate) {
    eq.reset();
    const auto h = filter_response::measured(
        [&](float x) {
            float out = 0;
            eq.process(channel, x, &out);
            return out;
        },
        hz, rate);
    return filter_response::toDb(std::abs(h));
}

TEST(CProgramEQ, ShelvesAreTheCookbookShelves) {
    const struct {
        int band;
        float gainDb, hz;
        int rate;
    } cases[] = {{0, 6.0f, 100.0f, 44100}, {0, -18.0f, 100.0f, 48000}, {0, 0.1f, 250.0f, 44100},
                 {1, 12.0f, 5000.0f, 44100}, {1, -9.0f, 5000.0f, 96000}, {1, 18.0f, 2000.0f, 44100}};
    for (Form form : {Form::KSepia, Form::KTapeWarmer}) {
        for (const auto& c : cases) {
            CProgramEQ eq(c.rate, form);
            // The same index picks the band and, further down, the channel, so low shelves are
            // measured on channel 0 and high shelves on channel 1.
            eq.setBand(c.band, c.gainDb, c.hz);
            const Cookbook ref = c.band == 0 ? Cookbook::lowShelf(c.hz, c.gainDb, c.rate)
                                             : Cookbook::highShelf(c.hz, c.gainDb, c.rate);
            // The probes follow the corner: for 100 Hz they are 20, 50, 100, 200 and 15000 Hz. The
            // highest, 15000 Hz, stays below half of the lowest rate, 22050 Hz.
            for (double f : {20.0, c.hz * 0.5, double(c.hz), c.hz * 2.0, 15000.0}) {
                const double expected = filter_response::toDb(std::abs(ref.at(f, c.rate)));
                EXPECT_NEAR(gainDbAt(eq, c.band, f, c.rate), expected, 0.01) << c.band << " " << c.gainDb << " at " << f;
            }
            // The shelf reaches its gain at its flat end.
            const double flat = c.band == 0 ? 0.0 : c.rate / 2.0;
            // This tests the reference, not the equaliser: a low shelf is flat at 0 Hz and a high
            // shelf at half the rate, so a wrong reference can't pass unnoticed.
            EXPECT_NEAR(filter_response::toDb(std::abs(ref.at(flat, c.rate))), c.gainDb, 1e-9);
        }
    }
}

TEST(CProgramEQ, OppositeShelvesCancel) {
    for (int band : {0, 1}) {
        // Shelves of +6 and -6 dB at one corner are reciprocal filters, so in series they return
        // the input from the first sample on, not just once settled. The tolerance leaves room for
        // float rounding.
        CProgramEQ boost(44100), cut(44100);
        boost.setBand(band, 6.0f, 700.0f);
        cut.setBand(band, -6.0f, 700.0f);
        uint32_t seed = 1;
        for (int n = 0; n < 20000; ++n) {
            // A repeatable noise source that relies on unsigned wraparound. Dropping the low 8
            // bits leaves 24, which a float holds exactly, so x lies in [-0.5, 0.5). The first
            // step gives 1015568748, then 3967065 after the shift, and x is about -0.2635.
            seed = seed * 1664525u + 1013904223u;
            const float x = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            float y = 0;
            boost.process(0, x, &y);
            cut.process(0, y, &y);
            ASSERT_NEAR(y, x, 2e-6) << band << " " << n;
        }
    }
}

TEST(CProgramEQ, ZeroGainBandIsSkippedAndKeepsItsState) {
    // A run interrupted by a 0 dB stretch continues exactly as a run without it.
    std::vector<float> signal;
    for (int n = 0; n < 400; ++n) signal.push_back(std::sin(0.05f * n));
    CProgramEQ gapped(44100), plain(44100);
    gapped.setBand(0, 3.0f, 300.0f);
    plain.setBand(0, 3.0f, 300.0f);
    float a = 0, b = 0;
    for (int n = 0; n < 200; ++n) {
        gapped.process(0, signal[n], &a);
        plain.process(0, signal[n], &b);
    }
    // Only the gain goes to 0 dB here. The filter memory from the first 200 samples has to survive
    // the 150 unrelated samples that follow.
    gapped.setBand(0, 0.0f, 300.0f);
    for (int n = 0; n < 150; ++n) {
        const float x = 0.3f * std::cos(0.9f * n);
        gapped.process(0, x, &a);
        // The skipped band still leaves the tiny offset in the output. At these levels it rounds
        // away, so a equals x.
        EXPECT_EQ(a, x + 1e-18f);
    }
    gapped.setBand(0, 3.0f, 300.0f);
    // The signal resumes at index 200, as if the gap had never been. Exact equality fails if the
    // gap samples entered the filter memory or if setting the band again cleared it.
    for (int n = 200; n < 400; ++n) {
        gapped.process(0, signal[n], &a);
        plain.process(0, signal[n], &b);
        ASSERT_EQ(a, b) << n;
    }
}

TEST(CProgramEQ, SampleRateChangeRedesignsBothShelves) {
    CProgramEQ eq(44100);
    eq.setBand(0, 9.0f, 200.0f);
    eq.setBand(1, -6.0f, 4000.0f);
    // The rate changes after the bands are set, so the stored gains and corners must be turned
    // into new coefficients. With the 44100 Hz ones kept, the 200 Hz corner would land near 435
    // Hz.
    eq.setSampleRate(96000.0f);
    for (double f : {50.0, 200.0, 1000.0, 4000.0, 20000.0}) {
        // The shelves run in series, so their magnitudes multiply.
        const double expected = std::abs(Cookbook::lowShelf(200, 9, 96000).at(f, 96000) *
                                         Cookbook::highShelf(4000, -6, 96000).at(f, 96000));
        EXPECT_NEAR(gainDbAt(eq, 1, f, 96000), filter_response::toDb(expected), 0.01) << f;
    }
}

TEST(CProgramEQ, TapeWarmerFormFlushesAndRunsBothChannelsInOneCall) {
    CProgramEQ sepia(44100, Form::KSepia), tape(44100, Form::KTapeWarmer);
    float out = 0;
    // No band is set yet, so only the treatment of tiny values shows. In float, 1e-30 + 1e-18 is
    // just 1e-18, while the other form gives exact zero.
    sepia.process(0, 1e-30f, &out);
    EXPECT_EQ(out, 1e-30f + 1e-18f);
    tape.process(0, 1e-30f, &out);
    EXPECT_EQ(out, 0.0f);

    CProgramEQ stereo(48000, Form::KTapeWarmer), mono(48000, Form::KTapeWarmer);
    for (CProgramEQ* eq : {&stereo, &mono}) {
        eq->setBand(0, 4.0f, 120.0f);
        eq->setBand(1, -3.0f, 6000.0f);
    }
    for (int n = 0; n < 500; ++n) {
        // Left and right carry different signals, so any memory shared between the channels would
        // break the equality with the separate calls.
        const float l = std::sin(0.01f * n), r = std::cos(0.37f * n);
        float sl = 0, sr = 0, ml = 0, mr = 0;
        const float returned = stereo.processStereo(l, r, &sl, &sr);
        mono.process(0, l, &ml);
        mono.process(1, r, &mr);
        ASSERT_EQ(sl, ml);
        ASSERT_EQ(sr, mr);
        ASSERT_EQ(returned, sl);
    }
}

TEST(CProgramEQ, ResentBandsLeaveTheOutputUnbroken) {
    for (Form form : {Form::KSepia, Form::KTapeWarmer}) {
        CProgramEQ whole(44100, form), split(44100, form);
        block_split::expectInvariant(
            whole, split,
            [](CProgramEQ& eq) {
                eq.setBand(0, 7.0f, 100.0f);
                eq.setBand(1, -5.0f, 5000.0f);
            },
            [](CProgramEQ& eq, int n) {
                float out = 0;
                // Even samples go to channel 0 and odd ones to channel 1, so the histories of both
                // channels have to come through the repeated settings.
                eq.process(n & 1, block_split::signal(n), &out);
                return out;
            });
    }
}

// The block form gives process's bits for both forms, both channels or the
// left alone, one shelf out or both in, across block splits and rates.
TEST(CProgramEQ, BlockFormGivesThePerSampleBits) {
    std::vector<float> signal(1500);
    // A sine whose step grows from 0.012 to about 0.084 radians a sample, with a 0.9 spike every
    // 89 samples, starting at index 0.
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(0.6 * std::sin(0.012 * i * (1.0 + i / 500.0))) + (i % 89 == 0 ? 0.9f : 0.0f);
    for (Form form : {Form::KSepia, Form::KTapeWarmer})
        for (int rate : {44100, 96000})
            for (int split : {1500, 37})
                for (float low : {0.0f, 6.0f})
                    for (bool stereo : {true, false}) {
                        CProgramEQ ref(rate, form), run(rate, form);
                        for (CProgramEQ* eq : {&ref, &run}) {
                            // At 0 dB the low shelf drops out and the high one runs alone; at 6 dB
                            // both run.
                            eq->setBand(0, low, 150.0f);
                            eq->setBand(1, -4.0f, 6000.0f);
                        }
                        std::vector<float> expectL(signal), expectR(signal.size());
                        for (size_t i = 0; i < signal.size(); ++i) expectR[i] = -0.6f * signal[signal.size() - 1 - i];
                        // These copies must be taken before the reference loop, which overwrites
                        // expectL and expectR in place.
                        std::vector<float> left(expectL), right(expectR);
                        for (size_t i = 0; i < signal.size(); ++i) {
                            ref.process(0, expectL[i], &expectL[i]);
                            if (stereo) ref.process(1, expectR[i], &expectR[i]);
                        }
                        for (size_t at = 0; at < signal.size(); at += split) {
                            // The last block takes what is left: with a split of 37, forty full
                            // blocks cover 1480 samples and the final one has 20.
                            const int n = static_cast<int>(std::min<size_t>(split, signal.size() - at));
                            run.processBlock(left.data() + at, stereo ? right.data() + at : nullptr, n);
                        }
                        const auto where = ::testing::Message() << rate << " " << split << " " << low << " " << stereo;
                        // Comparing bytes is stricter than comparing floats, since 0.0 and -0.0
                        // count as different.
                        EXPECT_EQ(0, std::memcmp(left.data(), expectL.data(), left.size() * sizeof(float))) << where;
                        if (stereo) {
                            EXPECT_EQ(0, std::memcmp(right.data(), expectR.data(), right.size() * sizeof(float))) << where;
                        }
                    }
}

}  // namespace
