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
    const float y = step(x, gain_, static_cast<float>(releaseFraction_), table_);
    *out = y;
    return y;
}

void CSimplePeakLimiter::processBlocks(CSimplePeakLimiter& left, float* l, CSimplePeakLimiter& right, float* r,
                                       int n) {
    float gl = left.gain_, gr = right.gain_;
    const float releaseL = static_cast<float>(left.releaseFraction_);
    const float releaseR = static_cast<float>(right.releaseFraction_);
    for (int i = 0; i < n; ++i) {
        l[i] = stepAtRest(l[i], gl, releaseL, left.table_);
        r[i] = stepAtRest(r[i], gr, releaseR, right.table_);
    }
    left.gain_ = gl;
    right.gain_ = gr;
}

void CSimplePeakLimiter::processStereo(float* left, float* right, int n) {
    float gain = gain_;
    const float release = static_cast<float>(releaseFraction_);
    for (int i = 0; i < n; ++i) {
        left[i] = stepAtRest(left[i], gain, release, table_);
        right[i] = stepAtRest(right[i], gain, release, table_);
    }
    gain_ = gain;
}
