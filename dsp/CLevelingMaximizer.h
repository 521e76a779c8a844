// Stereo leveller: a 5 ms look-ahead delay, block levels measured as the
// signal enters it, and one gain steered in straight-line ramps towards the
// level at which the loudest recent block would sit at the ceiling, spread
// over three times the block spacing so that peaks may pass briefly; a
// release ramp back to unity, input and output gains and an optional clip
// at the output gain.
#pragma once

#include <memory>

class CLevelingMaximizer {
public:
    // Leveler: 4096-sample delay, block energy from the larger square, five
    // release steps. Warmth: 1024 samples, the larger magnitude, a
    // continuous release. Multiband: 1024 samples, the larger magnitude,
    // the five release steps.
    enum class Form { Leveler, Warmth, Multiband };

    CLevelingMaximizer(float sampleRate, Form form);
    virtual ~CLevelingMaximizer() = default;

    CLevelingMaximizer(const CLevelingMaximizer&) = delete;
    CLevelingMaximizer& operator=(const CLevelingMaximizer&) = delete;

    // type 0 input gain, 1 ceiling, 2 release, 3 the gain itself, 5 output
    // gain, 6 clip switch.
    virtual void setParam(int type, float x);
    // Returns the gain (not the smoothed gain).
    virtual float process(float left, float right, float* outLeft, float* outRight);
    // The look-ahead delay alone, so a bypass keeps the latency.
    virtual float delayOnly(float left, float right, float* outLeft, float* outRight);
    // process for its gain alone: the same gain and the same state, but no
    // sample enters or leaves the delay line.
    float processGain(float left, float right);
    // process over a stretch in place, with process's bits; gains[i]
    // receives what process returned for frame i.
    void processBlock(float* left, float* right, float* gains, int n);
    // processGain over a stretch; gains[i] receives its result for frame i.
    void processGainBlock(const float* left, const float* right, float* gains, int n);
    // Moves neither the look-ahead nor the block length.
    virtual void setSampleRate(float rate);
    virtual void reset();

    int lookAhead() const { return lookAhead_; }

private:
    // process's level measure, gain ramp and block step.
    void followLevel(float left, float right);
    // processBlock (Delay, out may be in) or processGainBlock (no out).
    template <bool Delay>
    void runStretch(const float* inLeft, const float* inRight, float* outLeft, float* outRight, float* gains, int n);
    static constexpr int kHistory = 16;

    void blockStep();
    float finishOutput(float y) const;

    Form form_;
    float sampleRate_;
    double release_ = 0.0;
    std::unique_ptr<float[]> left_;
    std::unique_ptr<float[]> right_;
    int length_;  // a power of two
    unsigned writePos_ = 0;
    unsigned historyPos_ = 0;
    int blockCounter_ = 0;
    int blockLength_;
    float history_[kHistory] = {};
    // ceiling_ / history_[k], valid while ratioCeiling_ is ceiling_; the
    // look-ahead divisors, valid while divisorRate_ is sampleRate_.
    float ratios_[kHistory] = {};
    float ratioCeiling_;
    double divisors_[10] = {};
    float divisorRate_;
    int lookAhead_;
    float slope_ = 0.0f;
    float blockEnergy_ = 0.0f;
    float gain_ = 0.0f;
    float smoothed_ = 0.0f;
    float ceiling_ = 1.0f;
    float inputGain_ = 1.0f;
    float outputGain_ = 0.0f;
    float clip_ = 0.0f;
};
