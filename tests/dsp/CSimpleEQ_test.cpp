/*
 * Checks a three-band equaliser, a low shelf and two peaks, whose six parameters alternate between
 * a switch (even index) and a gain (odd index). The first tests measure its response in dB and
 * compare it with textbook filters or expected levels. The later ones run two instances, or two
 * left and right pairs, with equal settings and demand the same output from the block calls as
 * from single samples. Those block calls work in place, so the reference has to read its input
 * before the block call overwrites it.
 */
#include "CSimpleEQ.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BlockSplit.h"
#include "FilterResponse.h"

namespace {

using filter_response::Cookbook;

// Measures channel 1 after clearing the running state, so that successive frequencies don't affect
// one another. Switches and gains set beforehand must survive the reset.
double gainDbAt(CSimpleEQ& eq, double hz, double rate) {
    eq.reset();
    return filter_response::toDb(std::abs(filter_response::measured(
        [&](float x) {
            float out = 0;
            eq.process(1, x, &out);
            return out;
        },
        hz, rate)));
}

TEST(CSimpleEQ, BandsRunOnlyWhileSwitchedOn) {
    const struct {
        float sw;
        // The switch turns on strictly above one half: 0.5 still counts as off and 0.51 as on.
        bool runs;
    } cases[] = {{0.0f, false}, {0.5f, false}, {0.51f, true}, {1.0f, true}};
    for (const auto& c : cases) {
        for (int band = 0; band < 3; ++band) {
            CSimpleEQ eq(44100);
            eq.setParam(2 * band, c.sw);
            eq.setParam(2 * band + 1, 1.0f);  // +12 dB
            // The shelf is probed at 100 Hz, far enough below its 880 Hz corner to be near full
            // gain, and the peaks at their centres. The 0.2 dB tolerance covers what the shelf
            // still lacks there.
            const double centre = band == 0 ? 100.0 : band == 1 ? 1600.0 : 6200.0;
            EXPECT_NEAR(gainDbAt(eq, centre, 44100), c.runs ? 12.0 : 0.0, 0.2) << band << " switch " << c.sw;
        }
    }
}

TEST(CSimpleEQ, BandsAreTheCookbookShelfAndPeaks) {
    const int rate = 44100;
    const struct {
        int band;
        float x;
    } cases[] = {{0, 0.0f}, {0, 0.8f}, {1, 0.25f}, {1, 1.0f}, {2, 1.0f}, {2, 0.3f}};
    for (const auto& c : cases) {
        CSimpleEQ eq(rate);
        eq.setParam(2 * c.band, 1.0f);
        eq.setParam(2 * c.band + 1, c.x);
        // The gain parameter spans -12 to +12 dB linearly: 0 gives -12, 0.25 gives -6, 0.8 gives
        // 7.2 and 1 gives 12.
        const double g = 24.0 * c.x - 12.0;
        const Cookbook ref = c.band == 0   ? Cookbook::lowShelf(880, g, rate)
                             : c.band == 1 ? Cookbook::peaking(1600, g, 1.0, rate)
                                           : Cookbook::peaking(6200, g, 0.1, rate);
        for (double f : {100.0, 880.0, 1600.0, 6200.0, 16000.0})
            EXPECT_NEAR(gainDbAt(eq, f, rate), filter_response::toDb(std::abs(ref.at(f, rate))), 0.01)
                << c.band << " at " << f;
    }
    // The wide top band lifts most of the spectrum, not only around 6200 Hz.
    CSimpleEQ wide(rate);
    wide.setParam(4, 1.0f);
    wide.setParam(5, 1.0f);
    for (double f : {500.0, 1000.0, 3000.0, 6200.0, 12000.0, 20000.0}) EXPECT_GT(gainDbAt(wide, f, rate), 3.0) << f;
}

TEST(CSimpleEQ, CentredGainsPassTheInputWhateverTheSwitches) {
    // A rate of 0 falls back to 44100.
    CSimpleEQ eq(0);
    EXPECT_EQ(eq.rate(), 44100);
    // All three switches are on and the gains sit at 0.5, which is 24 * 0.5 - 12 = 0 dB. The
    // output must then equal the input exactly, with no offset added even at 1e-6.
    for (int type = 0; type < 6; ++type) eq.setParam(type, type % 2 ? 0.5f : 1.0f);
    for (float x : {-0.5f, 0.3f, 1e-6f, 4.0f}) {
        // Starting at 1, which is none of the inputs, makes a call that never writes its output
        // fail.
        float out = 1;
        eq.process(0, x, &out);
        EXPECT_EQ(out, x);
    }
}

TEST(CSimpleEQ, ResentSettingsLeaveTheOutputUnbroken) {
    CSimpleEQ whole(44100), split(44100);
    block_split::expectInvariant(
        whole, split,
        [](CSimpleEQ& eq) {
            // The gains become 0.3, 0.5 and 0.7, that is -4.8, 0 and +4.8 dB, so a centred band
            // sits between two active ones.
            for (int type = 0; type < 6; ++type) eq.setParam(type, type % 2 ? 0.2f + 0.1f * type : 1.0f);
        },
        [](CSimpleEQ& eq, int n) {
            float out = 0;
            eq.process(n & 1, block_split::signal(n), &out);
            return out;
        });
}

}  // namespace

