/*
 * Checks an LFO by stepping it through its wave table and comparing what it returns with shapes
 * computed independently here. Most value tests use an LFO that moves exactly one entry per call,
 * so call n after construction can be compared with entry n modulo 2048. The frequency, wrapping
 * and bad-rate tests look at phase and increment instead, since those carry from call to call for
 * each channel. Two further tests run several LFOs side by side and need identical results however
 * the calls are grouped into blocks.
 */
#include "CLFO.h"
#include "LfoTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Entries in one cycle. Phase runs from 0 up to but not including 1, so phase times 2048 gives an
// entry from 0 to 2047.
constexpr int kSize = 2048;
constexpr double kPi = 3.14159265358979323846;
// 44100 / 2048: one table entry per call at 44100 Hz, exactly.
constexpr float kOneEntryHz = 11025.0f / 512.0f;

using Shape = std::function<double(int)>;

// The quarter-cycle shift puts the minimum at entry 0 and the maximum at entry 1024; the result is
// scaled from -1..1 to 0..1.
double sine(int i) { return (std::sin((i / 2048.0 - 0.25) * 2.0 * kPi) + 1.0) / 2.0; }
// Rises from 0 at entry 0 to 1 at entry 1024, then falls so that entry 2047 is 1/1024 and the next
// cycle joins without a step.
double triangle(int i) { return i < 1024 ? i / 1024.0 : (2048 - i) / 1024.0; }

// Edge geometry shared by the square and both saws: n is zero or negative and moves an edge's
// start earlier, length is the edge's entry count, lateStart is where the edge at the end of the
// cycle begins.
struct Edges {
    int n, length, lateStart;
};
// Slope 0 gives n = 0, length 16 and lateStart 2032. Slope 1 gives trunc(-240.99) = -240, length
// 256 and lateStart 1792. lateStart + length is 2048 for any slope, so the late edge finishes
// exactly at the wrap.
Edges edgesFor(double slope) {
    const int n = static_cast<int>(std::trunc(-240.99 * slope));
    return {n, 16 - n, 2032 + n};
}

// High first, then low. The falling edge ends at entry 1024 and the rising one at the wrap, so a
// larger slope starts both edges earlier and leaves their ends in place.
Shape square(double slope) {
    return [e = edgesFor(slope)](int i) {
        if (i < 1008 + e.n) return 1.0;
        if (i < 1024) return 1.0 - static_cast<double>(i - (1008 + e.n)) / e.length;
        if (i < e.lateStart) return 0.0;
        return static_cast<double>(i - e.lateStart) / e.length;
    };
}
// The climb is divided by lateStart, so it reaches 1 exactly where the edge begins; a longer edge
// therefore also makes the climb steeper.
Shape risingSaw(double slope) {
    return [e = edgesFor(slope)](int i) {
        if (i < e.lateStart) return static_cast<double>(i) / e.lateStart;
        return 1.0 - static_cast<double>(i - e.lateStart) / e.length;
    };
}
// The descent is divided by 2047 whatever the slope, so the edge cuts it off instead of meeting
// it. At slope 1, entry 1791 is 256/2047, about 0.125, and entry 1792 is 0.
Shape fallingSaw(double slope) {
    return [e = edgesFor(slope)](int i) {
        if (i < e.lateStart) return (2047.0 - i) / 2047.0;
        return static_cast<double>(i - e.lateStart) / e.length;
    };
}

// A free-running LFO stepping one entry per call: the value at entry i.
std::vector<float> readCycle(CLFO& lfo, std::vector<float>* raw = nullptr) {
    std::vector<float> values(kSize);
    // -1 lies outside the 0..1 range of the shapes, so an entry the LFO fails to write shows up in
    // the comparison.
    if (raw) raw->assign(kSize, -1.0f);
    // nextValue advances before it reads, so the first call after a reset gives entry 1 and call
    // 2048 gives entry 0. That last call also brings the phase back to 0, so a second readCycle on
    // the same LFO lines up again.
    for (int call = 1; call <= kSize; ++call) {
        const int index = call % kSize;
        values[index] = raw ? lfo.nextValue(0, (*raw)[index]) : lfo.nextValue(0);
    }
    return values;
}

