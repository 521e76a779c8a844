#include "COverdrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// The stage's law: threshold 10^(-range*drive/20), makeup (1 - drive)^10 * 0.6 + 0.4.
double thresholdFor(double rangeDb, double drive) { return std::pow(10.0, -rangeDb * drive / 20.0); }
double makeupFor(double drive) { return std::pow(1.0 - drive, 10.0) * 0.6 + 0.4; }

struct SteadyCase {
    double rangeDb;
    float drive;
    float level;
};

// On a steady level a the follower settles at a / (1 - 0.01), so the output
// settles at a * makeup / max(a / 0.99, threshold).
TEST(COverdriveTest, SteadyLevelsFollowTheTransferLaw) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const SteadyCase cases[] = {
        {25, 0.0f, 0.5f},  {25, 0.0f, 2.0f},  {25, 1.0f, 0.01f}, {25, 1.0f, 0.5f},
        {25, 0.5f, 0.1f},  {25, 0.5f, 0.9f},  {45, 1.0f, 0.01f}, {45, 1.0f, 0.001f},
        {45, 0.3f, 0.02f}, {45, 0.7f, 0.25f}, {25, -0.5f, 0.5f}, {25, kNaN, 0.7f},
        {45, -3.0f, 0.3f},
    };
    for (const auto& c : cases) {
        for (float sign : {1.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << "range " << c.rangeDb << " drive " << c.drive << " level "
                                            << sign * c.level);
            COverdrive drive(COverdrive::Start::kSilent, c.rangeDb);
            drive.setDrive(c.drive);
            const double d = c.drive > 0.0f ? c.drive : 0.0;  // below 0 or NaN: drive 0
            float out = 0.0f;
            for (int i = 0; i < 60; ++i) out = drive.process(0, sign * c.level);
            const double expected =
                sign * c.level * makeupFor(d) / std::max(c.level / 0.99, thresholdFor(c.rangeDb, d));
            EXPECT_NEAR(out, expected, 1e-5 * std::fabs(expected));
        }
    }
}

TEST(COverdriveTest, FirstSamplesAfterSilence) {
    struct Case {
        double rangeDb;
        float drive;
        float x;
    };
    const Case cases[] = {
        {25, 1.0f, 0.01f},  // below the threshold: gain 0.4 / 0.0562 = 7.1
        {25, 0.0f, 0.5f},   // drive 0 passes signals below full scale unchanged
        {25, 0.0f, 2.0f},   // and holds louder ones near 1
        {45, 0.5f, -0.004f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drive " << c.drive << " x " << c.x);
        COverdrive drive(COverdrive::Start::kUnityDrive, c.rangeDb);
        drive.setDrive(c.drive);
        for (int i = 0; i < 40; ++i) drive.process(0, 0.0f);
        const double expected =
            c.x * makeupFor(c.drive) / std::max<double>(std::fabs(c.x), thresholdFor(c.rangeDb, c.drive));
        EXPECT_NEAR(drive.process(0, c.x), expected, 1e-6 * std::fabs(expected) + 1e-9);
    }
    COverdrive unity;
    EXPECT_NEAR(unity.process(0, 0.01f) / 0.01f, 1.0, 1e-6);
}

// Both channels feed one follower: the right channel's divisor includes the
// left channel's last sample.
TEST(COverdriveTest, ChannelsShareOnePeakFollower) {
    COverdrive drive;
    drive.setDrive(0.5f);
    const double threshold = thresholdFor(25, 0.5);
    const double makeup = makeupFor(0.5);
    EXPECT_NEAR(drive.process(0, 1.0f), makeup / 1.0, 1e-6);
    const double peak = 0.01 * 1.0 + 0.3;  // the right sample is below the left one
    EXPECT_NEAR(drive.process(1, 0.3f), 0.3 * makeup / std::max(peak, threshold), 1e-6);
    const double peakAfterQuiet = 0.01 * peak + 0.05;
    EXPECT_NEAR(drive.process(0, -0.05f), -0.05 * makeup / std::max(peakAfterQuiet, threshold), 1e-6);
}

TEST(COverdriveTest, SilentFormIsSilentUntilSetDrive) {
    COverdrive drive(COverdrive::Start::kSilent);
    for (float x : {0.0f, 0.0f, 0.5f, -1.0f, 0.0f, 0.0f}) {
        const float out = drive.process(0, x);
        EXPECT_EQ(out, 0.0f) << x;  // never 0/0
        EXPECT_EQ(drive.process(1, 0.0f), 0.0f);
    }
    drive.setDrive(0.0f);
    for (int i = 0; i < 40; ++i) drive.process(0, 0.0f);
    EXPECT_NEAR(drive.process(0, 0.25f), 0.25f, 1e-7);
}

TEST(COverdriveTest, OutputNeverExceedsMakeup) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> sample(-4.0f, 4.0f);
    for (double range : {COverdrive::kNarrowRangeDb, COverdrive::kWideRangeDb}) {
        for (float d : {0.0f, 0.2f, 0.6f, 1.0f}) {
            COverdrive drive(COverdrive::Start::kUnityDrive, range);
            drive.setDrive(d);
            const double makeup = makeupFor(d);
            for (int i = 0; i < 20000; ++i) {
                const float x = (i / 997) % 3 == 0 ? 0.0f : sample(random) * static_cast<float>((i % 50) / 50.0);
                const float out = drive.process(i & 1, x);
                ASSERT_TRUE(std::isfinite(out));
                ASSERT_LE(std::fabs(out), makeup * (1.0 + 1e-6)) << "drive " << d << " sample " << i;
            }
        }
    }
}

