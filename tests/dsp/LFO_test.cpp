/*
 * Compares the output, phase and step of an LFO with values worked out independently. The
 * reference shapes are functions of a table index from 0 to 2047; makeOneEntryLfo picks a rate
 * that moves one entry per call, so readCycle gathers a whole table in 2048 calls. Other tests
 * write sync and phase directly and read back phase and increment, to check rates, tempo divisions
 * and wrapping. The last test holds nextValues to the same bits and the same final state as
 * nextValue.
 */
#include "LFO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int kSize = 2048;
constexpr double kPi = 3.14159265358979323846;

using Shape = std::function<double(int)>;

// The cycle starts at the minimum: entry 0 gives 0, entry 512 gives 0.5 and entry 1024 gives 1.
double sine(int i) { return (std::sin((i / 2048.0 - 0.25) * 2.0 * kPi) + 1.0) / 2.0; }
double triangle(int i) { return i < 1024 ? i / 1024.0 : (2048 - i) / 1024.0; }
// Both edges are ramps of 64 entries rather than jumps; entry 992 gives 1 - 32/64 = 0.5.
double square(int i) {
    if (i < 960) return 1.0;
    if (i < 1024) return 1.0 - (i - 960) / 64.0;
    if (i < 1984) return 0.0;
    return (i - 1984) / 64.0;
}
// The slope is 1/2047, so entry 1983 reaches only about 0.969 before entry 1984 steps to 1; the
// last 64 entries then fall to 0.
double risingSaw(int i) { return i < 1984 ? i / 2047.0 : 1.0 - (i - 1984) / 63.0; }
// Entry 0 gives 2047/1983, about 1.032. The fall ends at 64/1983, about 0.032, and the last 64
// entries climb from 0 to 1.
double fallingSaw(int i) { return i < 1984 ? (2047.0 - i) / 1983.0 : (i - 1984) / 63.0; }

// At 65536 Hz, setRate(8) steps 32/65536 = one entry per call, exactly.
std::unique_ptr<LFO> makeOneEntryLfo(float wave, float depth) {
    auto lfo = std::make_unique<LFO>(65536);
    lfo->setRate(8.0f);
    lfo->setWave(wave);
    lfo->setDepth(depth);
    return lfo;
}

// Needs an LFO that has not been advanced yet. The phase moves before the value is read, so the
// first call gives entry 1 and call 2048 wraps round to entry 0; the modulo stores each value
// under its own index.
std::vector<float> readCycle(LFO& lfo) {
    std::vector<float> values(kSize);
    for (int call = 1; call <= kSize; ++call) values[call % kSize] = lfo.nextValue(0);
    return values;
}

