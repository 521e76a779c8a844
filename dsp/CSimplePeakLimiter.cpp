#include "CSimplePeakLimiter.h"

#include "DspCommon.h"
#include "SoftShaper.h"

#include <cmath>

namespace {

constexpr double kCeilingLog = -0.005756462732485115;  // -0.05 dB
constexpr double kReleaseMs = 75.0;

double releaseFractionFor(int rate) { return 1.0 - std::pow(0.001, 1.0 / (rate * kReleaseMs * 0.001)); }

const InverseGainTable::SharedEntries& peakEntries() {
    static const InverseGainTable::SharedEntries entries([](float* t) {
        const double cg = CSimplePeakLimiter::ceiling();
        for (int i = 0; i < InverseGainTable::kSize; ++i) {
            const float b = static_cast<float>(cg * i / 4096.0);
            t[i] = static_cast<double>(b) >= cg ? static_cast<float>((1.0 / b) * cg) : static_cast<float>(cg);
        }
    });
    return entries;
}

}  // namespace

double CSimplePeakLimiter::ceiling() { return std::exp(kCeilingLog); }

CSimplePeakLimiter::CSimplePeakLimiter(int sampleRate)
    : sampleRate_(sampleRate), gain_(static_cast<float>(ceiling())),
      table_(peakEntries(), static_cast<float>(4096.0 * ceiling())) {
    // The construction form takes the power in single precision.
    const float samples = static_cast<float>(sampleRate * 75) * 0.001f;
    releaseFraction_ = 1.0 - static_cast<double>(std::pow(0.001f, 1.0f / samples));
}

void CSimplePeakLimiter::setSampleRate(float rate) {
    const int r = wholeSampleRate(rate);
    if (r != sampleRate_) sampleRate_ = r;
}

void CSimplePeakLimiter::reset() {
    gain_ = static_cast<float>(ceiling());
    releaseFraction_ = releaseFractionFor(sampleRate_);
}

float CSimplePeakLimiter::process(float x, float* out) {
    if (!std::isfinite(x)) {
        *out = 0.0f;
        return 0.0f;
    }
    const float s = softShape(x);
    const float target = table_.lookup(std::fabs(s) * 4096.0f);
    if (gain_ <= target) {
        gain_ = gain_ + (target - gain_) * static_cast<float>(releaseFraction_);
    } else {
        gain_ = target;
    }
    const float y = s * gain_;
    *out = y;
    return y;
}

void CSimplePeakLimiter::processBlock(float* x, int n) {
    const float cg = static_cast<float>(ceiling());
    // Every entry a shaped level can read, the next one included, is the ceiling.
    static const bool flat = [] {
        const float* t = peakEntries().values;
        const float c = static_cast<float>(ceiling());
        const int top = static_cast<int>(kShaperPeak * 4096.0f) + 1;
        for (int i = 0; i <= top; ++i)
            if (t[i] != c) return false;
        return true;
    }();
    if (!flat || gain_ != cg || table_.entries() != peakEntries().values || !std::isfinite(releaseFraction_)) {
        for (int i = 0; i < n; ++i) process(x[i], &x[i]);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float v = x[i];
        x[i] = std::isfinite(v) ? softShape(v) * cg : 0.0f;
    }
}
