/*
 * Pins a compressor to its own laws, recomputed here in double precision. The tables and the
 * interpolating lookups are checked first; the static curve is then compared with tableDb and
 * kneeGainDb, which model those lookups and the soft knee. makeCompressor takes away the
 * envelope's lag, so a steady input settles as soon as the detector ring is full. Ring, envelope
 * and three-sample cycle live on between calls, so several tests feed twin objects the same
 * sequence and compare them. In the last test process is the reference for processStereoBlocks.
 */
#include "CCompressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "BlockSplit.h"

namespace {

using Form = CCompressor::Form;

double toDb(double v) { return 20.0 * std::log10(v); }

TEST(CCompressor, TablesHoldTheDecibelLaws) {
    const float* T = CCompressor::linTable();
    const float* D = CCompressor::dbTable();
    for (int i = 0; i < CCompressor::kTableSize; i += 31) {
        // Entry 0 stands at -73 dB and each entry adds 97/1024 dB, about 0.095, so entry 1022 is
        // about 23.8 dB.
        EXPECT_NEAR(T[i], std::pow(10.0, (i * 97.0 / 1024.0 - 73.0) / 20.0), 2e-6 * T[i]) << i;
        // The 2e-10 keeps the logarithm finite at entry 0, which comes out near -194 dB.
        EXPECT_NEAR(D[i], toDb(i * 9.0 / 1024.0 + 2e-10), 1e-4) << i;
    }
}

TEST(CCompressor, LookupsInterpolateTheDecibelLaws) {
    // Linear interpolation between entries 97/1024 dB apart is good to a few
    // millionths; the decibel table steps 9/1024 in level, coarse at low levels.
    for (float db = -70.0f; db <= 23.0f; db += 0.37f)
        EXPECT_NEAR(CCompressor::lin(db), std::pow(10.0, db / 20.0), 3e-5 * std::pow(10.0, db / 20.0)) << db;
    for (float y = 0.1f; y < 8.9f; y += 0.013f) {
        // The error of a straight line across one step grows as 1/y^2: about 0.0084 dB at 0.1 but
        // 0.00034 dB at 0.5, hence the two tolerances.
        const double tolerance = y < 0.5f ? 0.01 : 5e-4;
        EXPECT_NEAR(CCompressor::dB(y), toDb(y), tolerance) << y;
    }
}

TEST(CCompressor, LookupsNeverLeaveTheirTables) {
    const float* T = CCompressor::linTable();
    const float* D = CCompressor::dbTable();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Below -73 dB the gain is 0; above the table its last used entry.
    const struct {
        // The sign bit of a NaN picks its side: -nan counts as far below the table and gives 0,
        // nan as far above it and gives the same entry as 30 dB.
        float in, out;
    } linCases[] = {{-80.0f, 0.0f}, {-1e30f, 0.0f}, {-inf, 0.0f}, {-nan, 0.0f},
                    {30.0f, T[1022]}, {1e30f, T[1022]}, {inf, T[1022]}, {nan, T[1022]}};
    for (const auto& c : linCases) EXPECT_EQ(CCompressor::lin(c.in), c.out) << c.in;
    // D[1023] belongs to level 8.99, about 19.1 dB; larger levels, infinity and NaN all stop
    // there.
    for (float y : {9.5f, 1e30f, inf, nan}) EXPECT_EQ(CCompressor::dB(y), D[1023]) << y;
    // Below entry 2 the law is the straight line through D[2].
    EXPECT_NEAR(CCompressor::dB(2.0f / 113.77778f + 2e-10f), D[2], 1e-3);
    // This level is index 0 of the straight line, which gives -46 dB and not the -194 dB held in
    // D[0].
    EXPECT_NEAR(CCompressor::dB(2e-10f), -46.0f, 1e-3);
    // A negative level runs down the same line: the index is about -1.138 and the result about
    // -52.2 dB, still finite.
    const double idx = (-0.01 - 2e-10) * 1024.0 / 9.0;
    EXPECT_NEAR(CCompressor::dB(-0.01f), D[2] * idx * 0.5 - (2.0 - idx) * 23.0, 1e-3);
}

// A compressor whose envelope follows its level at once (empty time ranges).
std::unique_ptr<CCompressor> makeCompressor(Form form, float thresholdX, float ratio) {
    // The setParam arguments are index, minimum, maximum, position and curve. The ratio passes as
    // both ends of its range, so it arrives unchanged whatever the position.
    auto c = std::make_unique<CCompressor>(44100, form);
    c->setParam(1, 0, 0, thresholdX, 1);
    c->setParam(2, ratio, ratio, 0, 1);
    c->setParam(3, 0, 0, 0, 1);
    c->setParam(4, 0, 0, 0, 1);
    // Make-up must be neutral for the gain checks: position 0.5 means 0 dB in the vintage form,
    // position 0 a factor of 1 in the other two.
    c->setParam(5, 0, 0, form == Form::KVintageCompressor ? 0.5f : 0.0f, 1);
    return c;
}

// The decibel table's law: 20 log10 at steps of 9/1024, interpolated
// linearly, which is coarse at low levels; below entry 2 a straight line
// through entry 2 falling 23 dB per entry.
double tableDb(double y) {
    // Level 0.1 has index 11.38, between entries of -20.293 and -19.538 dB, and so reads -20.008
    // dB where the exact value is -20.
    const double idx = y * 1024.0 / 9.0;
    if (idx < 2.0) return toDb(2 * 9.0 / 1024.0) * idx * 0.5 - (2.0 - idx) * 23.0;
    const int i = static_cast<int>(std::floor(idx));
    const double f = idx - i;
    return (1.0 - f) * toDb(i * 9.0 / 1024.0) + f * toDb((i + 1) * 9.0 / 1024.0);
}

// Expected gain in dB of the soft knee for a level L against threshold T.
double kneeGainDb(double L, double T, double ratio) {
    // A ratio of 4 gives a slope of 0.75: each dB above the knee is cut by 0.75 dB.
    const double slope = (ratio - 1.0) / ratio;
    if (L <= T - 10.0) return 0.0;
    if (L >= T + 10.0) return (T - L) * slope;
    const double t = (L - T + 10.0) / 10.0;
    // t runs from 0 at T - 10 to 2 at T + 10, where the result is -10 * slope, the same as the
    // straight part, so the pieces join without a step. At the threshold itself t is 1, which for
    // ratio 4 gives -1.875 dB.
    return -2.5 * slope * t * t;
}

TEST(CCompressor, StaticCurveHasATwentyDecibelSoftKnee) {
    // A steady tone of amplitude a with squares detection fills the ring with
    // a^2/4, so the detector level is a/2.
    struct Case {
        float thresholdX, ratio, levelDb;
    };
    const Case cases[] = {
        {0.5f, 4.0f, -45.0f},  // below the knee: exactly 1
        {0.5f, 4.0f, -40.5f},  // just below the knee
        {0.5f, 4.0f, -36.0f},  // in the knee
        {0.5f, 4.0f, -30.0f},  // knee centre: -2.5 * slope
        {0.5f, 4.0f, -20.5f},  // the top end of the knee
        {0.5f, 4.0f, -19.5f},  // just above the knee
        {0.5f, 4.0f, -6.0f},
        {0.2f, 10.0f, 0.0f},
        {1.0f, 2.0f, -20.0f},
    };
    for (Form form : {Form::KChannel, Form::KCompressor, Form::KVintageCompressor}) {
        for (const Case& c : cases) {
            auto comp = makeCompressor(form, c.thresholdX, c.ratio);
            const double detectorDb = c.levelDb;
            // The cases name the detector level, which is half the amplitude, so -20 dB needs an
            // input of 0.2.
            const float amplitude = static_cast<float>(2.0 * std::pow(10.0, detectorDb / 20.0));
            float out = 0, gain = 0;
            // 210 samples make 70 detector runs, enough to replace the whole ring, so the last
            // gain and output are the settled ones.
            for (int n = 0; n < 3 * 70; ++n) gain = comp->process(0, 0.0f, amplitude, &out);
            const double T = (form == Form::KCompressor ? -59.0 : -60.0) * c.thresholdX;
            // The knee tests the level itself, the gain law reads it from the table.
            double expectedDb = detectorDb <= T - 10.0 ? 0.0 : kneeGainDb(tableDb(amplitude / 2.0), T, c.ratio);
            // Interpolation reads a little below the true logarithm. In the compressor form T is
            // -29.5 dB for position 0.5, so the level -19.5 sits right on the upper knee edge and
            // its table value could slip back under it; the maximum keeps such a case on the
            // straight part.
            if (detectorDb >= T + 10.0) expectedDb = kneeGainDb(std::max(tableDb(amplitude / 2.0), T + 10.0), T, c.ratio);
            EXPECT_NEAR(toDb(gain), expectedDb, 0.01) << int(form) << " level " << c.levelDb;
            EXPECT_NEAR(toDb(out / amplitude), expectedDb, 0.01) << int(form) << " level " << c.levelDb;
            // Below the knee the gain must be exactly 1, not just within 0.01 dB of it.
            if (expectedDb == 0.0) {
                EXPECT_EQ(gain, 1.0f);
            }
        }
    }
}

TEST(CCompressor, DetectorAndGainRunOnEveryThirdSample) {
    auto comp = makeCompressor(Form::KChannel, 1.0f, 10.0f);
    float out = 0;
    std::vector<float> gains;
    for (int n = 0; n < 30; ++n) gains.push_back(comp->process(1, 0.0f, 0.5f, &out));
    for (int n = 1; n < 30; ++n) {
        // Only samples 0, 3, 6 and so on may bring a new gain; the two after each must repeat it.
        if (n % 3 != 0) {
            EXPECT_EQ(gains[n], gains[n - 1]) << n;
        }
    }
    // The ring takes in the steady 0.5 one entry per detector run, so the measured level is still
    // climbing and the gain still falling between these samples.
    EXPECT_LT(gains[27], gains[3]);
}

TEST(CCompressor, AttackCoefficientLimitsTheScaledGain) {
    // An attack coefficient of 0.9 gives q = 0.225: the scaled forms apply
    // gain * 0.775 + 0.225; the compressor form applies the gain itself but
    // reports the scaled one.
    const double attackMs = std::log(0.01) / std::log(0.9) / 44.1;
    for (Form form : {Form::KChannel, Form::KCompressor, Form::KVintageCompressor}) {
        auto comp = makeCompressor(form, 1.0f, 20.0f);
        // The coefficient is 0.01^(1/N) for a time of N samples; 0.9 needs N = 43.7, which at 44.1
        // samples per millisecond is about 0.991 ms.
        comp->setParam(3, static_cast<float>(attackMs), static_cast<float>(attackMs), 0, 1);
        float out = 0, reported = 0;
        for (int n = 0; n < 3000; ++n) reported = comp->process(0, 0.0f, 1.0f, &out);
        const float q = 0.225f;
        EXPECT_GE(reported, q);
        // Undoes the scaling to recover the gain itself. The level is 0.5, about -6 dB, against a
        // threshold of -60 dB and ratio 20, so the gain is about -51.3 dB or 0.0027, and the
        // reported value about 0.227.
        const double raw = (reported - q) / (1.0 - q);
        EXPECT_LT(raw, 0.01);
        const double applied = form == Form::KCompressor ? raw : reported;
        EXPECT_NEAR(out, applied * (1.0 + 1e-18), 1e-5) << int(form);
    }
}

TEST(CCompressor, MakeUpLawsOfTheForms) {
    // The compressor form's case follows 1 + 24 x^1.5, and 0.25^1.5 is 0.125, so the factor is 4.
    // The vintage form works in whole decibels, trunc(36.99 x) - 18: x = 1 gives 36 - 18 = 18 dB.
    const struct {
        Form form;
        float x;
        double factor;
    } cases[] = {
        {Form::KChannel, 0.0f, 1.0},
        {Form::KChannel, 1.0f, 25.0},
        {Form::KCompressor, 0.25f, 1.0 + 24.0 * 0.125},
        {Form::KVintageCompressor, 0.5f, 1.0},  // trunc(18.495) - 18 = 0 dB
        {Form::KVintageCompressor, 0.0f, std::pow(10.0, -18.0 / 20.0)},
        {Form::KVintageCompressor, 1.0f, std::pow(10.0, 18.0 / 20.0)},
        {Form::KVintageCompressor, 0.6f, std::pow(10.0, 4.0 / 20.0)},  // trunc(22.19) - 18
    };
    for (const auto& c : cases) {
        auto comp = makeCompressor(c.form, 0.0f, 4.0f);
        comp->setParam(5, 0, 0, c.x, 1);
        float out = 0;
        // With T at 0 dB the knee begins at -10 dB, while 0.01 is detected near -46 dB. The gain
        // is therefore 1 and a single call shows the make-up factor alone.
        comp->process(0, 0.0f, 0.01f, &out);  // far below the knee at 0 dB
        EXPECT_NEAR(out, 0.01 * c.factor, 1e-6 * c.factor) << int(c.form) << " x " << c.x;
    }
}

TEST(CCompressor, StereoLinkTakesTheSignedLargerSampleForBothSides) {
    auto linked = makeCompressor(Form::KVintageCompressor, 0.5f, 4.0f);
    auto single = makeCompressor(Form::KVintageCompressor, 0.5f, 4.0f);
    float l = 0, r = 0, out = 0, gLinked = 0, gSingle = 0;
    for (int n = 0; n < 300; ++n) {
        // The larger of -0.9 and 0.2 by sign is 0.2, so the linked gain must equal that of a lone
        // 0.2, about 0.42. Choosing by magnitude would take 0.9 and give about 0.14.
        gLinked = linked->processStereo(0.0f, -0.9f, 0.2f, &l, &r);
        gSingle = single->process(0, 0.0f, 0.2f, &out);
    }
    EXPECT_LT(gLinked, 0.9f);
    EXPECT_FLOAT_EQ(gLinked, gSingle);
    EXPECT_NEAR(l, -0.9f * gLinked, 1e-6);
    EXPECT_NEAR(r, 0.2f * gLinked, 1e-6);
}

TEST(CCompressor, ResetKeepsTheRmsRing) {
    // After reset the envelope restarts from 0 but the ring still holds the
    // loud history, so silence keeps being compressed until it is replaced.
    auto comp = makeCompressor(Form::KChannel, 0.5f, 4.0f);
    float out = 0;
    for (int n = 0; n < 300; ++n) comp->process(0, 0.0f, 1.0f, &out);
    comp->reset();
    float gain = 0;
    // Seven silent samples hold at most three detector runs, so nearly all of the ring is still
    // loud.
    for (int n = 0; n < 7; ++n) gain = comp->process(0, 0.0f, 0.0f, &out);
    EXPECT_LT(toDb(gain), -5.0);
    // Another 198 samples are 66 detector runs, which push out the remaining loud entries; the
    // gain must then be exactly 1 again.
    for (int n = 0; n < 3 * 64 + 6; ++n) gain = comp->process(0, 0.0f, 0.0f, &out);
    EXPECT_EQ(gain, 1.0f);
}

TEST(CCompressor, EmptyRangesAndZeroRateStayFinite) {
    CCompressor comp(0);
    // Taken literally, the slope (ratio - 1) / ratio would divide by zero here.
    comp.setParam(2, 0, 0, 0.5f, 1);  // ratio 0
    comp.setParam(3, 0, 0, 0.5f, 1);
    // The rate is zeroed after the times are set, so their coefficients have to stay finite with a
    // time of no samples at all.
    comp.setSampleRate(0.0f);
    float out = 0;
    for (int n = 0; n < 100; ++n) {
        const float g = comp.process(0, 1.0f, 0.7f, &out);
        ASSERT_TRUE(std::isfinite(g));
        ASSERT_TRUE(std::isfinite(out));
    }
    EXPECT_FLOAT_EQ(comp.getParam(2), 0.0f);
}

TEST(CCompressor, ParametersMapTheirRanges) {
    CCompressor comp(48000, Form::KCompressor);
    comp.setParam(1, 0, 0, 0.5f, 1);
    // A position maps to minimum + (maximum - minimum) * position^curve: 0.5 squared is 0.25, and
    // 1 + 9 * 0.25 is 3.25.
    comp.setParam(2, 1, 10, 0.5f, 2);
    comp.setParam(3, 1, 500, 0.5f, 2);
    comp.setParam(4, 50, 5000, 1.5f, 2);
    EXPECT_FLOAT_EQ(comp.getParam(1), -29.5f);
    EXPECT_FLOAT_EQ(comp.getParam(2), 3.25f);
    // Times are reported as hundredths of the millisecond value.
    EXPECT_NEAR(comp.getParam(3), (0.25 * 499 + 1) * 0.01, 1e-6);
    // The position 1.5 counts as 1, so the time is the full 5000 and the report 50.
    EXPECT_NEAR(comp.getParam(4), 50.0, 1e-5);
}

TEST(CCompressor, ResentSettingsLeaveTheOutputUnbroken) {
    for (Form form : {Form::KChannel, Form::KCompressor, Form::KVintageCompressor}) {
        CCompressor whole(48000, form), split(48000, form);
        // The settings arrive again at samples 1, 65, 78, 590 and so on. Several of these fall
        // inside a three-sample cycle, so a setter that restarted the cycle or cleared the
        // envelope would change the output.
        block_split::expectInvariant(
            whole, split,
            [](CCompressor& c) {
                c.setParam(1, 0, 0, 0.5f, 1);
                c.setParam(2, 1, 10, 0.6f, 2);
                c.setParam(3, 1, 500, 0.2f, 2);
                c.setParam(4, 50, 5000, 0.3f, 2);
                c.setParam(5, 0, 0, 0.6f, 1.5f);
            },
            [](CCompressor& c, int n) {
                float l = 0, r = 0;
                c.processStereo(0.0f, block_split::signal(n), -0.5f * block_split::signal(n), &l, &r);
                // The unequal weights let one returned value cover both sides, with little chance
                // that an error on one cancels an error on the other.
                return l + 3.0f * r;
            });
    }
}

TEST(CCompressor, NonFiniteSamplesCountAsSilence) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (Form form : {Form::KChannel, Form::KCompressor, Form::KVintageCompressor}) {
        for (float b : bad) {
            auto hit = makeCompressor(form, 0.5f, 4.0f), clean = makeCompressor(form, 0.5f, 4.0f);
            for (int n = 0; n < 400; ++n) {
                const float x = block_split::signal(n);
                float a = 0, c = 0, al = 0, ar = 0, cl = 0, cr = 0;
                // Samples 7, 57, 107 and so on are bad. They are odd, so process meets them on
                // channel 1 and processStereo on the right. The twin gets 0 in their place, and as
                // the states carry on, a trace left in ring or envelope would show later; a NaN
                // output fails at once, being unequal to itself.
                const bool isBad = n % 50 == 7;
                ASSERT_EQ(hit->process(n & 1, 0.0f, isBad ? b : x, &a), clean->process(n & 1, 0.0f, isBad ? 0.0f : x, &c));
                ASSERT_EQ(a, c) << n;
                hit->processStereo(1.0f, x, isBad ? b : x, &al, &ar);
                clean->processStereo(1.0f, x, isBad ? 0.0f : x, &cl, &cr);
                ASSERT_EQ(al, cl) << n;
                ASSERT_EQ(ar, cr) << n;
            }
        }
    }
}

}  // namespace

