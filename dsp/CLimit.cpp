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

float CLimit::process(float& x) {
    x = step(x, gain_, mode_ == Release::Smoothed, releaseCoefficient_, table_);
    return x;
}

void CLimit::processStereo(float* left, float* right, int n) {
    float gain = gain_;
    const bool smoothed = mode_ == Release::Smoothed;
    const double release = releaseCoefficient_;
    if (right)
        for (int i = 0; i < n; ++i) {
            left[i] = step(left[i], gain, smoothed, release, table_);
            right[i] = step(right[i], gain, smoothed, release, table_);
        }
    else
        for (int i = 0; i < n; ++i) left[i] = step(left[i], gain, smoothed, release, table_);
    gain_ = gain;
}
