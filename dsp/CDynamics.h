// Power-law compressor of the first-generation K plug-ins: an envelope on
// squares or magnitudes, a gain recomputed every third sample of a channel,
// a make-up factor, and a small resonant two-pole low-pass.
#pragma once

#include <cmath>

#include "AttackRelease.h"
#include "DspCommon.h"

class CDynamics {
public:
    // KSepia: the detector reads the raw sample.
    // KCompressor: every sample first passes the channel's low-pass, and the
    // linked stereo operation is used.
    enum class Form { KSepia, KCompressor };

    explicit CDynamics(int sampleRate, Form form = Form::KSepia);
    virtual ~CDynamics() = default;

    virtual float lowPass(int channel, float x, float f, float q);
    virtual void setParam(int type, float min, float max, float x, float power);
    virtual float getParam(int type);
    virtual float process(int channel, float peakMode, float x, float* out);
    virtual float processStereo(float peakMode, float left, float right, float* outLeft, float* outRight);
    // process(0, ...) then process(1, ...) for each of n samples in place,
    // with the same bits; results[0..1] take each channel's last return.
    void processBlockStereo(float peakMode, float* left, float* right, int n, float* results);

    // What processBlockStereo runs, a sample at a time, for a loop that
    // shares its samples with other stages: load, then step(0, left[i]) and
    // step(1, right[i]) for each i, then store.
    class StereoRun {
    public:
        StereoRun(CDynamics& owner, float peakMode);
        // process(k, peakMode, v, &v).
        __attribute__((always_inline)) void step(int k, float& v) {
            float x = v;
            if (!std::isfinite(x)) x = 0.0f;
            x = x + kDenormalGuard;
            if (smoothed) x = resonantLowPass(lowPass[k], x, kInputSmoothing, 0.0f);
            const float d = peak ? std::fabs(x) : x * x;
            const double c = env[k] < d ? attack : release;
            env[k] = (1.0 - c) * d + c * env[k];
            if (count[k] == 0) {
                lvl = std::sqrt(env[k]);
                float h = 1.0f;
                if (lvl >= floor) h = static_cast<float>(std::pow(inverse * lvl, power));
                if (h < 0.0f) h = kDenormalGuard;
                g[k] = h;
            }
            count[k] = (count[k] + 1) % kGainInterval;
            const float y = x * g[k] + kDenormalGuard;
            v = makeUpFactor * y;
        }
        // Writes the state back; results[0..1] take each channel's last return.
        void store(float* results);

    private:
        CDynamics& owner;
        bool peak, smoothed;
        double attack, release;
        float floor, inverse, makeUpFactor;
        double power;
        double env[2];
        int count[2];
        float g[2];
        double lvl;
        float lowPass[2][2];
    };
    virtual void setSampleRate(float rate);
    virtual void reset();

    // One step of the resonant low-pass on a caller's two stage states; with
    // q = 0 it is two cascaded one-pole low-passes of coefficient f.
    static float resonantLowPass(float state[2], float x, float f, float q);

    // The smoothing the KCompressor form applies before its detector.
    static constexpr float kInputSmoothing = 0.93f;

private:
    void detect(int channel, float peakMode, float x);
    static constexpr int kGainInterval = 3;

    Form form;
    int sampleRate;
    AttackRelease times;
    double envelope[2] = {0.0, 0.0};
    double level = 0.0;
    float gain[2] = {1.0f, 1.0f};
    // Position in the three-sample gain cycle; held modulo 3, so it never
    // overflows however long the stream runs.
    int counter[2] = {0, 0};
    float threshold = 0.0f;
    float ratio = 0.0f;
    float inverseThreshold = 0.0f;
    float exponent = 0.0f;
    float makeUp = 0.0f;
    float lowPassState[2][2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
};