// Sync is turned off so that the rate counts as Hz and not as a tempo. At the default depth of 1
// the output equals the table value in both the scaling and the centring forms. The caller owns
// the result.
std::unique_ptr<CLFO> makeOneEntryLfo(CLFO::Form form, float wave, float slope, float depth = 1.0f) {
    auto lfo = std::make_unique<CLFO>(44100.0, form);
    lfo->setSync(0.0f);
    lfo->setRate(kOneEntryHz);
    lfo->setDepth(depth);
    lfo->setWave(wave);
    lfo->setEdgeSlope(slope);
    return lfo;
}

// One form and setting with the shape it must produce; name only labels a failure.
struct ShapeCase {
    const char* name;
    CLFO::Form form;
    float wave;
    float slope;
    Shape shape;
};

TEST(CLFOTest, TablesFollowTheirShapesAtEveryEntry) {
    // The main form picks its wave in steps of 0.25, the partner forms by whole number. The two
    // saws are in opposite order: rising then falling in the main form, falling then rising in the
    // partners.
    const ShapeCase cases[] = {
        {"sine", CLFO::Form::kMain, 0.0f, 0.0f, sine},
        {"triangle", CLFO::Form::kMain, 0.25f, 0.0f, triangle},
        {"square, short edges", CLFO::Form::kMain, 0.5f, 0.0f, square(0.0)},
        {"square, middle edges", CLFO::Form::kMain, 0.5f, 0.5f, square(0.5)},
        {"square, 256-entry edges", CLFO::Form::kMain, 0.5f, 1.0f, square(1.0)},
        {"rising saw, short edge", CLFO::Form::kMain, 0.75f, 0.0f, risingSaw(0.0)},
        {"rising saw, long edge", CLFO::Form::kMain, 0.75f, 1.0f, risingSaw(1.0)},
        {"falling saw, short edge", CLFO::Form::kMain, 1.0f, 0.0f, fallingSaw(0.0)},
        {"falling saw, middle edge", CLFO::Form::kMain, 1.0f, 0.3f, fallingSaw(0.3)},
        {"partner sine", CLFO::Form::kPartner, 0.0f, 0.0f, sine},
        {"partner triangle", CLFO::Form::kPartner, 1.0f, 0.0f, triangle},
        {"partner square", CLFO::Form::kPartner, 2.0f, 0.7f, square(0.7)},
        {"partner 3 is the falling saw", CLFO::Form::kPartner, 3.0f, 0.0f, fallingSaw(0.0)},
        {"partner 4 is the rising saw", CLFO::Form::kPartner, 4.0f, 1.0f, risingSaw(1.0)},
        {"own-rate partner 3 is the falling saw", CLFO::Form::kPartnerOwnRate, 3.0f, 0.2f, fallingSaw(0.2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lfo = makeOneEntryLfo(c.form, c.wave, c.slope);
        std::vector<float> raw;
        // The raw value is requested for the partner forms only; for the main form the vector
        // stays empty, which skips the raw check below.
        const std::vector<float> values = readCycle(*lfo, c.form != CLFO::Form::kMain ? &raw : nullptr);
        for (int i = 0; i < kSize; ++i) {
            ASSERT_NEAR(values[i], c.shape(i), 2e-6) << "entry " << i;
            if (!raw.empty()) {
                ASSERT_NEAR(raw[i], c.shape(i), 2e-6) << "raw entry " << i;
            }
        }
    }
}

// Pins exact values at the turning points, where the tolerance of the whole-table comparison could
// hide a shift by a tiny amount.
TEST(CLFOTest, KnownPointsOfTheShapes) {
    auto lfo = makeOneEntryLfo(CLFO::Form::kMain, 0.0f, 1.0f);
    const std::vector<float> sineValues = readCycle(*lfo);
    EXPECT_EQ(sineValues[0], 0.0f);
    EXPECT_EQ(sineValues[1024], 1.0f);
    // The wave changes on a running LFO. The finished cycle left the phase at 0, so the next cycle
    // is again indexed from its start.
    lfo->setWave(0.5f);
    const std::vector<float> squareValues = readCycle(*lfo);
    // setEdgeSlope(1): both edges of the square are 256 entries long.
    EXPECT_EQ(squareValues[767], 1.0f);
    // The fall starts at 1008 - 240 = 768, and that entry still holds 1; the first step down, by
    // 1/256, is at 769.
    EXPECT_EQ(squareValues[768], 1.0f);
    EXPECT_FLOAT_EQ(squareValues[769], 1.0f - 1.0f / 256.0f);
    EXPECT_FLOAT_EQ(squareValues[1023], 1.0f / 256.0f);
    EXPECT_EQ(squareValues[1024], 0.0f);
    EXPECT_EQ(squareValues[1791], 0.0f);
    // The rise starts at 1792 with the value 0 and is at 255/256 on the last entry, so the full 1
    // comes at entry 0 of the next cycle.
    EXPECT_EQ(squareValues[1792], 0.0f);
    EXPECT_FLOAT_EQ(squareValues[2047], 255.0f / 256.0f);
}

// A wave setting and the shape it selects; an empty std::function tests false and marks a setting
// that selects nothing.
struct SelectCase {
    CLFO::Form form;
    float wave;
    Shape shape;  // empty: the previous output stays
};

// The main form truncates wave times 4 and falls back to the sine outside 0..4. The partner form
// truncates wave itself and holds its last output when the number is outside 0..4 or NaN.
TEST(CLFOTest, WaveSelection) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const SelectCase cases[] = {
        {CLFO::Form::kMain, 0.24f, sine},          // trunc(0.96) = 0
        {CLFO::Form::kMain, 0.25f, triangle},
        {CLFO::Form::kMain, 0.74f, square(0.0)},
        {CLFO::Form::kMain, 1.3f, sine},           // anything else is the sine
        {CLFO::Form::kMain, -0.3f, sine},
        {CLFO::Form::kMain, kNaN, sine},
        {CLFO::Form::kPartner, -0.5f, sine},       // trunc(-0.5) = 0
        {CLFO::Form::kPartner, 2.9f, square(0.0)},
        {CLFO::Form::kPartner, 5.0f, {}},
        {CLFO::Form::kPartner, -1.0f, {}},
        {CLFO::Form::kPartner, kNaN, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << (c.form == CLFO::Form::kMain ? " main" : " partner"));
        auto lfo = makeOneEntryLfo(c.form, 0.0f, 0.0f);
        // Any entry on a sloping part of the sine would do: entries 300 and 301 differ by about
        // 0.001, so a held output can be told from one that moved on.
        for (int i = 0; i < 300; ++i) lfo->nextValue(0);  // entry 300 of the sine
        const float before = lfo->output();
        lfo->setWave(c.wave);
        const float value = lfo->nextValue(0);  // entry 301
        if (c.shape) {
            EXPECT_NEAR(value, c.shape(301), 2e-6);
        } else {
            // Exact equality, because the previous output must be kept and not computed afresh.
            EXPECT_EQ(value, before);
        }
    }
}

// expected is the output at one entry after depth has been applied to the table value.
struct DepthCase {
    CLFO::Form form;
    float depth;
    float wave;
    int entry;
    double expected;
};

// The main form gives value times depth. The partner form gives value times depth plus (1 - depth)
// / 2, which swings around 0.5: the square's 0 at entry 1500 with depth 0.5 becomes 0.25.
TEST(CLFOTest, DepthScalesOrCentresTheOutput) {
    const DepthCase cases[] = {
        {CLFO::Form::kMain, 0.0f, 0.5f, 100, 0.0},     // depth 0 is silence
        {CLFO::Form::kMain, 0.5f, 0.5f, 100, 0.5},
        {CLFO::Form::kMain, 3.0f, 0.5f, 100, 1.0},     // clamped to 1
        {CLFO::Form::kMain, 0.5f, 0.25f, 512, 0.25},
        {CLFO::Form::kPartner, 0.0f, 2.0f, 100, 0.5},  // depth 0 is a steady 0.5
        {CLFO::Form::kPartner, 0.5f, 2.0f, 100, 0.75},
        {CLFO::Form::kPartner, 0.5f, 2.0f, 1500, 0.25},
        {CLFO::Form::kPartner, -1.0f, 2.0f, 100, 0.0},  // -1 + 2 * 0.5 = 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " entry " << c.entry);
        // Slope 0 keeps the edges short, so on the square entries 100 and 1500 lie on the flat
        // parts and only depth affects the result.
        auto lfo = makeOneEntryLfo(c.form, c.wave, 0.0f, c.depth);
        const std::vector<float> values = readCycle(*lfo);
        EXPECT_NEAR(values[c.entry], c.expected, 1e-6);
    }
}

// Cycles per four-beat bar for the 23 divisions and the partner's 16.
constexpr double kFractions[] = {1.0 / 8, 1.0 / 7, 1.0 / 6, 1.0 / 5, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
                                 2.0 / 3, 3.0 / 4, 1.0,     4.0 / 3, 2.0,     8.0 / 3, 3.0,     4.0,
                                 16.0 / 3, 6.0,   8.0,     32.0 / 3, 12.0,   16.0,    32.0};
// The same values as the last 16 of kFractions, so partner index i matches main index i + 7.
constexpr double kPartnerFractions[] = {0.5, 2.0 / 3, 0.75, 1.0, 4.0 / 3, 2.0, 8.0 / 3, 3.0,
                                        4.0, 16.0 / 3, 6.0, 8.0, 32.0 / 3, 12.0, 16.0, 32.0};

// When synced, rate is in beats per second, so 2 means 120 bpm; otherwise it is in Hz. division
// runs from 0 to 1 across the table of fractions.
struct RateCase {
    const char* name;
    CLFO::Form form;
    double sampleRate;
    bool synced;
    float rate;
    float division;
    double expectedCyclesPerSample;
};

// Synced frequency is beats per second times the fraction times 0.25, as a bar has four beats: 2 *
// 1 * 0.25 = 0.5 Hz for one bar at 120 bpm. Divisions such as 10.5f / 22 aim at the middle of a
// slot, so truncation gives index 10 without hanging on float rounding.
TEST(CLFOTest, FrequencyFollowsRateAndTempoDivision) {
    const RateCase cases[] = {
        {"free at 48 kHz", CLFO::Form::kMain, 48000.0, false, 5.5f, 0.0f, 5.5 / 48000.0},
        {"free below the floor", CLFO::Form::kMain, 22050.0, false, 1.0f, 0.0f, 1.0 / 44100.0},
        {"free ignores the division", CLFO::Form::kMain, 96000.0, false, 0.375f, 1.0f, 0.375 / 96000.0},
        {"1 bar at 120 bpm", CLFO::Form::kMain, 96000.0, true, 2.0f, 10.5f / 22, 2.0 / 96000.0 * kFractions[10] * 0.25},
        {"8 bars", CLFO::Form::kMain, 44100.0, true, 2.0f, 0.0f, 2.0 / 44100.0 * kFractions[0] * 0.25},
        {"3/8 bar", CLFO::Form::kMain, 44100.0, true, 1.5f, 6.5f / 22, 1.5 / 44100.0 * kFractions[6] * 0.25},
        {"1/32 bar", CLFO::Form::kMain, 44100.0, true, 2.0f, 1.0f, 2.0 / 44100.0 * 8.0},
        {"division below 0", CLFO::Form::kMain, 44100.0, true, 2.0f, -1.0f, 2.0 / 44100.0 * kFractions[0] * 0.25},
        {"division above 1", CLFO::Form::kMain, 44100.0, true, 2.0f, 7.0f, 2.0 / 44100.0 * 8.0},
        {"partner free keeps 44100", CLFO::Form::kPartner, 96000.0, false, 3.0f, 0.0f, 3.0 / 44100.0},
        {"partner half bar", CLFO::Form::kPartner, 48000.0, true, 2.0f, 0.0f, 2.0 / 44100.0 * kPartnerFractions[0] * 0.25},
        {"partner 1 bar", CLFO::Form::kPartner, 44100.0, true, 2.0f, 3.5f / 15, 2.0 / 44100.0 * kPartnerFractions[3] * 0.25},
        {"partner 1/32 bar", CLFO::Form::kPartner, 44100.0, true, 2.0f, 1.0f, 2.0 / 44100.0 * 8.0},
        {"own-rate partner free at 96 kHz", CLFO::Form::kPartnerOwnRate, 96000.0, false, 3.0f, 0.0f, 3.0 / 96000.0},
        {"own-rate partner 1 bar", CLFO::Form::kPartnerOwnRate, 48000.0, true, 2.0f, 3.5f / 15,
         2.0 / 48000.0 * kPartnerFractions[3] * 0.25},
    };
    // A long run lets a small error in the increment build up in the phase: an error of 1e-15 per
    // call grows to about 1e-10, still within the 1e-9 allowed below.
    constexpr int kCalls = 100003;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLFO lfo(c.sampleRate, c.form);
        lfo.setSync(c.synced ? 1.0f : 0.0f);
        lfo.setRate(c.rate);
        lfo.setTempoDivision(c.division);
        lfo.setDepth(1.0f);
        for (int i = 0; i < kCalls; ++i) lfo.nextValue(0);
        // Read after the calls, since the increment is 0 on an LFO that has been reset and not yet
        // stepped.
        EXPECT_NEAR(lfo.increment(0), c.expectedCyclesPerSample, 1e-15);
        const double cycles = kCalls * c.expectedCyclesPerSample;
        // Only the fraction of a cycle remains in the phase. For 5.5 Hz at 48 kHz the run covers
        // about 11.4587 cycles, leaving 0.4587.
        EXPECT_NEAR(lfo.phase(0), cycles - std::floor(cycles), 1e-9);
    }
}

