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

void CNoiseGate::follow(Channel& s, float rectified) {
    s.envelope = static_cast<float>(0.99 * s.envelope + 0.01 * rectified);
}

inline void CNoiseGate::step(Channel& s) const {
    if (s.envelope >= threshold) {
        s.holdCounter = 0;
        if (s.closing) {
            if (!s.attackRunning) {
                s.attackRunning = 1;
                // The ramp continues from the present gain.
                s.attackCounter = static_cast<int>(attackN * s.q);
            }
            if (s.attackCounter > attackN) {
                s.closing = 0;
                s.attackCounter = 0;
            } else {
                ++s.attackCounter;
                s.q = static_cast<float>(s.attackCounter / attackN);
            }
        }
    } else if (s.closing) {
        if (s.attackRunning) {
            s.attackRunning = 0;
            s.releaseCounter = static_cast<int>(releaseN * (1.0f - s.q));
        }
        if (!(s.releaseCounter > releaseN)) {
            ++s.releaseCounter;
            s.q = static_cast<float>(1.0 - s.releaseCounter / releaseN);
        }
    } else {
        ++s.holdCounter;
        if (s.holdCounter > holdN) {
            // The release starts with the next sample.
            s.closing = 1;
            s.holdCounter = 0;
            s.releaseCounter = 0;
            s.attackCounter = 0;
            s.q = 1.0f;
            s.attackRunning = 0;
        }
    }
    // The last step of a ramp can pass its end by a fraction of a step; the
    // opening stays within 0..1 so an open gate never amplifies.
    if (s.q < 0.0f) s.q = 0.0f;
    if (s.q > 1.0f) s.q = 1.0f;
}

float CNoiseGate::factor(const Channel& s) const { return (1.0f - s.q) * rangeFactor + s.q; }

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

// process's steps on one channel's state in a local; returns what process
// returns.
inline float CNoiseGate::gateSample(Channel& s, float& v) const {
    float x = v;
    if (!std::isfinite(x)) x = 0.0f;
    x = x + kDenormalGuard;
    follow(s, std::fabs(x));
    step(s);
    const float f = factor(s);
    v = f * x;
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

// The two channels' envelopes are independent recursions: stepped side by
// side, they overlap.
__attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
void CNoiseGate::processBlockStereo(float* left, float* right, int n, float* results) {
    if (n <= 0) return;
    Channel l = state[0], r = state[1];
    float rl = 0.0f, rr = 0.0f;
    for (int i = 0; i < n; ++i) {
        rl = gateSample(l, left[i]);
        rr = gateSample(r, right[i]);
    }
    state[0] = l;
    state[1] = r;
    results[0] = rl;
    results[1] = rr;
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
