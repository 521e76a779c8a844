#include "CTubeWarmer.h"

#include "ArcCurve.h"
#include "CDynamics.h"
#include "DspCommon.h"
#include "RangeGuards.h"

#include <cmath>

namespace {

constexpr int32_t kDefaultRate = 44100;
constexpr float kDeadZone = 1e-9f;

// Square root of the magnitude, 0 inside the dead zone.
float safeSqrt(float v) {
    if (v > kDeadZone) return std::sqrt(v);
    if (v >= -kDeadZone) return 0.0f;
    return std::sqrt(-v);
}

// Stored values that fall into the dead zone become exactly 0, so silence
// settles to silence.
float deadZone(float v) { return (v >= -kDeadZone && v <= kDeadZone) ? 0.0f : v; }

}  // namespace

CTubeWarmer::CTubeWarmer(int32_t sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate) {
    setParam(kDrive, 0.0f);
    setParam(kTapeSwitch, 0.0f);
}

CTubeWarmer::~CTubeWarmer() = default;

void CTubeWarmer::setParam(int type, float x) {
    if (type == kTapeSwitch) {
        tapeSwitch_ = x;
        tapeFactor_ = x > 0.0f ? 0.7f : 0.4f;
        return;
    }
    if (type != kDrive) return;

    // Past x = 1.2, k falls to 1 where G is 0 and the curve divides by zero;
    // below 0, D reaches 0.
    drive_ = 9.9f * clampUnit(x) + 0.1f;
    k_ = 12.0f / drive_;
    B_ = 47.272728f * k_;
    const float e = 2.0f * k_ * k_ - 1.0f;
    const float rootE = safeSqrt(e);
    F_ = 1.0f + rootE;
    H_ = (2.0f - F_) * 0.5f;
    Q_ = (k_ * k_ - F_ + 1.0f) * 0.5f;
    const float G = safeSqrt(2.0f * rootE - 2.0f * k_ * k_);
    P_ = F_ / G;
    L_ = P_ * P_ + 1.0f;
    const float scaledRate = 0.1f * static_cast<float>(sampleRate_);
    R_ = scaledRate / (scaledRate + 1.0f);
    const float rootL = safeSqrt(L_);
    T_ = -B_ / rootL;
    W_ = B_ * B_ / L_;
    U_ = 2.0f * (P_ / rootL) * B_;
    V_ = 2.0f * T_ + safeSqrt(4.0f * B_ * B_ / L_ + 2.0f * U_ - 1.0f);
    N_ = 2.0f / (V_ + 1.0f);
}

float CTubeWarmer::getParam(int type) const {
    if (type == kDrive) return drive_;
    if (type == kTapeSwitch) return tapeSwitch_;
    return 0.0f;
}

float CTubeWarmer::lowPass(int channel, float x, float f, float q) {
    return CDynamics::resonantLowPass(lowPassState_[channel != 0], x, f, q);
}

float CTubeWarmer::process(int channel, float x, float* out) {
    const int j = channel != 0;
    // A non-finite sample would stay in the high-pass for good.
    if (!std::isfinite(x)) x = 0.0f;
    x = flushDenormal(x);
    float a;
    if (x >= 0.0f)
        a = N_ * (H_ + safeSqrt((F_ - x) * x + Q_));
    else
        a = -N_ * (T_ + safeSqrt(W_ - (x + U_) * x));
    float y = (a - previousCurve_[j] + previousOutput_[j]) * R_;
    if (y < -1.0f) y = -1.0f;  // there is no upper clamp
    const float result = flushDenormal(y);
    previousCurve_[j] = deadZone(a);
    previousOutput_[j] = deadZone(y);
    if (out) *out = result;
    return result;
}

void CTubeWarmer::processStereo(float left, float right, float* outLeft, float* outRight) {
    process(0, left, outLeft);
    process(1, right, outRight);
}

