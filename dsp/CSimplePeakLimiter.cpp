/*
 * Each sample is soft-shaped, its level looks up a target gain, and the running gain drops to that
 * target at once or climbs towards it by a fixed fraction. The gain is the state carried from
 * sample to sample, so the loops keep it in a local and store it back at the end. processBlocks
 * limits two independent channels with a gain each; processStereo drives both channels from one
 * gain.
 */
#include "CSimplePeakLimiter.h"

#include "DspCommon.h"
#include "FloatLanes.h"
#include "SoftShaper.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kCeilingLog = -0.005756462732485115;  // -0.05 dB
constexpr double kReleaseMs = 75.0;

// The fraction leaves 0.001 of the gap to the target after 75 ms: at 48000 that is 3600 steps,
// giving about 0.00192 per step.
double releaseFractionFor(int rate) { return 1.0 - std::pow(0.001, 1.0 / (rate * kReleaseMs * 0.001)); }

const InverseGainTable::SharedEntries& peakEntries() {
    // Built once, on first use, and shared by every limiter, since the entries depend only on the
    // ceiling.
    static const InverseGainTable::SharedEntries entries([](float* t) {
        const double cg = CSimplePeakLimiter::ceiling();
        for (int i = 0; i < InverseGainTable::kSize; ++i) {
            const float b = static_cast<float>(cg * i / 4096.0);
            // Below the ceiling the entry is the resting gain; from there up it is cg / b, so b
            // times the entry comes back to the ceiling. Where b is twice the ceiling the entry is
            // 0.5.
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
    // reset replaces this with the double-precision figure, so the last digits of the release may
    // differ between a new limiter and one that has been reset.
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

namespace {

// The shaped sample and its table position for each sample of a run, a
// non-finite sample marked by a NaN shaped value (a finite sample shapes to
// at most the shaper's peak) and position 0.
void shapeRun(const float* x, float* shaped, float* position, int n) {
    int i = 0;
#if TARNWELL_FLOAT_LANES
    typedef int32_t Bits __attribute__((vector_size(16)));
    const lanes::Quad peak = {kShaperPeak, kShaperPeak, kShaperPeak, kShaperPeak};
    const lanes::Quad nan = {NAN, NAN, NAN, NAN};
    const lanes::Quad zero = {0.0f, 0.0f, 0.0f, 0.0f};
    for (; i + 4 <= n; i += 4) {
        const lanes::Quad v = lanes::load<lanes::Quad>(x + i);
        const Bits bits = (Bits)v;  // the same bits, read as integers
        // An exponent field of all ones means infinity or NaN: 1.0f is 0x3f800000 and passes,
        // infinity is 0x7f800000 and fails. Whatever the failing lanes compute below is discarded
        // at the stores.
        const Bits finite = (bits & 0x7f800000) != 0x7f800000;
        const Bits magnitudeBits = bits & 0x7fffffff;
        const lanes::Quad magnitude = (lanes::Quad)magnitudeBits;
        const lanes::Quad cubic = v - v * v * v * 0.16666667f;
        const lanes::Quad held = v > 0.0f ? peak : -peak;
        const lanes::Quad s = magnitude > kShaperKnee ? held : cubic;
        const Bits shapedBits = (Bits)s & 0x7fffffff;
        const lanes::Quad level = (lanes::Quad)shapedBits * 4096.0f;
        lanes::store(shaped + i, finite ? s : nan);
        lanes::store(position + i, finite ? level : zero);
    }
#endif
    // Finishes the last one to three samples after the lanes, or the whole run where there are
    // none.
    for (; i < n; ++i) {
        if (!std::isfinite(x[i])) {
            // gainStep recognises the NaN, returns 0 and leaves the gain alone, so the position
            // beside it is never looked up.
            shaped[i] = NAN;
            position[i] = 0.0f;
            continue;
        }
        shaped[i] = softShape(x[i]);
        position[i] = std::fabs(shaped[i]) * 4096.0f;
    }
}

}  // namespace

// The shaping of a run four samples at a time, then the gains' recursions
// sample by sample: the steps of stepAtRest in their order.
void CSimplePeakLimiter::processBlocks(CSimplePeakLimiter& left, float* l, CSimplePeakLimiter& right, float* r,
                                       int n) {
    // Shaping has no memory between samples, so it can be done ahead in runs held on the stack;
    // 150 samples go as 64, 64 and 22.
    constexpr int kRun = 64;
    float shapedL[kRun], shapedR[kRun], positionL[kRun], positionR[kRun];
    float gl = left.gain_, gr = right.gain_;
    const float releaseL = static_cast<float>(left.releaseFraction_);
    const float releaseR = static_cast<float>(right.releaseFraction_);
    for (int start = 0; start < n; start += kRun) {
        const int m = n - start < kRun ? n - start : kRun;
        shapeRun(l + start, shapedL, positionL, m);
        shapeRun(r + start, shapedR, positionR, m);
        for (int i = 0; i < m; ++i) {
            l[start + i] = gainStep(shapedL[i], positionL[i], gl, releaseL, left.table_);
            r[start + i] = gainStep(shapedR[i], positionR[i], gr, releaseR, right.table_);
        }
    }
    left.gain_ = gl;
    right.gain_ = gr;
}

// Left goes first at each sample, so a left peak lowers the right sample beside it, while a right
// peak reaches the left channel only at the next sample.
void CSimplePeakLimiter::processStereo(float* left, float* right, int n) {
    float gain = gain_;
    const float release = static_cast<float>(releaseFraction_);
    for (int i = 0; i < n; ++i) {
        left[i] = stepAtRest(left[i], gain, release, table_);
        right[i] = stepAtRest(right[i], gain, release, table_);
    }
    gain_ = gain;
}
