/*
 * Moves a per-channel gain up or down by multiplication, depending on whether the sample's
 * magnitude reaches the threshold, and scales the sample by it. The attack and release factors
 * depend on both a time and the sample rate, so a change to either recomputes them. process and
 * processBlockStereo carry the same gain logic and must stay in step.
 */
#include "CGate.h"

#include <cmath>

#include "DspCommon.h"

namespace {

const float kGuard = 1e-18f;
const double kGuardD = (double)kGuard;
const float kFloor = 0.001f;
const float kHeldOpen = 0.017f;

float clamp01(float x) { return std::isnan(x) ? 0.0f : (x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x)); }

// Factor that changes a gain tenfold in ms milliseconds.
double tenfold(int rate, float ms) { return std::pow(10.0, 1.0 / ((double)(ms * 0.001f) * (double)rate)); }

}  // namespace

CGate::CGate(int sampleRate) : sampleRate_(wholeSampleRate(sampleRate)) {}

void CGate::computeAttack() {
    // Before any attack time is set the factor stays 1.
    if (attackMs_ > 0.0f) attackFactor_ = tenfold(sampleRate_, attackMs_) + kGuardD;
}

void CGate::computeRelease() {
    // The reciprocal makes the gain fall tenfold in releaseMs_. With no release time set the
    // factor stays 1 and the gate doesn't close.
    if (releaseMs_ > 0.0f) releaseFactor_ = 1.0 / (tenfold(sampleRate_, releaseMs_) + kGuardD) + kGuardD;
}

void CGate::setParam(int type, float x) {
    x = clamp01(x);
    switch (type) {
        case 0:
            // A higher x lowers the threshold: 0.5 gives about 0.033, and 1 gives about 0.0167,
            // which counts as held open. At 0 it is infinite, so finite samples only close the
            // gate.
            threshold_ = 1.0f / (60.0f * x);
            break;
        case 1:
            attackMs_ = 499.0f * x * x + 1.0f;
            computeAttack();
            break;
        case 2:
            releaseMs_ = 4950.0f * x * x + 50.0f;
            computeRelease();
            break;
        default:
            break;
    }
}

float CGate::getParam(int type) {
    switch (type) {
        case 0: return threshold_;
        case 1: return attackMs_ * 0.01f;
        case 2: return releaseMs_ * 0.01f;
        default: return 0.0f;
    }
}

void CGate::setSampleRate(float rate) {
    sampleRate_ = wholeSampleRate(rate);
    computeAttack();
    computeRelease();
}

void CGate::reset() { gain_[0] = gain_[1] = 1.0f; }

float CGate::process(int channel, float x, float* out) {
    const int c = channel & 1;
    const float xg = x + kGuard;
    const float a = std::fabs(xg);
    float& g = gain_[c];
    // The last step may carry the gain slightly past 1, where growth stops. Opening from 0.001
    // takes three tenfold steps, thus about three attack times.
    if (a >= threshold_ && g < 1.0f) g = (float)(g * attackFactor_);
    if (a < threshold_) {
        const float t = (float)(g * releaseFactor_);
        // A step that would reach the floor is dropped, not clamped. The gain thus stays above 0,
        // from where multiplying could not raise it again.
        if (t > kFloor) g = t;
    }
    // This comes after both steps so that it overrides them; the initial threshold of 0 also lands
    // here.
    if (threshold_ <= kHeldOpen) g = 1.0f;
    if (g < 0.0f) g = kGuard;
    *out = xg * g;
    return g;
}

// process for both channels side by side, the settings and gains in locals.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CGate::processBlockStereo(float* left, float* right, int n, float* results) {
    if (n <= 0) return;
    const float threshold = threshold_;
    const double attack = attackFactor_, release = releaseFactor_;
    const bool heldOpen = threshold <= kHeldOpen;
    auto step = [&](float& g, float x) {
        const float xg = x + kGuard;
        const float a = std::fabs(xg);
        if (a >= threshold && g < 1.0f) g = (float)(g * attack);
        if (a < threshold) {
            const float t = (float)(g * release);
            if (t > kFloor) g = t;
        }
        if (heldOpen) g = 1.0f;
        if (g < 0.0f) g = kGuard;
        return xg * g;
    };
    float l = gain_[0], r = gain_[1];
    for (int i = 0; i < n; ++i) {
        left[i] = step(l, left[i]);
        right[i] = step(r, right[i]);
    }
    gain_[0] = results[0] = l;
    gain_[1] = results[1] = r;
}