// Two half-cycle steps land on exactly 1.0. That must become 0, because phase 1 would mean entry
// 2048, one past the end of the table.
TEST(CLFOTest, PhaseReachingOneWrapsToZero) {
    CLFO lfo(44100.0);
    lfo.setSync(0.0f);
    lfo.setRate(22050.0f);  // half a cycle per call
    lfo.setDepth(1.0f);
    lfo.nextValue(0);
    EXPECT_EQ(lfo.phase(0), 0.5);
    EXPECT_EQ(lfo.nextValue(0), 0.0f);  // the sine at entry 0
    EXPECT_EQ(lfo.phase(0), 0.0);
}

// Each channel has its own phase, moved only by calls for that channel: three reads of channel 0
// leave channel 1 at its start, so its first read gives triangle entry 1, which is 1/1024.
TEST(CLFOTest, ChannelsAdvanceOnlyWhenRead) {
    auto lfo = makeOneEntryLfo(CLFO::Form::kMain, 0.25f, 0.0f);
    for (int i = 0; i < 3; ++i) lfo->nextValue(0);
    const float right = lfo->nextValue(1);
    EXPECT_EQ(lfo->phase(0), 3.0 / 2048);
    EXPECT_EQ(lfo->phase(1), 1.0 / 2048);
    EXPECT_FLOAT_EQ(right, 1.0f / 1024);
    lfo->reset();
    EXPECT_EQ(lfo->phase(0), 0.0);
    EXPECT_EQ(lfo->phase(1), 0.0);
    EXPECT_EQ(lfo->increment(0), 0.0);
    EXPECT_EQ(lfo->increment(1), 0.0);
}

