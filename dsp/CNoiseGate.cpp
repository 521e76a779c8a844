#include "CNoiseGate.h"

#include <cmath>

#include "DspCommon.h"
#include "RangeGuards.h"

namespace {
// Ranges at or below this are a full cut.
constexpr float kFullCutDb = -90.0f;
}  // namespace

CNoiseGate::CNoiseGate(int rate, Form f) : form(f), sampleRate(wholeSampleRate(rate)) { setLengths(); }

// A rate of 0 would make every ramp length 0 and the gain counter/0.
void CNoiseGate::setSampleRate(int rate) {
    sampleRate = wholeSampleRate(rate);
    setLengths();
}

void CNoiseGate::setLengths() {
    attackN = samplesForMs(sampleRate, attackMs);
    releaseN = samplesForMs(sampleRate, releaseMs);
    holdN = samplesForMs(sampleRate, holdMs);
}

void CNoiseGate::setParam(int type, float x) {
    x = clampUnit(x);
    const bool sepia = form == Form::KSepia;
    switch (type) {
    case 0:
        // A linear level, compared with the envelope.
        threshold = sepia ? 0.8f * x * x : 0.5f * x * x * x;
        break;
    case 1:
        attackMs = sepia ? 399.9f * x * x + 0.1f : 799.0f * x * x + 1.0f;
        break;
    case 2:
        releaseMs = sepia ? 3999.9f * x * x + 0.1f : 4950.0f * x * x + 50.0f;
        break;
    case 3:
        holdMs = sepia ? 2000.0f * x * x : 1000.0f * x * x;
        break;
    case 4:
        rangeDb = sepia ? 90.0f * x * x - 90.0f : 90.0f * std::pow(x, 0.1f) - 90.0f;
        rangeFactor = rangeDb <= kFullCutDb ? 0.0f : static_cast<float>(std::pow(10.0, rangeDb * 0.05));
        break;
    default:
        break;
    }
    setLengths();
}

float CNoiseGate::getParam(int type) {
    switch (type) {
    case 0: return threshold;
    case 1: return attackMs * 0.01f;
    case 2: return releaseMs * 0.01f;
    case 3: return holdMs * 0.01f;
    case 4: return rangeDb * 0.01f;
    default: return 0.0f;
    }
}

void CNoiseGate::follow(int k, float rectified) {
    envelope[k] = static_cast<float>(0.99 * envelope[k] + 0.01 * rectified);
}

void CNoiseGate::step(int k) {
    if (envelope[k] >= threshold) {
        holdCounter[k] = 0;
        if (closing[k]) {
            if (!attackRunning[k]) {
                attackRunning[k] = 1;
                // The ramp continues from the present gain.
                attackCounter[k] = static_cast<int>(attackN * q[k]);
            }
            if (attackCounter[k] > attackN) {
                closing[k] = 0;
                attackCounter[k] = 0;
            } else {
                ++attackCounter[k];
                q[k] = static_cast<float>(attackCounter[k] / attackN);
            }
        }
    } else if (closing[k]) {
        if (attackRunning[k]) {
            attackRunning[k] = 0;
            releaseCounter[k] = static_cast<int>(releaseN * (1.0f - q[k]));
        }
        if (!(releaseCounter[k] > releaseN)) {
            ++releaseCounter[k];
            q[k] = static_cast<float>(1.0 - releaseCounter[k] / releaseN);
        }
    } else {
        ++holdCounter[k];
        if (holdCounter[k] > holdN) {
            // The release starts with the next sample.
            closing[k] = 1;
            holdCounter[k] = 0;
            releaseCounter[k] = 0;
            attackCounter[k] = 0;
            q[k] = 1.0f;
            attackRunning[k] = 0;
        }
    }
    // The last step of a ramp can pass its end by a fraction of a step; the
    // opening stays within 0..1 so an open gate never amplifies.
    if (q[k] < 0.0f) q[k] = 0.0f;
    if (q[k] > 1.0f) q[k] = 1.0f;
}

float CNoiseGate::factor(int k) const { return (1.0f - q[k]) * rangeFactor + q[k]; }

float CNoiseGate::process(int channel, float x, float* out) {
    const int k = channel & 1;
    // A NaN or infinite sample would stay in the envelope and keep the gate
    // shut for good; it is taken as silence.
    if (!std::isfinite(x)) x = 0.0f;
    x = x + kDenormalGuard;
    follow(k, std::fabs(x));
    step(k);
    const float f = factor(k);
    *out = f * x;
    return form == Form::KGateExpander ? f : q[k];
}

float CNoiseGate::processStereo(float left, float right, float* outLeft, float* outRight) {
    if (!std::isfinite(left)) left = 0.0f;
    if (!std::isfinite(right)) right = 0.0f;
    const float l = left + kDenormalGuard;
    const float r = right + kDenormalGuard;
    const float m = l > r ? l : r;
    follow(0, std::fabs(m));
    step(0);
    const float f = factor(0);
    *outLeft = f * l;
    *outRight = f * r;
    return f;
}

void CNoiseGate::reset() {
    for (int k = 0; k < 2; ++k) {
        holdCounter[k] = 0;
        attackCounter[k] = 0;
        attackRunning[k] = 0;
        envelope[k] = 0.0f;
        closing[k] = 0;
        q[k] = 1.0f;
    }
}
