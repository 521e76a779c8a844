#include "CLimit.h"

#include "DspCommon.h"
#include "SoftShaper.h"

#include <cmath>

namespace {
constexpr float kCeiling = 1.0f;  // 10^0: 0 dB

const InverseGainTable::SharedEntries& limitEntries() {
    static const InverseGainTable::SharedEntries entries([](float* t) {
        t[0] = kCeiling;
        for (int i = 1; i < InverseGainTable::kSize; ++i) t[i] = kCeiling / static_cast<float>(i);
    });
    return entries;
}
}  // namespace

CLimit::CLimit(Release release) : mode_(release), table_(limitEntries(), kCeiling) {}

void CLimit::reset() { gain_ = kCeiling; }

void CLimit::setRelease(float ms, int rate) {
    sampleRate_ = rate == 0 ? 44100 : rate;
    releaseCoefficient_ = coefficient1Percent(samplesForMs(sampleRate_, ms));
}

namespace {

inline float limitStep(float x, float& gain, bool smoothed, double release, const InverseGainTable& table) {
    if (!std::isfinite(x)) return 0.0f;
    const float s = softShape(x);
    const float target = table.lookup(std::fabs(s));
    if (gain <= target && smoothed) {
        const double g = gain;
        gain = static_cast<float>(g + (static_cast<double>(target) - g) * release);
    } else {
        gain = target;
    }
    return gain * s;
}

}  // namespace

float CLimit::process(float& x) {
    x = limitStep(x, gain_, mode_ == Release::Smoothed, releaseCoefficient_, table_);
    return x;
}

void CLimit::processStereo(float* left, float* right, int n) {
    float gain = gain_;
    const bool smoothed = mode_ == Release::Smoothed;
    const double release = releaseCoefficient_;
    if (right)
        for (int i = 0; i < n; ++i) {
            left[i] = limitStep(left[i], gain, smoothed, release, table_);
            right[i] = limitStep(right[i], gain, smoothed, release, table_);
        }
    else
        for (int i = 0; i < n; ++i) left[i] = limitStep(left[i], gain, smoothed, release, table_);
    gain_ = gain;
}
