// Two kinds of warmth: a tube stage, an asymmetric square-root transfer curve
// (one formula for positive and one for negative samples, both derived from
// the drive) followed by a DC-blocking one-pole high-pass; and a tape stage,
// a gentle two-pole low-pass whose coefficient follows the tape switch.
#pragma once

#include <cmath>
#include <cstdint>

#include "DspCommon.h"

class CTubeWarmer {
public:
    enum ParamType { kDrive = 0, kTapeSwitch = 1 };

    explicit CTubeWarmer(int32_t sampleRate);
    virtual ~CTubeWarmer();

    // x normalised 0..1: kDrive sets D = 9.9x + 0.1 and the curve, kTapeSwitch
    // the tape factor (0.7 when x > 0, else 0.4).
    virtual void setParam(int type, float x);
    // kDrive gives D, kTapeSwitch the switch value, other types 0.
    virtual float getParam(int type) const;
    // The resonant two-pole low-pass of CDynamics on this object's own state.
    virtual float lowPass(int channel, float x, float f, float q);
    virtual float process(int channel, float x, float* out);
    virtual void processStereo(float left, float right, float* outLeft, float* outRight);
    virtual float processTape(int channel, float x, float* out);
    // Returns the right output.
    virtual float processTapeStereo(float left, float right, float* outLeft, float* outRight);
    // process and processTape over n samples of one channel in place, with
    // the same bits.
    void processBlock(int channel, float* v, int n);
    void processTapeBlock(int channel, float* v, int n);
    // Both channels at once, the same bits as the one-channel forms.
    void processBlockStereo(float* left, float* right, int n);
    void processTapeBlockStereo(float* left, float* right, int n);
    // The same, calling after(i) once sample i of both channels is out, so
    // work on other chains (output, meters) overlaps the low-pass's own.
    template <class After>
    __attribute__((optimize("no-tree-slp-vectorize", "no-tree-vectorize")))
    void processTapeBlockStereo(float* left, float* right, int n, After&& after) {
        const float f = tapeCoefficient();
        float l0 = lowPassState_[0][0], l1 = lowPassState_[0][1], r0 = lowPassState_[1][0], r1 = lowPassState_[1][1];
        // The caller's state in locals for the loop: the sample stores
        // cannot alias them.
        auto step = after;
        for (int i = 0; i < n; ++i) {
            left[i] = tapeStep(left[i], f, l0, l1);
            right[i] = tapeStep(right[i], f, r0, r1);
            step(i);
        }
        after = step;
        lowPassState_[0][0] = l0;
        lowPassState_[0][1] = l1;
        lowPassState_[1][0] = r0;
        lowPassState_[1][1] = r1;
    }
    // The high-pass follows at the next setParam(kDrive, ...).
    virtual void setSampleRate(float rate);
    // Zeroes the low-pass states; the tube stage keeps its previous values.
    virtual void reset();

private:
    float tapeCoefficient() const { return static_cast<float>(0.34 * tapeFactor_ + 0.65); }
    // One step of CDynamics::resonantLowPass with q = 0. Its feedback, +0,
    // is added to x - s0 there: x is flushed, so never -0, and x - s0 is
    // never -0 either (which the addition would turn into +0), so leaving it
    // out keeps every bit.
    static float tapeStep(float x, float f, float& s0, float& s1) {
        if (!std::isfinite(x)) x = 0.0f;
        x = flushDenormal(x);
        s0 = s0 + f * (x - s0) + kDenormalGuard;
        s1 = s1 + f * (s0 - s1) + kDenormalGuard;
        return flushDenormal(s1);
    }

    int32_t sampleRate_;
    float drive_ = 0.0f;
    float tapeSwitch_ = 0.0f;
    float tapeFactor_ = 0.0f;
    float previousCurve_[2] = {0.0f, 0.0f};
    float previousOutput_[2] = {0.0f, 0.0f};
    // Curve coefficients; R is the high-pass coefficient.
    float k_ = 0.0f, B_ = 0.0f, F_ = 0.0f, H_ = 0.0f, U_ = 0.0f, T_ = 0.0f, Q_ = 0.0f, W_ = 0.0f, V_ = 0.0f,
          P_ = 0.0f, R_ = 0.0f, L_ = 0.0f, N_ = 0.0f;
    float lowPassState_[2][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};  // per channel: first stage, second stage
};