// The owners set the drive at the top of every block; splitting a run into
// blocks of any size changes nothing.
TEST(COverdriveTest, BlockSplitInvariance) {
    const int blocks[] = {1, 64, 13, 512, 2, 300};
    COverdrive whole, split;
    whole.setDrive(0.45f);
    int n = 0;
    for (int size : blocks) {
        split.setDrive(0.45f);
        for (int i = 0; i < size; ++i, ++n) {
            const float x = 0.9f * static_cast<float>(std::sin(n * 0.021)) * static_cast<float>(n % 400) / 400.0f;
            ASSERT_EQ(split.process(n & 1, x), whole.process(n & 1, x)) << "sample " << n;
        }
    }
}

// processBlockStereo against process frame by frame, left then right, over
// rising and falling levels, a non-finite sample and uneven blocks, with the
// drive changed between blocks.
TEST(COverdriveTest, StereoBlockFormGivesThePerSampleBits) {
    COverdrive ref(COverdrive::Start::kUnityDrive, COverdrive::kWideRangeDb);
    COverdrive run(COverdrive::Start::kUnityDrive, COverdrive::kWideRangeDb);
    const int n = 3000;
    std::vector<float> left(n), right(n), wantL(n), wantR(n);
    for (int i = 0; i < n; ++i) {
        const float level = (i / 250) % 2 ? 1.4f : 0.05f;
        left[i] = level * static_cast<float>(std::sin(0.031 * i));
        right[i] = -0.6f * level * static_cast<float>(std::sin(0.017 * i + 0.4));
    }
    left[1234] = std::numeric_limits<float>::quiet_NaN();
    right[2001] = -std::numeric_limits<float>::infinity();
    for (int at = 0, b = 0; at < n; ++b) {
        const int takes[] = {512, 37, 5, 16, 1};
        const int take = std::min(takes[b % 5], n - at);
        const float drive = 0.15f * static_cast<float>(b % 7);
        ref.setDrive(drive);
        run.setDrive(drive);
        for (int i = at; i < at + take; ++i) {
            wantL[i] = ref.process(0, left[i]);
            wantR[i] = ref.process(1, right[i]);
        }
        run.processBlockStereo(&left[at], &right[at], take);
        at += take;
    }
    EXPECT_EQ(0, std::memcmp(left.data(), wantL.data(), n * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(right.data(), wantR.data(), n * sizeof(float)));
    // The follower and the positions carry on alike.
    EXPECT_EQ(run.process(0, 0.5f), ref.process(0, 0.5f));
    EXPECT_EQ(run.process(1, -0.25f), ref.process(1, -0.25f));
}

// A NaN or infinite sample gives silence and leaves the follower as a zero would.
TEST(COverdriveTest, NonFiniteSamplesDoNotLatch) {
    const float kInf = std::numeric_limits<float>::infinity();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), kInf, -kInf}) {
        COverdrive drive;
        COverdrive twin;
        drive.setDrive(0.4f);
        twin.setDrive(0.4f);
        const float signal[] = {0.3f, -0.2f, 0.0f, 0.6f, 0.1f, -0.9f, 0.05f};
        for (int i = 0; i < 7; ++i) {
            drive.process(0, signal[i]);
            twin.process(0, signal[i]);
        }
        EXPECT_EQ(drive.process(1, bad), 0.0f);
        twin.process(1, 0.0f);
        for (float x : signal) EXPECT_EQ(drive.process(0, x), twin.process(0, x));
    }
}

}  // namespace
