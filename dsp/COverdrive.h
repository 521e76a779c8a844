// Drive stage that divides each sample by the larger of a fast peak follower
// and a threshold: below the threshold a plain gain of makeup/threshold, above
// it the output flattens towards +-makeup. Raising the drive lowers the
// threshold (more gain, more clipping) and the makeup (less output).
//
// One follower serves both channels, so in stereo use each channel's peak
// includes the other channel's last sample.
#pragma once

#include <array>
#include <cstdint>

class COverdrive {
public:
    // Threshold at full drive, in dB below full scale.
    static constexpr double kNarrowRangeDb = 25.0;
    static constexpr double kWideRangeDb = 45.0;

    // kUnityDrive starts at drive 0 (threshold and makeup 1); kSilent leaves
    // both at 0, so the output is silent until the owner calls setDrive.
    enum class Start { kUnityDrive, kSilent };

    explicit COverdrive(Start start = Start::kUnityDrive, double rangeDb = kNarrowRangeDb);
    virtual ~COverdrive();

    // Zeroes both histories; positions and the follower stay.
    virtual void clear();
    // clear() and the peak follower at rest: what a resume leaves.
    void restart();
    // x is the normalised drive; below 0, or NaN, it is 0.
    virtual void setDrive(float x);
    virtual float process(int channel, float x);
    // process(0, left[i]) then process(1, right[i]) for n frames in place,
    // the follower and the positions in locals.
    void processBlockStereo(float* left, float* right, int n);

private:
    static constexpr int kHistoryLength = 16;

    double rangeDb_;
    std::array<std::array<float, kHistoryLength>, 2> history_{};
    std::array<int32_t, 2> position_{};
    double threshold_ = 0.0;
    double makeup_ = 0.0;
    double peak_ = 0.0;
};
