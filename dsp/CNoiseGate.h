// Per-channel noise gate: a one-pole envelope of the rectified signal opens
// the gate at the threshold; the gate gain ramps linearly over the attack and
// release times, the release waits for the hold time, and a closed gate
// attenuates by the range instead of muting.
#pragma once

#include <cmath>

#include "DspCommon.h"

class CNoiseGate {
public:
    // The forms differ in their parameter mapping and in what process returns
    // (KSepia: the gate opening q; KGateExpander: the applied factor).
    enum class Form { KSepia, KGateExpander };

    explicit CNoiseGate(int sampleRate, Form form = Form::KSepia);
    virtual ~CNoiseGate() = default;

    virtual void setSampleRate(int rate);
    virtual void setParam(int type, float x);
    virtual float getParam(int type);
    virtual float process(int channel, float x, float* out);
    virtual float processStereo(float left, float right, float* outLeft, float* outRight);
    virtual void reset();

    // process over n samples of one channel in place, with the same bits;
    // result takes the last sample's return.
    void processBlock(int channel, float* v, int n, float* result);
    // processBlock of channel 0 over left and of channel 1 over right, with
    // the same bits; results[0..1] take each channel's last return.
    void processBlockStereo(float* left, float* right, int n, float* results);
    // The same, calling after(i) once sample i of both channels is gated, so
    // the next stage can share the loop and the recursions overlap.
    template <class After>
    void processBlockStereo(float* left, float* right, int n, float* results, After after) {
        if (n <= 0) return;
        Channel l = state[0], r = state[1];
        float rl = 0.0f, rr = 0.0f;
        for (int i = 0; i < n; ++i) {
            rl = gateSample(l, left[i]);
            rr = gateSample(r, right[i]);
            after(i);
        }
        state[0] = l;
        state[1] = r;
        results[0] = rl;
        results[1] = rr;
    }

private:
    struct Channel {
        int holdCounter = 0;
        int releaseCounter = 0;
        int attackCounter = 0;
        int closing = 0;
        int attackRunning = 0;
        float envelope = 0.0f;
        float q = 1.0f;
    };
    static void follow(Channel& s, float rectified);
    void step(Channel& s) const;
    float factor(const Channel& s) const;
    float gateSample(Channel& s, float& v) const;

    Form form;
    int sampleRate;
    float attackMs = 0.0f;
    float releaseMs = 0.0f;
    float threshold = 0.0f;
    float holdMs = 0.0f;
    // The ramp and hold lengths in samples, kept with the times and the rate.
    double attackN = 0.0, releaseN = 0.0, holdN = 0.0;
    void setLengths();
    float rangeDb = 0.0f;
    float rangeFactor = 0.0f;
    Channel state[2];
};

inline void CNoiseGate::follow(Channel& s, float rectified) {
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

inline float CNoiseGate::factor(const Channel& s) const { return (1.0f - s.q) * rangeFactor + s.q; }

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
