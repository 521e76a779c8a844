/*
 * Checks that CXOverFilters splits each channel into low, mid and high bands that add up to the
 * input, with low and high matching cookbook filters of Q = 1. The responses helper measures one
 * band at a time from its impulse response and resets the filters before each, so a call to it
 * wipes any signal state but keeps the frequencies. The remaining tests hold the stereo and block
 * forms to the per-channel split, which serves as the reference, and require exact equality there.
 */
#include "CXOverFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "BlockSplit.h"
#include "FilterResponse.h"

namespace {

using filter_response::Cookbook;

// Responses of the three bands of channel k.
struct Bands {
    std::complex<double> low, mid, high;
};

Bands responses(CXOverFilters& x, int k, double hz, double rate) {
    Bands b;
    // The measuring helper takes a step that returns one number, so each band needs its own pass.
    // The reset keeps the tail of one pass out of the next.
    for (int band = 0; band < 3; ++band) {
        x.reset();
        const auto h = filter_response::measured(
            [&](float v) {
                float lo = 0, mi = 0, hi = 0;
                x.split(k, v, &lo, &mi, &hi);
                return band == 0 ? lo : band == 1 ? mi : hi;
            },
            hz, rate);
        (band == 0 ? b.low : band == 1 ? b.mid : b.high) = h;
    }
    return b;
}

TEST(CXOverFilters, BandsSumBackToTheInput) {
    const struct {
        float lowHz, highHz;
        int rate;
    } cases[] = {{200, 3000, 44100}, {80, 12000, 96000}, {5000, 500, 44100}, {300, 22050, 44100}};
    for (const auto& c : cases) {
        CXOverFilters x(c.rate);
        x.setLowFreq(c.lowHz);
        x.setHighFreq(c.highHz);
        uint32_t seed = 7;
        for (int n = 0; n < 5000; ++n) {
            // The unsigned product wraps modulo 2^32 by definition, so the noise is the same on
            // each run. The top 24 bits fit a float exactly and scale to a range from -1 up to,
            // but not including, 1.
            seed = seed * 1664525u + 1013904223u;
            const float in = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
            float l = 0, m = 0, h = 0;
            x.split(n & 1, in, &l, &m, &h);
            // With the low corner above the high one, both outer bands can carry the full signal
            // while the mid band offsets them. Rounding grows with those sizes, and so does the
            // tolerance.
            ASSERT_NEAR(l + m + h, in, 4e-7f * (1.0f + std::fabs(l) + std::fabs(h))) << c.lowHz << " " << c.highHz;
        }
    }
}

TEST(CXOverFilters, LowAndHighAreCookbookFiltersWithQOne) {
    const struct {
        float lowHz, highHz;
        int rate;
    } cases[] = {{200, 3000, 44100}, {120, 8000, 48000}, {5000, 500, 44100}, {300, 22050, 44100}};
    for (const auto& c : cases) {
        CXOverFilters x(c.rate);
        x.setLowFreq(c.lowHz);
        x.setHighFreq(c.highHz);
        // Half the rate is designed as given: that high-pass passes nothing.
        const Cookbook lp = Cookbook::lowPass(c.lowHz, 1.0, c.rate), hp = Cookbook::highPass(c.highHz, 1.0, c.rate);
        // The cap keeps the probing tone at 20000 Hz when the high corner is 22050, which is half
        // the rate.
        for (double f : {50.0, double(c.lowHz), 1000.0, double(std::min<float>(c.highHz, 20000.0f)), 15000.0}) {
            const Bands b = responses(x, 1, f, c.rate);
            const auto l = lp.at(f, c.rate), h = hp.at(f, c.rate);
            EXPECT_NEAR(std::abs(b.low - l), 0.0, 2e-4) << c.lowHz << " at " << f;
            EXPECT_NEAR(std::abs(b.high - h), 0.0, 2e-4) << c.highHz << " at " << f;
            EXPECT_NEAR(std::abs(b.mid - (1.0 - l - h)), 0.0, 3e-4) << f;
        }
    }
    // Overlapping bands: between the two corners the mid band is inverted.
    CXOverFilters x(44100);
    x.setLowFreq(5000);
    x.setHighFreq(500);
    // At 1600 Hz both outer filters pass nearly everything, so the mid band is about 1 - 1 - 1 =
    // -1.
    EXPECT_LT(responses(x, 0, 1600, 44100).mid.real(), -0.5);
}

TEST(CXOverFilters, RateChangeRedesignsAtTheStoredFrequencies) {
    CXOverFilters x(44100);
    x.setLowFreq(250);
    x.setHighFreq(4000);
    // No frequency is sent again after this call, so the new rate alone has to redesign both
    // filters.
    x.setSampleRate(96000.0f);
    for (double f : {250.0, 4000.0}) {
        const Bands b = responses(x, 0, f, 96000);
        EXPECT_NEAR(std::abs(b.low - Cookbook::lowPass(250, 1, 96000).at(f, 96000)), 0.0, 2e-4);
        EXPECT_NEAR(std::abs(b.high - Cookbook::highPass(4000, 1, 96000).at(f, 96000)), 0.0, 2e-4);
    }
    // At its own corner a Q = 1 low-pass has unit gain.
    EXPECT_NEAR(std::abs(responses(x, 0, 250, 96000).low), 1.0, 1e-3);
}

TEST(CXOverFilters, StereoSplitIsTheChannelSplitOnEachSide) {
    CXOverFilters stereo(48000), mono(48000);
    for (CXOverFilters* x : {&stereo, &mono}) {
        x->setLowFreq(180);
        x->setHighFreq(5000);
    }
    for (int n = 0; n < 400; ++n) {
        const float l = std::sin(0.02f * n), r = std::sin(0.7f * n + 1.0f);
        float o[6], m[6];
        stereo.splitStereo(l, r, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
        // One object serves both sides, so this also needs the two channels to keep separate
        // states.
        mono.split(0, l, &m[0], &m[2], &m[4]);
        mono.split(1, r, &m[1], &m[3], &m[5]);
        for (int i = 0; i < 6; ++i) ASSERT_EQ(o[i], m[i]) << n << " " << i;
    }
}

TEST(CXOverFilters, ResentFrequenciesLeaveTheBandsUnbroken) {
    CXOverFilters whole(44100), split(44100);
    block_split::expectInvariant(
        whole, split,
        [](CXOverFilters& x) {
            x.setLowFreq(200.0f);
            x.setHighFreq(3500.0f);
        },
        [](CXOverFilters& x, int n) {
            float l = 0, m = 0, h = 0;
            x.split(n & 1, block_split::signal(n), &l, &m, &h);
            // The plain sum of the bands is the input by design and would hide an error moved from
            // one band to another. The unequal weights make such a shift show.
            return l + 2.0f * m + 4.0f * h;
        });
}

// The stretch form against split on each side, frame after frame, over
// uneven stretches at two rates; the state carries on alike afterwards.
TEST(CXOverFilters, StereoBlockSplitIsTheSampleSplitBitForBit) {
    for (int rate : {44100, 96000}) {
        CXOverFilters reference(rate), run(rate);
        for (CXOverFilters* x : {&reference, &run}) {
            x->setLowFreq(120);
            x->setHighFreq(7000);
        }
        const int total = 2000;
        std::vector<float> l(total), r(total);
        for (int n = 0; n < total; ++n) {
            l[n] = 2.0f * block_split::signal(n);
            // Three samples in each 64 are tiny but still normal floats, set between samples of
            // ordinary size.
            r[n] = n % 64 < 3 ? 1e-30f : std::sin(0.9f * n);
        }
        std::vector<float> want(6 * total), got(6 * total);
        for (int n = 0; n < total; ++n) {
            float* w = &want[6 * n];
            reference.split(0, l[n], &w[0], &w[2], &w[4]);
            reference.split(1, r[n], &w[1], &w[3], &w[5]);
        }
        int n = 0;
        for (int size : {1, 300, 13, 512, 2, 1024, 7, 141}) {
            float b[6][1024];
            std::memcpy(b[2], &l[n], size * sizeof(float));
            std::memcpy(b[3], &r[n], size * sizeof(float));
            // The input rows 2 and 3 are overwritten with the mid band. The sizes total 2000, and
            // the largest just fills a row.
            run.splitBlockStereo(b[2], b[3], b[0], b[1], b[4], b[5], size);
            for (int i = 0; i < size; ++i)
                for (int k = 0; k < 6; ++k) got[6 * (n + i) + k] = b[k][i];
            n += size;
        }
        ASSERT_EQ(n, total);
        EXPECT_EQ(0, std::memcmp(want.data(), got.data(), want.size() * sizeof(float))) << rate;
        float a[3], c[3];
        // A further sample on the right channel shows whether the block calls left the same state
        // behind.
        reference.split(1, 0.25f, &a[0], &a[1], &a[2]);
        run.split(1, 0.25f, &c[0], &c[1], &c[2]);
        EXPECT_EQ(0, std::memcmp(a, c, sizeof a));
    }
}

}  // namespace
