// Drive stage that divides each sample by the larger of a fast peak follower
// and a threshold: below the threshold a plain gain of makeup/threshold, above
// it the output flattens towards +-makeup. Raising the drive lowers the
// threshold (more gain, more clipping) and the makeup (less output).
//
// One follower serves both channels, so in stereo use each channel's peak
// includes the other channel's last sample.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "DspCommon.h"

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
    // The same steps over n frames of left and right, handing each frame's
    // two results to each(i, left, right) as they come out, so a caller's
    // per-frame loop runs fused with the drive's.
    template <class Each>
    void processFramesStereo(const float* left, const float* right, int n, Each each);

private:
    static constexpr int kHistoryLength = 16;
    static constexpr double kPeakCarry = 0.01;  // settles near 1.0101 * |x| on a steady level

    // One sample of process with the stage's state passed in.
    static float step(float x, double& peak, float* history, int32_t& position, double threshold, double makeup);

    double rangeDb_;
    std::array<std::array<float, kHistoryLength>, 2> history_{};
    std::array<int32_t, 2> position_{};
    double threshold_ = 0.0;
    double makeup_ = 0.0;
    double peak_ = 0.0;
};

inline float COverdrive::step(float x, double& peak, float* history, int32_t& position, double threshold,
                              double makeup) {
    // A non-finite sample would hold the shared follower at NaN or inf for good.
    if (!std::isfinite(x)) x = 0.0f;
    const double magnitude = std::fabs(x);
    if (peak < magnitude)
        peak = magnitude;
    else
        peak = kPeakCarry * peak + magnitude;
    history[position] = flushDenormal(x);
    const float stored = history[position];
    position = (position + 1) % kHistoryLength;
    // Silent until setDrive in the kSilent form: 0 * 0 / max(0, 0) must give 0, not NaN.
    const double divisor = peak > threshold ? peak : threshold;
    if (!(divisor > 0.0)) return 0.0f;
    return flushDenormal(static_cast<float>(stored * makeup / divisor));
}

template <class Each>
void COverdrive::processFramesStereo(const float* left, const float* right, int n, Each each) {
    double peak = peak_;
    int32_t positionL = position_[0], positionR = position_[1];
    const double threshold = threshold_, makeup = makeup_;
    for (int i = 0; i < n; ++i) {
        const float l = step(left[i], peak, history_[0].data(), positionL, threshold, makeup);
        const float r = step(right[i], peak, history_[1].data(), positionR, threshold, makeup);
        each(i, l, r);
    }
    peak_ = peak;
    position_[0] = positionL;
    position_[1] = positionR;
}
