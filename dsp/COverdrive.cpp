#include "COverdrive.h"

#include "DspCommon.h"

#include <cmath>

namespace {

constexpr double kPeakCarry = 0.01;  // settles near 1.0101 * |x| on a steady level

}  // namespace

COverdrive::COverdrive(Start start, double rangeDb) : rangeDb_(rangeDb) {
    if (start == Start::kUnityDrive) setDrive(0.0f);
    clear();
}

COverdrive::~COverdrive() = default;

void COverdrive::clear() {
    for (auto& channel : history_) channel.fill(0.0f);
}

void COverdrive::restart() {
    clear();
    peak_ = 0.0;
}

void COverdrive::setDrive(float x) {
    const double drive = x > 0.0f ? x : 0.0f;
    threshold_ = dbToFactor(-rangeDb_ * drive);
    makeup_ = std::pow(static_cast<float>(1.0 - drive), 10.0f) * 0.6 + 0.4;
}

namespace {

// One sample of process with the follower passed in; stored takes the
// sample the history keeps.
inline float driveStep(float x, double& peak, float& stored, double threshold, double makeup) {
    if (!std::isfinite(x)) x = 0.0f;
    const double magnitude = std::fabs(x);
    if (peak < magnitude)
        peak = magnitude;
    else
        peak = kPeakCarry * peak + magnitude;
    stored = flushDenormal(x);
    const double divisor = peak > threshold ? peak : threshold;
    if (!(divisor > 0.0)) return 0.0f;
    return flushDenormal(static_cast<float>(stored * makeup / divisor));
}

}  // namespace

void COverdrive::processBlockStereo(float* left, float* right, int n) {
    // The history keeps only the last samples each channel stored, so the
    // frames write it once at the end; the loop keeps the follower alone.
    static_assert((kHistoryLength & (kHistoryLength - 1)) == 0, "the frames index the history by a mask");
    float last[2][kHistoryLength];
    double peak = peak_;
    const double threshold = threshold_, makeup = makeup_;
    for (int i = 0; i < n; ++i) {
        left[i] = driveStep(left[i], peak, last[0][i & (kHistoryLength - 1)], threshold, makeup);
        right[i] = driveStep(right[i], peak, last[1][i & (kHistoryLength - 1)], threshold, makeup);
    }
    for (int c = 0; c < 2; ++c) {
        for (int i = n > kHistoryLength ? n - kHistoryLength : 0; i < n; ++i)
            history_[c][(position_[c] + i) % kHistoryLength] = last[c][i & (kHistoryLength - 1)];
        position_[c] = (position_[c] + n) % kHistoryLength;
    }
    peak_ = peak;
}

float COverdrive::process(int channel, float x) {
    // A non-finite sample would hold the shared follower at NaN or inf for good.
    if (!std::isfinite(x)) x = 0.0f;
    const double magnitude = std::fabs(x);
    if (peak_ < magnitude)
        peak_ = magnitude;
    else
        peak_ = kPeakCarry * peak_ + magnitude;

    const int k = channel != 0;
    int32_t& position = position_[k];
    history_[k][position] = flushDenormal(x);
    const float stored = history_[k][position];
    position = (position + 1) % kHistoryLength;

    // Silent until setDrive in the kSilent form: 0 * 0 / max(0, 0) must give 0, not NaN.
    const double divisor = peak_ > threshold_ ? peak_ : threshold_;
    if (!(divisor > 0.0)) return 0.0f;
    return flushDenormal(static_cast<float>(stored * makeup_ / divisor));
}
