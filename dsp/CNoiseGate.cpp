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

float CNoiseGate::process(int channel, float x, float* out) {
    Channel& s = state[channel & 1];
    // A NaN or infinite sample would stay in the envelope and keep the gate
    // shut for good; it is taken as silence.
    if (!std::isfinite(x)) x = 0.0f;
    x = x + kDenormalGuard;
    follow(s, std::fabs(x));
    step(s);
    const float f = factor(s);
    *out = f * x;
    return form == Form::KGateExpander ? f : s.q;
}

void CNoiseGate::processBlock(int channel, float* v, int n, float* result) {
    if (n <= 0) return;
    Channel s = state[channel & 1];
    float r = 0.0f;
    for (int i = 0; i < n; ++i) r = gateSample(s, v[i]);
    state[channel & 1] = s;
    *result = r;
}

__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CNoiseGate::processBlockStereo(float* left, float* right, int n, float* results) {
    processBlockStereo(left, right, n, results, [](int) {});
}

float CNoiseGate::processStereo(float left, float right, float* outLeft, float* outRight) {
    if (!std::isfinite(left)) left = 0.0f;
    if (!std::isfinite(right)) right = 0.0f;
    const float l = left + kDenormalGuard;
    const float r = right + kDenormalGuard;
    const float m = l > r ? l : r;
    follow(state[0], std::fabs(m));
    step(state[0]);
    const float f = factor(state[0]);
    *outLeft = f * l;
    *outRight = f * r;
    return f;
}

// The release counter is kept: it is set again before it is next read.
void CNoiseGate::reset() {
    for (Channel& s : state) {
        const int release = s.releaseCounter;
        s = Channel();
        s.releaseCounter = release;
    }
}