float CTubeWarmer::processTape(int channel, float x, float* out) {
    if (!std::isfinite(x)) x = 0.0f;
    const float coefficient = static_cast<float>(0.34 * tapeFactor_ + 0.65);
    const float result = flushDenormal(lowPass(channel, flushDenormal(x), coefficient, 0.0f));
    if (out) *out = result;
    return result;
}

float CTubeWarmer::processTapeStereo(float left, float right, float* outLeft, float* outRight) {
    processTape(0, left, outLeft);
    return processTape(1, right, outRight);
}

namespace {

// One step of the tube stage's high-pass; returns the output sample.
inline float tubeHighPass(float a, float R, float& curve, float& output) {
    float y = (a - curve + output) * R;
    if (y < -1.0f) y = -1.0f;  // there is no upper clamp
    curve = deadZone(a);
    output = deadZone(y);
    return flushDenormal(y);
}

constexpr int kRun = 64;

}  // namespace

// The curve depends on the sample alone, so it is taken for a run of
// samples first, four at a time, and only the high-pass runs sample after
// sample. Its arguments are never NaN for a cleaned sample, so the curve's
// guarded root is safeSqrt there.
void CTubeWarmer::processBlock(int channel, float* v, int n) {
    const int j = channel != 0;
    const ArcCurve curveOf{N_, H_, F_, Q_, T_, W_, U_};
    const float R = R_;
    float curve = previousCurve_[j], output = previousOutput_[j];
    float a[kRun];
    for (int start = 0; start < n; start += kRun) {
        const int m = n - start < kRun ? n - start : kRun;
        float* x = v + start;
        curveOf.run(x, a, m, true);
        for (int i = 0; i < m; ++i) x[i] = tubeHighPass(a[i], R, curve, output);
    }
    previousCurve_[j] = curve;
    previousOutput_[j] = output;
}

// Both channels' high-passes side by side: two independent recursions.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CTubeWarmer::processBlockStereo(float* left, float* right, int n) {
    const ArcCurve curveOf{N_, H_, F_, Q_, T_, W_, U_};
    const float R = R_;
    float lc = previousCurve_[0], lo = previousOutput_[0], rc = previousCurve_[1], ro = previousOutput_[1];
    float a[kRun], b[kRun];
    for (int start = 0; start < n; start += kRun) {
        const int m = n - start < kRun ? n - start : kRun;
        float* l = left + start;
        float* r = right + start;
        curveOf.run(l, a, m, true);
        curveOf.run(r, b, m, true);
        for (int i = 0; i < m; ++i) {
            l[i] = tubeHighPass(a[i], R, lc, lo);
            r[i] = tubeHighPass(b[i], R, rc, ro);
        }
    }
    previousCurve_[0] = lc;
    previousOutput_[0] = lo;
    previousCurve_[1] = rc;
    previousOutput_[1] = ro;
}

void CTubeWarmer::processTapeBlock(int channel, float* v, int n) {
    const float f = tapeCoefficient();
    float* state = lowPassState_[channel != 0];
    float s0 = state[0], s1 = state[1];
    for (int i = 0; i < n; ++i) v[i] = tapeStep(v[i], f, s0, s1);
    state[0] = s0;
    state[1] = s1;
}

void CTubeWarmer::processTapeBlockStereo(float* left, float* right, int n) {
    struct Nothing {
        void operator()(int) const {}
    } nothing;
    processTapeBlockStereo(left, right, n, nothing);
}

void CTubeWarmer::setSampleRate(float rate) {
    // Not a rate: keep the high-pass coefficient finite and below 1.
    if (!(rate >= 1.0f && rate < 2147483520.0f)) {
        sampleRate_ = kDefaultRate;
        return;
    }
    sampleRate_ = static_cast<int32_t>(rate);
}

void CTubeWarmer::reset() {
    for (auto& state : lowPassState_) state[0] = state[1] = 0.0f;
}
