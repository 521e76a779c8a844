/*
 * Checks a delay line by writing numbered samples and working out which number each read must
 * return. The line is a ring of delay + 11 samples: read gives the sample of the set delay, tap
 * one any distance back. A write comes before the read or tap of the same step, so a delay of 0
 * returns the sample just written. Further tests cover what a new delay or a clear leaves behind,
 * changes from a second thread, and writeBlock against the single steps.
 */
#include "CDelayLine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace {

// Distinct non-zero samples, so any misplaced read shows.
float sampleAt(int i) { return static_cast<float>(i + 1); }

TEST(CDelayLineTest, ReadReturnsTheInputDelayedByExactlyN) {
    for (int n : {0, 1, 11, 257, 4410}) {
        SCOPED_TRACE(testing::Message() << "delay " << n);
        CDelayLine line(44100);
        line.setDelay(n);
        // Several trips round the n + 11 buffer, so both positions wrap.
        const int samples = 3 * (n + 11) + 50;
        for (int i = 0; i < samples; ++i) {
            line.write(sampleAt(i));
            // With a delay of 11, samples 0 to 10 read as silence and sample 11 returns the first
            // one written.
            const float expected = i >= n ? sampleAt(i - n) : 0.0f;
            ASSERT_EQ(line.read(), expected) << "sample " << i;
        }
    }
}

TEST(CDelayLineTest, TapsReachBackFromTheLatestWrite) {
    constexpr int kDelay = 20;
    constexpr int kLineSize = kDelay + 11;
    CDelayLine line(48000);
    line.setDelay(kDelay);
    constexpr int kWritten = 100;  // more than three trips round the buffer
    for (int i = 0; i < kWritten; ++i) line.write(sampleAt(i));
    const int latest = kWritten - 1;
    struct Case {
        int k;
        float expected;
    };
    // The ring holds 31 samples, so taps 0 to 30 reach back and 30 gives sample 69 of 0 to 99. A
    // distance outside that range falls back to the latest sample instead of wrapping.
    const Case cases[] = {
        {0, sampleAt(latest)},
        {1, sampleAt(latest - 1)},
        {kDelay, sampleAt(latest - kDelay)},
        {kLineSize - 1, sampleAt(latest - (kLineSize - 1))},  // the oldest sample held
        {kLineSize, sampleAt(latest)},                        // at the size: the latest
        {kLineSize + 5, sampleAt(latest)},
        {-4, sampleAt(latest)},
    };
    for (const auto& c : cases) EXPECT_EQ(line.tap(c.k), c.expected) << "tap " << c.k;
}

TEST(CDelayLineTest, TapsOfAFreshLineAreSilent) {
    CDelayLine line(44100);
    line.setDelay(30);
    // A delay of 30 makes a ring of 41, so 40 is its last valid distance.
    for (int k : {0, 5, 40}) EXPECT_EQ(line.tap(k), 0.0f);
    line.write(0.5f);
    EXPECT_EQ(line.tap(0), 0.5f);
    EXPECT_EQ(line.tap(1), 0.0f);
}

// Writes and reads count samples, checking the output against the delayed input.
void expectDelayedRun(CDelayLine& line, int delay, int first, int count) {
    // Expects a line with no history: the first delay reads must be 0, so call this only on a
    // fresh line or right after setDelay or clear.
    for (int i = 0; i < count; ++i) {
        line.write(sampleAt(first + i));
        const float expected = i >= delay ? sampleAt(first + i - delay) : 0.0f;
        ASSERT_EQ(line.read(), expected) << "sample " << i << " after the change";
    }
}

