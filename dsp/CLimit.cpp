#include "CLimit.h"

#include "DspCommon.h"
#include "SoftShaper.h"

#include <cmath>

namespace {
constexpr float kCeiling = 1.0f;  // 10^0: 0 dB

// What process does to a sample while the gain rests at the ceiling.
inline float resting(float x) { return std::isfinite(x) ? softShape(x) : 0.0f; }

// resting over n samples in place.
void restingBlock(float* x, int n) {
    int i = 0;
#if TARNWELL_FLOAT_LANES
    for (; i + 4 <= n; i += 4) _mm_storeu_ps(x + i, finiteSoftShapeLanes(_mm_loadu_ps(x + i)));
#endif
    for (; i < n; ++i) x[i] = resting(x[i]);
}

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

// The shaper holds every level under kShaperPeak, below the table's first
// step, where both entries are the ceiling: the target is then the ceiling
// itself. A gain resting there stays there (1 + 0 * c is 1 for a finite
// coefficient c), so the output is the shaped sample times 1.
bool CLimit::restsAtCeiling() const {
    const float* t = table_.entries();
    return gain_ == kCeiling && t[0] == kCeiling && t[1] == kCeiling &&
           (mode_ == Release::Instant || std::isfinite(releaseCoefficient_));
}

void CLimit::processBlock(float* x, int n) {
    if (restsAtCeiling()) {
        restingBlock(x, n);
        return;
    }
    for (int i = 0; i < n; ++i) CLimit::process(x[i]);
}

void CLimit::processBlockStereo(float* left, float* right, int n) {
    if (restsAtCeiling()) {
        processBlock(left, n);
        processBlock(right, n);
        return;
    }
    for (int i = 0; i < n; ++i) {
        CLimit::process(left[i]);
        CLimit::process(right[i]);
    }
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