TEST(LFOTest, FixedTablesAtEveryEntry) {
    struct Case {
        float wave;
        Shape shape;
    };
    // The fraction of a wave number is dropped, so 4.9 is still the rising saw, and the numbers 7
    // and -1, outside the five shapes, give the sine.
    const Case cases[] = {
        {0.0f, sine}, {1.0f, triangle}, {2.0f, square}, {3.0f, fallingSaw}, {4.0f, risingSaw},
        {4.9f, risingSaw}, {7.0f, sine}, {-1.0f, sine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        auto lfo = makeOneEntryLfo(c.wave, 1.0f);
        const std::vector<float> values = readCycle(*lfo);
        for (int i = 0; i < kSize; ++i) {
            // The falling saw starts above 1; the output is clamped.
            ASSERT_NEAR(values[i], std::min(c.shape(i), 1.0), 2e-6) << "entry " << i;
        }
    }
}

TEST(LFOTest, OutputIsCentredOnOneHalf) {
    struct Case {
        float depth;
        float wave;
        int entry;
        double expected;
    };
    // Depth scales the distance from 0.5: at depth 0.5 the square's high level becomes 0.5 + 0.5 *
    // 0.5 = 0.75. Depth 2 would give 1.5 there, but the output is held at 1.
    const Case cases[] = {
        {0.0f, 2.0f, 100, 0.5},  {0.0f, 0.0f, 1024, 0.5}, {0.5f, 2.0f, 100, 0.75},
        {0.5f, 2.0f, 1500, 0.25}, {0.25f, 0.0f, 1024, 0.625}, {2.0f, 2.0f, 100, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " entry " << c.entry);
        auto lfo = makeOneEntryLfo(c.wave, c.depth);
        EXPECT_NEAR(readCycle(*lfo)[c.entry], c.expected, 1e-6);
    }
}

struct RateCase {
    const char* name;
    LFO::FreeStep freeStep;
    int sampleRate;
    float sync;
    float rate;
    float division;  // NaN: keep the constructor's factor
    double expectedCyclesPerSample;
};

TEST(LFOTest, StepFollowsRateAndTempoDivision) {
    const float kKeep = std::numeric_limits<float>::quiet_NaN();
    // A bar counts as four beats, hence the factor 0.25: a cycle of 1/32 bar runs 32 * 0.25 = 8
    // times per beat, a cycle of 8 bars 0.25 / 8 = 1/32 times.
    const RateCase cases[] = {
        // Free-running, x = 1 runs at 4 Hz.
        {"free 4 Hz", LFO::FreeStep::kOwnRate, 44100, 0.0f, 1.0f, kKeep, 4.0 / 44100},
        {"free at 96 kHz", LFO::FreeStep::kOwnRate, 96000, 0.0f, 0.625f, kKeep, 2.5 / 96000},
        {"free over 96000 at 44.1 kHz", LFO::FreeStep::kFixed96k, 44100, 0.0f, 3.0f, kKeep, 12.0 / 96000},
        {"free over 96000 at 48 kHz", LFO::FreeStep::kFixed96k, 48000, 0.0f, 3.0f, kKeep, 12.0 / 96000},
        // Synchronised: beats per second times cycles per beat.
        {"synced starts at 1 bar", LFO::FreeStep::kOwnRate, 44100, 1.0f, 2.0f, kKeep, 2.0 / 44100 * 0.25},
        {"synced 8 bars", LFO::FreeStep::kOwnRate, 48000, 1.0f, 2.0f, 0.0f, 2.0 / 48000 / 8 * 0.25},
        {"synced 2/3 bar", LFO::FreeStep::kOwnRate, 44100, 1.0f, 1.5f, 8.5f / 22, 1.5 / 44100 * (2.0 / 3) * 0.25},
        {"synced 1/32 bar", LFO::FreeStep::kOwnRate, 44100, 1.0f, 2.0f, 1.0f, 2.0 / 44100 * 8.0},
        {"synced ignores the free step", LFO::FreeStep::kFixed96k, 44100, -1.0f, 2.0f, 1.0f, 2.0 / 44100 * 8.0},
    };
    constexpr int kCalls = 100003;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LFO lfo(c.sampleRate, c.freeStep);
        lfo.sync = c.sync;
        lfo.setRate(c.rate);
        if (!std::isnan(c.division)) lfo.setTempoDivision(c.division);
        lfo.setDepth(1.0f);
        for (int i = 0; i < kCalls; ++i) lfo.nextValue(0);
        // The step is formed in single precision.
        EXPECT_NEAR(lfo.increment[0], c.expectedCyclesPerSample, 1e-7 * c.expectedCyclesPerSample);
        // The phase is checked against the step actually in use, so the rounding of that step does
        // not add up over the calls. At 4 Hz and 44100 Hz they make about 9.07 cycles, which must
        // leave a phase near 0.07.
        const double cycles = kCalls * lfo.increment[0];
        EXPECT_NEAR(lfo.phase[0], cycles - std::floor(cycles), 1e-9);
    }
}