TEST(CDelayLineTest, ANewDelayOrAClearStartsSilent) {
    struct Case {
        const char* name;
        int firstDelay;
        int secondDelay;  // -1: clear instead
        int expectedDelay;
    };
    // Setting the same delay again also empties the line, so a caller that re-sends an unchanged
    // delay gets silence for that long.
    const Case cases[] = {
        {"longer", 5, 9, 9},
        {"shorter", 40, 3, 3},
        {"same again", 7, 7, 7},
        {"clear", 6, -1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDelayLine line(44100);
        line.setDelay(c.firstDelay);
        // 97 samples fill even the longest ring used here, 51, so leftovers would be found in any
        // slot.
        expectDelayedRun(line, c.firstDelay, 0, 97);
        if (c.secondDelay < 0)
            line.clear();
        else
            line.setDelay(c.secondDelay);
        // Numbering restarts at 1000, so an old sample, at most 97, cannot pass for a new one.
        expectDelayedRun(line, c.expectedDelay, 1000, 3 * (c.expectedDelay + 11));
    }
}

TEST(CDelayLineTest, DelaysAreHeldToTheBuffer) {
    struct Case {
        int asked;
        int used;
    };
    // The second constructor argument caps the delay: 65 becomes 64, and negative values become 0.
    const Case cases[] = {{-7, 0}, {64, 64}, {65, 64}, {1 << 30, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "asked " << c.asked);
        CDelayLine line(44100, 64);
        line.setDelay(c.asked);
        expectDelayedRun(line, c.used, 0, 4 * (c.used + 11));
        // This is the oldest slot of a ring sized for the held delay. For 64, 300 samples are
        // written and tap 74 must give sample 225; in a shorter ring the tap would return the
        // latest one.
        EXPECT_EQ(line.tap(c.used + 10), sampleAt(4 * (c.used + 11) - 1 - (c.used + 10)));
    }
}

TEST(CDelayLineTest, UsableBeforeTheFirstSetDelay) {
    CDelayLine line(0);
    // A rate of 0 at construction is replaced by 44100.
    EXPECT_EQ(line.sampleRate(), 44100);
    expectDelayedRun(line, 0, 0, 40);
}

TEST(CDelayLineTest, SampleRateIsStoredAsAWholeNumber) {
    CDelayLine line(96000);
    line.setSampleRate(48000.9f);
    EXPECT_EQ(line.sampleRate(), 48000);
    line.setSampleRate(22050.0f);  // no floor after construction
    EXPECT_EQ(line.sampleRate(), 22050);
    // NaN is ignored and the earlier rate stays.
    line.setSampleRate(std::nanf(""));
    EXPECT_EQ(line.sampleRate(), 22050);
}

// A parameter thread changes the delay and clears while audio runs: every
// value the audio side sees is silence or a sample it wrote, never memory of
// a released buffer.
TEST(CDelayLineTest, DelayChangesWhileAudioRuns) {
    constexpr int kMaxDelay = 2000;
    CDelayLine line(44100, kMaxDelay);
    line.setDelay(100);
    std::atomic<bool> done{false};
    std::thread parameters([&] {
        std::mt19937 random(7);
        // The range goes past both ends, so the limits on the delay are exercised under load too.
        std::uniform_int_distribution<int> delay(-10, kMaxDelay + 10);
        for (int i = 0; !done.load(); ++i) {
            if (i % 5 == 0)
                line.clear();
            else
                line.setDelay(delay(random));
            std::this_thread::yield();
        }
    });
    constexpr int kSamples = 400000;
    for (int i = 0; i < kSamples; ++i) {
        line.write(sampleAt(i));
        const float delayed = line.read();
        // The distance sweeps up to 2019, beyond the longest ring of 2011, so the fallback runs as
        // well.
        const float tapped = line.tap(i % (kMaxDelay + 20));
        // A change can land at any moment, so no exact value can be expected. What must hold is
        // that each value is 0 or a whole number no larger than the latest sample; 400000 is still
        // exact in a float.
        for (float value : {delayed, tapped}) {
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, sampleAt(i));
            ASSERT_EQ(value, std::floor(value));
        }
    }
    done.store(true);
    parameters.join();
}

// writeBlock against write and tap sample by sample, over uneven blocks and
// a delay change between blocks, for taps inside, at the edge of and outside
// the line.
TEST(CDelayLineTest, WriteBlockGivesTheWriteAndTapSteps) {
    // With a delay of 40 the ring has 51 samples, so 50 is the last distance inside and 60 is
    // outside; once the delay is 55 the ring has 66 and 60 is inside.
    for (int k : {-1, 0, 3, 40, 50, 60, 1000}) {
        for (bool tapped : {false, true}) {
            CDelayLine perSample(44100, 200), block(44100, 200);
            for (CDelayLine* line : {&perSample, &block}) line->setDelay(40);
            // 130 is longer than either ring, so a single block wraps more than once.
            const int lengths[] = {1, 7, 64, 3, 130, 29};
            int at = 0;
            for (int round = 0; round < 3; ++round) {
                for (int length : lengths) {
                    if (round == 2 && length == 64)
                        for (CDelayLine* line : {&perSample, &block}) line->setDelay(55);
                    std::vector<float> want(length), got(length);
                    for (int i = 0; i < length; ++i) {
                        perSample.write(sampleAt(at + i));
                        // Without the tap the block must come back unchanged, though it is still
                        // written to the line.
                        want[i] = tapped ? perSample.tap(k) : sampleAt(at + i);
                        got[i] = sampleAt(at + i);
                    }
                    block.writeBlock(got.data(), length, tapped, k);
                    EXPECT_EQ(want, got) << k << " " << tapped << " at " << at;
                    at += length;
                }
                // The lines agree afterwards too.
                EXPECT_EQ(perSample.read(), block.read()) << k;
                EXPECT_EQ(perSample.tap(17), block.tap(17)) << k;
            }
        }
    }
}

}  // namespace