// Covers steps of more than one cycle, backward steps, and infinite and NaN rates, free and
// synced. The phase must stay in 0..1 with 1 excluded, since it indexes the table.
TEST(CLFOTest, BadRatesKeepThePhaseInsideTheTable) {
    const float kInf = std::numeric_limits<float>::infinity();
    const float rates[] = {3.7f * 44100.0f, -1000.0f, -0.3f, 1e30f, kInf, -kInf,
                           std::numeric_limits<float>::quiet_NaN()};
    for (CLFO::Form form : {CLFO::Form::kMain, CLFO::Form::kPartner}) {
        for (bool synced : {false, true}) {
            for (float rate : rates) {
                SCOPED_TRACE(testing::Message() << "rate " << rate << " synced " << synced);
                CLFO lfo(44100.0, form);
                lfo.setSync(synced ? 1.0f : 0.0f);
                lfo.setTempoDivision(1.0f);
                lfo.setRate(rate);
                lfo.setDepth(1.0f);
                lfo.setWave(form == CLFO::Form::kMain ? 0.5f : 2.0f);
                for (int i = 0; i < 1000; ++i) {
                    // i & 1 alternates the two channels, so both are driven by the bad rate.
                    const float value = lfo.nextValue(i & 1);
                    ASSERT_GE(lfo.phase(i & 1), 0.0);
                    ASSERT_LT(lfo.phase(i & 1), 1.0);
                    // A NaN output fails here as well, because comparisons with NaN are false.
                    ASSERT_GE(value, 0.0f);
                    ASSERT_LE(value, 1.0f);
                }
            }
        }
    }
}