TEST(LFOTest, SampleRateRules) {
    struct Case {
        int constructed;
        float set;  // NaN: not set
        int kept;
    };
    const float kNotSet = std::numeric_limits<float>::quiet_NaN();
    // 22050 is kept, while 22049, a negative rate and 1e20 fall back to 44100, as does 0 in the
    // constructor. Fractions are dropped: 96000.7 becomes 96000.
    const Case cases[] = {
        {0, kNotSet, 44100},      {48000, kNotSet, 48000},   {48000, 22049.0f, 44100},
        {48000, 22050.0f, 22050}, {48000, 96000.7f, 96000},  {48000, -5.0f, 44100},
        {48000, 1e20f, 44100},
    };
    for (const auto& c : cases) {
        LFO lfo(c.constructed);
        if (!std::isnan(c.set)) lfo.setSampleRate(c.set);
        EXPECT_EQ(lfo.sampleRate(), c.kept) << c.constructed << " then " << c.set;
    }
    // NaN means "not set" in the table above, so setting NaN itself needs its own case.
    LFO bad(48000);
    bad.setSampleRate(std::nanf(""));
    EXPECT_EQ(bad.sampleRate(), 44100);
}

// The owner writes phases directly; even a phase far out of range reads inside the table.
TEST(LFOTest, PhaseStaysInRangeWhateverTheOwnerWrites) {
    const double kInf = std::numeric_limits<double>::infinity();
    // The tiny negative phase is the subtle one: -1e-300 + 1 rounds to exactly 1.0, which is
    // already outside the half-open range.
    const double phases[] = {5.5, -3.25, 1.0, -1e-300, 1e300, kInf, std::nan("")};
    const float rates[] = {0.0f, 1e6f, -1e6f, std::nanf("")};
    for (double start : phases) {
        for (float rate : rates) {
            SCOPED_TRACE(testing::Message() << "phase " << start << " rate " << rate);
            LFO lfo(44100);
            lfo.setRate(rate);
            lfo.setDepth(1.0f);
            lfo.setWave(2.0f);
            lfo.phase[1] = start;
            for (int i = 0; i < 10; ++i) {
                const float value = lfo.nextValue(1);
                ASSERT_GE(lfo.phase[1], 0.0);
                ASSERT_LT(lfo.phase[1], 1.0);
                ASSERT_GE(value, 0.0f);
                ASSERT_LE(value, 1.0f);
            }
        }
    }
}

}  // namespace

// nextValues against nextValue call by call, free-running and synchronised,
// over uneven runs with the settings changed between them.
TEST(LFO, NextValuesGiveTheValuesOfNextValue) {
    for (int32_t rate : {44100, 96000}) {
        LFO ref(rate), run(rate);
        std::vector<float> want(900), got(900);
        int at = 0;
        for (int b = 0; at < 900; ++b) {
            // Runs of 17 and 300 alternate; the sixth starts at 651 and is cut to the 249 values
            // left.
            const int take = std::min(b % 2 ? 300 : 17, 900 - at);
            for (LFO* l : {&ref, &run}) {
                l->sync = b % 3 == 0 ? 1.0f : 0.0f;
                l->setTempoDivision(0.3f);
                l->setRate(b % 3 == 0 ? 2.05f : 3.1f);
                l->setDepth(0.2f + 0.2f * static_cast<float>(b % 4));
                l->setWave(static_cast<float>(b % 5));
            }
            for (int i = at; i < at + take; ++i) want[i] = ref.nextValue(0);
            run.nextValues(0, &got[at], take);
            at += take;
        }
        EXPECT_EQ(0, std::memcmp(got.data(), want.data(), want.size() * sizeof(float))) << rate;
        // The state must agree as well, or a later call would continue from a different place.
        EXPECT_EQ(run.phase[0], ref.phase[0]);
        EXPECT_EQ(run.increment[0], ref.increment[0]);
        EXPECT_EQ(run.output(), ref.output());
    }
}