// Compressors side by side over stretches against each stepped by process,
// left then right every frame: every form and detector, block splits at two
// rates, loud and non-finite samples; the states carry on alike afterwards.
TEST(CCompressor, StereoBlocksAreTheSampleStepsBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int rate : {44100, 96000})
        for (int count = 1; count <= 4; ++count) {
            std::vector<std::unique_ptr<CCompressor>> reference, run;
            float modes[4];
            for (int j = 0; j < count; ++j)
                for (auto* set : {&reference, &run}) {
                    // The form shifts with both the slot and the count, so the group sizes bring
                    // different mixes: two compressors are forms 2 and 0, three are 0, 1 and 2.
                    const Form form = static_cast<Form>((j + count) % 3);
                    auto c = std::make_unique<CCompressor>(rate, form);
                    c->setParam(1, 0, 0, 0.3f + 0.2f * j, 1);
                    c->setParam(2, 1, 10, 0.4f, 2);
                    c->setParam(3, 1, 500, 0.1f * j, 2);
                    c->setParam(4, 50, 5000, 0.2f, 2);
                    c->setParam(5, 0, 0, 0.6f, 1.5f);
                    set->push_back(std::move(c));
                    modes[j] = static_cast<float>(j % 2);
                }
            CCompressor* runs[4];
            for (int j = 0; j < count; ++j) runs[j] = run[j].get();
            const int total = 2000;  // the splits below
            std::vector<std::vector<float>> left(count), right(count);
            for (int j = 0; j < count; ++j)
                for (int n = 0; n < total; ++n) {
                    // Each compressor gets its own shift of the signal, so a mix-up between
                    // neighbours shows.
                    float l = 3.0f * block_split::signal(n + 97 * j), r = block_split::signal(2 * n + j);
                    if (n == 700 + j) l = nan;
                    if (n == 1500) r = -inf;
                    left[j].push_back(l);
                    right[j].push_back(r);
                }
            std::vector<std::vector<float>> wantL(left), wantR(right);
            float wantScaled[4][2] = {};
            int n = 0;
            // The sizes add up to total; several are no multiple of 3, so the detector cycle has
            // to carry across block boundaries.
            for (int size : {1, 300, 13, 512, 2, 1024, 7, 141}) {
                for (int i = n; i < n + size; ++i)
                    for (int j = 0; j < count; ++j) {
                        // Works in place, and wantScaled is overwritten every frame, so after the
                        // loop it holds the values of the block's last frame, which is what the
                        // block call returns in scaled.
                        wantScaled[j][0] = reference[j]->process(0, modes[j], wantL[j][i], &wantL[j][i]);
                        wantScaled[j][1] = reference[j]->process(1, modes[j], wantR[j][i], &wantR[j][i]);
                    }
                float* l[4];
                float* r[4];
                for (int j = 0; j < count; ++j) {
                    l[j] = left[j].data() + n;
                    r[j] = right[j].data() + n;
                }
                float scaled[4][2];
                CCompressor::processStereoBlocks(runs, modes, count, l, r, size, scaled);
                for (int j = 0; j < count; ++j) {
                    ASSERT_EQ(0, std::memcmp(scaled[j], wantScaled[j], sizeof scaled[j])) << j << " at " << n;
                }
                n += size;
            }
            for (int j = 0; j < count; ++j) {
                ASSERT_EQ(0, std::memcmp(left[j].data(), wantL[j].data(), total * sizeof(float))) << rate << " " << j;
                ASSERT_EQ(0, std::memcmp(right[j].data(), wantR[j].data(), total * sizeof(float))) << rate << " " << j;
                float a = 0, b = 0;
                // One more step on each channel compares what the two paths left in their states,
                // which equal buffers alone would not prove.
                for (int k = 0; k < 2; ++k)
                    ASSERT_EQ(reference[j]->process(k, modes[j], 0.7f, &a), run[j]->process(k, modes[j], 0.7f, &b));
                ASSERT_EQ(a, b);
            }
        }
}