// The range is 0..1 and NaN counts as 0. Without the limit, -0.0664 would give n = 16 and an edge
// length of 16 - 16 = 0, a division by zero; -0.1 would make the length negative.
TEST(CLFOTest, EdgeSlopeOutsideItsRangeTakesTheNearestEnd) {
    struct Case {
        float slope;
        float equivalent;
    };
    const Case cases[] = {{-0.1f, 0.0f}, {-0.0664f, 0.0f}, {5.0f, 1.0f}, {1e9f, 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        // The square, the rising saw and the falling saw, the waves whose shape depends on the
        // slope.
        for (float wave : {0.5f, 0.75f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "slope " << c.slope << " wave " << wave);
            auto odd = makeOneEntryLfo(CLFO::Form::kMain, wave, c.slope);
            auto reference = makeOneEntryLfo(CLFO::Form::kMain, wave, c.equivalent);
            EXPECT_EQ(readCycle(*odd), readCycle(*reference));
        }
    }
}

// Owners apply every setting again at the top of each block; a run split into
// blocks of any size gives the same values as one uninterrupted run.
TEST(CLFOTest, BlockSplitInvariance) {
    // Uneven sizes, including a single frame, so that the block boundaries fall at many different
    // phases.
    const int blocks[] = {1, 37, 512, 7, 256, 1000, 3};
    for (CLFO::Form form : {CLFO::Form::kMain, CLFO::Form::kPartner}) {
        // Setting a value again must not restart or shift the phase; otherwise the split run would
        // drift from the whole one at its second block.
        auto applySettings = [form](CLFO& lfo) {
            lfo.setSync(1.0f);
            lfo.setRate(2.3f);
            lfo.setTempoDivision(0.6f);
            lfo.setDepth(0.8f);
            lfo.setWave(form == CLFO::Form::kMain ? 0.5f : 2.0f);
            lfo.setEdgeSlope(0.35f);
        };
        CLFO whole(48000.0, form), split(48000.0, form);
        // The whole run is configured once, while the split run is configured at the start of each
        // block.
        applySettings(whole);
        std::vector<float> expected, actual;
        for (int size : blocks) {
            applySettings(split);
            for (int i = 0; i < size; ++i) {
                expected.push_back(whole.nextValue(0));
                expected.push_back(whole.nextValue(1));
                actual.push_back(split.nextValue(0));
                actual.push_back(split.nextValue(1));
            }
        }
        EXPECT_EQ(actual, expected);
    }
}

// The main and own-rate partner forms keep the given rate but never go below 44100; NaN also
// becomes 44100. The plain partner form stays at 44100 even when given 96000.
TEST(CLFOTest, SampleRateFloors) {
    struct Case {
        CLFO::Form form;
        double given;
        double kept;
    };
    const Case cases[] = {
        {CLFO::Form::kMain, 0.0, 44100.0},        {CLFO::Form::kMain, 44099.0, 44100.0},
        {CLFO::Form::kMain, 96000.0, 96000.0},    {CLFO::Form::kMain, std::nan(""), 44100.0},
        {CLFO::Form::kPartner, 96000.0, 44100.0}, {CLFO::Form::kPartner, 22050.0, 44100.0},
        {CLFO::Form::kPartnerOwnRate, 96000.0, 96000.0}, {CLFO::Form::kPartnerOwnRate, 22050.0, 44100.0},
    };
    for (const auto& c : cases) {
        CLFO lfo(48000.0, c.form);
        lfo.setSampleRate(c.given);
        EXPECT_EQ(lfo.sampleRate(), c.kept) << c.given;
    }
}

}  // namespace