// processBlock against process sample by sample on both channels, over
// uneven blocks at two rates, with bands switched and moved between blocks.
TEST(CSimpleEQ, BlockFormGivesThePerSampleBits) {
    for (int rate : {44100, 96000}) {
        // Both channels run through the same pair of objects, so channel 1 starts after channel 0
        // has used them, and its own history must still be untouched.
        CSimpleEQ ref(rate), run(rate);
        const int n = 1500;
        for (int channel : {0, 1}) {
            std::vector<float> v(n), want(n);
            for (int i = 0; i < n; ++i) v[i] = block_split::signal(i + 300 * channel) + (i % 89 == 0 ? 0.7f : 0.0f);
            for (int at = 0, b = 0; at < n; ++b) {
                // Blocks alternate between 23 and 400 samples until the remainder: seven blocks
                // reach 1292 and the eighth takes the last 208.
                const int take = std::min(b % 2 ? 400 : 23, n - at);
                for (CSimpleEQ* eq : {&ref, &run})
                    for (int band = 0; band < 3; ++band) {
                        // Exactly one band is off in each block, and it moves: band 0 in block 0,
                        // band 2 in block 1, band 1 in block 2. Bands thus drop out and return
                        // with old state, which both paths must treat alike.
                        eq->setParam(2 * band, (b + band) % 3 ? 1.0f : 0.0f);
                        eq->setParam(2 * band + 1, 0.1f + 0.2f * static_cast<float>((b + band) % 5));
                    }
                // The reference must go first, because processBlock replaces the samples in v that
                // it reads.
                for (int i = at; i < at + take; ++i) ref.process(channel, v[i], &want[i]);
                run.processBlock(channel, &v[at], take);
                at += take;
            }
            EXPECT_EQ(0, std::memcmp(v.data(), want.data(), n * sizeof(float))) << rate << " " << channel;
        }
    }
}

// processBlocks against process sample by sample on a left and a right
// equaliser, over uneven blocks at two rates, with the two switched alike,
// differently with as many bands, and with unequal counts; the signal dips
// to tiny values so the flush acts.
TEST(CSimpleEQ, PairedBlockFormGivesThePerSampleBits) {
    for (int rate : {44100, 96000}) {
        // The left pair and the right pair each share settings, so differences can come only from
        // the paired call.
        CSimpleEQ refL(rate), refR(rate), runL(rate), runR(rate);
        const int n = 3000;
        std::vector<float> l(n), r(n), wantL(n), wantR(n);
        for (int i = 0; i < n; ++i) {
            const float quiet = (i / 250) % 3 == 2 ? 1e-30f : 1.0f;
            l[i] = quiet * (block_split::signal(i) + (i % 89 == 0 ? 0.7f : 0.0f));
            r[i] = quiet * block_split::signal(i + 300);
        }
        for (int at = 0, b = 0; at < n; ++b) {
            const int take = std::min(b % 2 ? 400 : 23, n - at);
            for (int band = 0; band < 3; ++band) {
                // The parameter steps through 0.1, 0.3, 0.5, 0.7 and 0.9, or -9.6 to +9.6 dB, and
                // passes through 0 dB on the way.
                const float gain = 0.1f + 0.2f * static_cast<float>((b + band) % 5);
                // In block 1 the left has band 2 off while the right has band 1 off: two bands
                // each, but not the same two.
                const bool leftOn = (b + band) % 3 != 0;
                // b % 4: 0 alike, 1 the right's switches rotated (same count), 2 and 3 the right all on.
                const bool rightOn = b % 4 == 0 ? leftOn : b % 4 == 1 ? (b + band + 1) % 3 != 0 : true;
                for (CSimpleEQ* eq : {&refL, &runL}) {
                    eq->setParam(2 * band, leftOn ? 1.0f : 0.0f);
                    eq->setParam(2 * band + 1, gain);
                }
                for (CSimpleEQ* eq : {&refR, &runR}) {
                    eq->setParam(2 * band, rightOn ? 1.0f : 0.0f);
                    // In blocks 3 and 10 the right's gains are all centred while its three
                    // switches are on, so switched-on bands with nothing to do are paired with a
                    // left that has two bands on.
                    eq->setParam(2 * band + 1, b % 7 == 3 ? 0.5f : gain);
                }
            }
            for (int i = at; i < at + take; ++i) {
                // Both references use channel 0 of their own equaliser, so left and right are two
                // objects here, not two channels of one.
                refL.process(0, l[i], &wantL[i]);
                refR.process(0, r[i], &wantR[i]);
            }
            CSimpleEQ::processBlocks(runL, &l[at], runR, &r[at], take);
            at += take;
        }
        // Checked once after all the blocks, so an error in filter memory carried from one block
        // to the next shows as well.
        EXPECT_EQ(0, std::memcmp(l.data(), wantL.data(), n * sizeof(float))) << rate;
        EXPECT_EQ(0, std::memcmp(r.data(), wantR.data(), n * sizeof(float))) << rate;
    }
}
