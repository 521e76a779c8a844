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
    if (!std::isfinite(x)) {
        x = 0.0f;
        return x;
    }
    const float s = softShape(x);
    const float target = table_.lookup(std::fabs(s));
    if (gain_ <= target && mode_ == Release::Smoothed) {
        const double g = gain_;
        gain_ = static_cast<float>(g + (static_cast<double>(target) - g) * releaseCoefficient_);
    } else {
        gain_ = target;
    }
    x = gain_ * s;
    return x;
}

void CLimit::processBlock(float* x, int n) {
    static_assert(kShaperPeak < 1.0f, "the shaped level stays below the table's second entry");
    const float* t = table_.entries();
    if (gain_ != kCeiling || t[0] != kCeiling || t[1] != kCeiling || !std::isfinite(releaseCoefficient_)) {
        for (int i = 0; i < n; ++i) process(x[i]);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float v = x[i];
        x[i] = std::isfinite(v) ? kCeiling * softShape(v) : 0.0f;
    }
}