// nextValues against nextValue call by call, and lastOfValues against the
// last of them, on both forms, over uneven runs with the settings changed
// between them; in the main form also lastOfValues in its two halves, the
// phase stepped by the caller.
TEST(CLFO, NextValuesGiveTheValuesOfNextValue) {
    for (CLFO::Form form : {CLFO::Form::kMain, CLFO::Form::kPartnerOwnRate}) {
        for (double rate : {44100.0, 96000.0}) {
            // ref steps call by call and is the standard; the other three cover the same frames by
            // nextValues, lastOfValues and the caller-stepped phase. The four must get the same
            // settings and run lengths to stay comparable.
            CLFO ref(rate, form), run(rate, form), last(rate, form), split(rate, form);
            EXPECT_EQ(split.runsInCallerLoop(), form == CLFO::Form::kMain);
            std::vector<float> want(700), got(700);
            int at = 0;
            for (int b = 0; at < 700; ++b) {
                // Runs of 19 and 250 alternate and the last is cut to fit: 19, 250, 19, 250, 19,
                // 143.
                const int take = std::min(b % 2 ? 250 : 19, 700 - at);
                for (CLFO* l : {&ref, &run, &last, &split}) {
                    l->setWave(0.25f * static_cast<float>(b % 5));
                    l->setDepth(0.3f + 0.1f * static_cast<float>(b % 4));
                    l->setSync(b % 3 == 0 ? 1.0f : 0.0f);
                    l->setTempoDivision(0.4f);
                    l->setRate(b % 3 == 0 ? 2.05f : 7.3f);
                    l->setEdgeSlope(0.1f * static_cast<float>(b % 7));
                }
                for (int i = at; i < at + take; ++i) want[i] = ref.nextValue(1);
                run.nextValues(1, &got[at], take);
                // The last of a run alone, on LFOs kept in step.
                const float lastValue = last.lastOfValues(1, take);
                // Compared byte by byte, which is stricter than float equality: 0 and -0 would
                // count as different.
                EXPECT_EQ(0, std::memcmp(&lastValue, &want[at + take - 1], sizeof(float))) << rate << " " << at;
                if (split.runsInCallerLoop()) {
                    // The caller takes the phase and increment, wraps after each step just as a
                    // call-by-call run does, and passes the end phase to endOfRun for the last
                    // value. Multiplying the increment by the run length could round differently
                    // and break the bit match.
                    CLFO::PhaseRun steps = split.phaseRun(1);
                    for (int i = 0; i < take; ++i) steps.phase = wrapLfoPhase(steps.phase + steps.increment);
                    const float splitValue = split.endOfRun(1, steps.phase);
                    EXPECT_EQ(0, std::memcmp(&splitValue, &want[at + take - 1], sizeof(float))) << rate << " " << at;
                } else {
                    // This form cannot be stepped by the caller, so split is advanced the ordinary
                    // way to keep its state level with ref for the checks at the end.
                    split.lastOfValues(1, take);
                }
                at += take;
            }
            EXPECT_EQ(0, std::memcmp(got.data(), want.data(), want.size() * sizeof(float))) << rate;
            // Matching values are not enough: phase, increment and held output must also agree, or
            // the next run would start from a different state.
            for (const CLFO* l : {&run, &last, &split}) {
                EXPECT_EQ(l->phase(1), ref.phase(1));
                EXPECT_EQ(l->increment(1), ref.increment(1));
                EXPECT_EQ(l->output(), ref.output());
            }
        }
    }
}
