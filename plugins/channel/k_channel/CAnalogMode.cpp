/*
 * Scales each sample by a gain that pins loud samples to the make-up level, then smooths it
 * through two cascaded one-pole stages. setParam turns drive into the threshold and make-up that
 * process reads, and process hands the scaled sample to lowPass, which advances that channel's
 * state. Level and gain are single fields that both channels overwrite in turn.
 */
#include "CAnalogMode.h"

#include <cmath>

namespace {

const float kGuard = 1e-18f;

float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

}  // namespace

void CAnalogMode::setParam(int type, float x) {
    // NaN reads as 0, so no setting can poison the filter.
    x = std::isnan(x) ? 0.0f : clamp01(x);
    if (type == 0) {
        drive_ = x;
        const float g = -16.0f * x;
        threshold_ = (float)std::pow(10.0, (double)(g * 0.05f));
        // At x = 1 the threshold is 10^-0.8, about 0.158, and the make-up 0.8^10 * 0.9 + 0.1,
        // about 0.197.
        float base = 1.0f - 0.2f * x;
        float p = 1.0f;
        for (int i = 0; i < 10; ++i) p *= base;
        makeup_ = p * 0.9f + 0.1f;
    } else if (type == 1) {
        filterAmount_ = x;
    }
}

float CAnalogMode::getParam(int type) {
    if (type == 0) return threshold_;
    if (type == 1) return filterAmount_;
    return 0.0f;
}

float CAnalogMode::process(int channel, float x, float* out) {
    channel &= 1;
    const float xg = x + kGuard;
    level_ = std::fabs(xg);
    if (drive_ > 0.0f)
        gain_ = level_ > threshold_ ? makeup_ / level_ : makeup_ / threshold_;
    else
        gain_ = 1.0f;
    // k runs from 0.5 to 0.99; at 1, lowPass would multiply infinity by a q of 0 and store NaN.
    const float k = (float)((double)filterAmount_ * 0.49 + 0.5);
    const float y = lowPass(channel, xg * gain_, k, 0.0f) + kGuard;
    *out = y;
    return y;
}

void CAnalogMode::reset() {
    stage1_[0] = stage1_[1] = 0.0f;
    stage2_[0] = stage2_[1] = 0.0f;
    gain_ = 1.0f;
}

float CAnalogMode::lowPass(int channel, float x, float k, float q) {
    channel &= 1;
    const float feedback = (1.0f / (1.0f - k) + 1.0f) * q;
    const float s1 = stage1_[channel], s2 = stage2_[channel];
    const float s1n = s1 + k * ((x + kGuard - s1) + feedback * (s1 - s2));
    const float s2n = s2 + k * (s1n - s2);
    stage1_[channel] = s1n;
    stage2_[channel] = s2n;
    return s2n + kGuard;
}

void CAnalogMode::processBlockStereo(float* left, float* right, int n, float* results) {
    for (int i = 0; i < n; ++i) {
        results[0] = CAnalogMode::process(0, left[i], &left[i]);
        results[1] = CAnalogMode::process(1, right[i], &right[i]);
    }
}
