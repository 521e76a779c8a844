/*
 * Tests a three-band equalizer, two shelves around a peak, against cookbook designs and its stereo
 * block form against single-sample processing. gainDbAt is the common probe: it clears the state,
 * measures channel 0 at one frequency and returns decibels. Other tests cover centred controls,
 * the two ways of handling a rate change, and repeated settings. Bands 0, 1 and 2 are the low
 * shelf, the peak and the high shelf.
 */
#include "CVerbEqualizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BlockSplit.h"
#include "FilterResponse.h"

namespace {

using filter_response::Cookbook;
using RateChange = CVerbEqualizer::RateChange;

double gainDbAt(ThreeBandEqualizer& eq, double hz, double rate) {
    // Clears the tail of an earlier measurement, as callers probe one object at several
    // frequencies. The band gains have to survive this call.
    eq.reset();
    return filter_response::toDb(std::abs(filter_response::measured(
        [&](float x) {
            float out = 0;
            eq.process(0, x, &out);
            return out;
        },
        hz, rate)));
}

TEST(CVerbEqualizer, CentredControlsPassTheInputUnchanged) {
    CVerbEqualizer eq(44100);
    // 0.5 is the 0 dB position, where the output must equal the input exactly and not just
    // closely.
    for (int band = 0; band < 3; ++band) eq.setParam(band, 0.5f);
    for (float x : {-0.5f, 0.123f, 1e-6f, 2.0f}) {
        float out = 1;
        EXPECT_EQ(eq.process(1, x, &out), x);
        EXPECT_EQ(out, x);
    }
}

TEST(CVerbEqualizer, BandsAreTheCookbookShelvesAndPeak) {
    // The shelves map a setting to 36 * (x - 0.5) dB and the peak to 24 * (x - 0.5) dB: 0.25 gives
    // -9 on band 0, and 0.75 gives +6 on band 1.
    const struct {
        int band;
        float x;
        double gainDb;
    } cases[] = {{0, 1.0f, 18.0}, {0, 0.25f, -9.0}, {1, 0.0f, -12.0}, {1, 0.75f, 6.0}, {2, 1.0f, 18.0}, {2, 0.0f, -18.0}};
    for (const auto& c : cases) {
        CVerbEqualizer eq(48000);
        // The other two bands stay as constructed and must be flat, since the reference models a
        // single band.
        eq.setParam(c.band, c.x);
        const Cookbook ref = c.band == 0   ? Cookbook::lowShelf(160, c.gainDb, 48000)
                             : c.band == 1 ? Cookbook::peaking(1200, c.gainDb, 1.0, 48000)
                                           : Cookbook::highShelf(7200, c.gainDb, 48000);
        for (double f : {30.0, 160.0, 1200.0, 7200.0, 18000.0}) {
            const double tolerance = f < 100.0 ? 0.05 : 0.01;
            EXPECT_NEAR(gainDbAt(eq, f, 48000), filter_response::toDb(std::abs(ref.at(f, 48000))), tolerance)
                << c.band << " at " << f;
        }
    }
    // The extremes: +18 dB well below 160 Hz, -12 dB at 1200 Hz.
    CVerbEqualizer low(44100), mid(44100);
    low.setParam(0, 1.0f);
    mid.setParam(1, 0.0f);
    // 10 Hz lies far enough below the corner for the shelf to be within 0.1 dB of its full gain.
    EXPECT_NEAR(gainDbAt(low, 10, 44100), 18.0, 0.1);
    EXPECT_NEAR(gainDbAt(mid, 1200, 44100), -12.0, 0.01);
}

TEST(CVerbEqualizer, RateIsAtLeast44100AndRedesignIsAnOption) {
    CVerbEqualizer keep(44100, RateChange::KeepDesigns), follow(44100, RateChange::Redesign);
    keep.setSampleRate(22050);
    EXPECT_EQ(keep.rate(), 44100);
    // The gain is set before the rate changes, so the RateChange option alone decides whether the
    // band is designed anew.
    for (CVerbEqualizer* eq : {&keep, &follow}) {
        eq->setParam(1, 1.0f);  // +12 dB at 1200 Hz
        eq->setSampleRate(88200);
    }
    // Kept: the 44100 Hz coefficients, whose peak now sits at 2400 Hz.
    EXPECT_NEAR(gainDbAt(keep, 2400, 88200), 12.0, 0.01);
    EXPECT_NEAR(gainDbAt(follow, 1200, 88200), 12.0, 0.01);
}

TEST(CVerbEqualizer, ResentSettingsLeaveTheOutputUnbroken) {
    CVerbEqualizer whole(44100), split(44100);
    block_split::expectInvariant(
        whole, split,
        [](CVerbEqualizer& eq) {
            eq.setParam(0, 0.8f);
            eq.setParam(1, 0.3f);
            eq.setParam(2, 0.6f);
        },
        [](CVerbEqualizer& eq, int n) {
            float out = 0;
            // Even samples go to channel 0 and odd ones to channel 1, so the state of both has to
            // carry across the splits.
            eq.process(n & 1, block_split::signal(n), &out);
            return out;
        });
}

// processBlockStereo against process on channels 0 and 1 sample by sample,
// over uneven blocks at two rates, with gains moved (and centred, so bands
// drop out) between blocks and stretches of tiny values for the flush.
TEST(CVerbEqualizer, StereoBlockFormGivesThePerSampleBits) {
    for (int rate : {44100, 96000}) {
        CVerbEqualizer ref(rate), run(rate);
        const int n = 3000;
        std::vector<float> l(n), r(n), wantL(n), wantR(n);
        for (int i = 0; i < n; ++i) {
            // Samples 500 to 749, and the same stretch in each later group of 750, are scaled down
            // to 1e-30.
            const float quiet = (i / 250) % 3 == 2 ? 1e-30f : 1.0f;
            l[i] = quiet * (block_split::signal(i) + (i % 89 == 0 ? 0.7f : 0.0f));
            r[i] = quiet * block_split::signal(i + 300);
        }
        for (int at = 0, b = 0; at < n; ++b) {
            // Block sizes alternate between 23 and 400; the last one is cut to the 16 samples
            // left.
            const int take = std::min(b % 2 ? 400 : 23, n - at);
            for (int band = 0; band < 3; ++band) {
                // The settings change with the block and differ between bands: block 3 uses 0.7,
                // 0.5 and 0.1, which centres the middle band.
                const float x = (b + band) % 4 == 0 ? 0.5f : 0.1f + 0.2f * static_cast<float>((b + band) % 5);
                ref.setParam(band, x);
                run.setParam(band, x);
            }
            // The reference must read l and r before the block call below, which overwrites them
            // in place.
            for (int i = at; i < at + take; ++i) {
                ref.process(0, l[i], &wantL[i]);
                ref.process(1, r[i], &wantR[i]);
            }
            run.processBlockStereo(&l[at], &r[at], take);
            at += take;
        }
        EXPECT_EQ(0, std::memcmp(l.data(), wantL.data(), n * sizeof(float))) << rate;
        EXPECT_EQ(0, std::memcmp(r.data(), wantR.data(), n * sizeof(float))) << rate;
    }
}

}  // namespace
