// Look-ahead peak maximiser: the signal is delayed by 5 ms while the peak of
// each block of about half a millisecond is measured as it enters; one gain
// is steered in straight-line ramps so the peaks leave the delay at or under
// the ceiling, and released back to unity at a set rate. Stereo operation
// interleaves both channels in one buffer; per-channel operation gives each
// channel its own buffer, with the gain shared.
#pragma once

#include "ZeroedSamples.h"

#include <memory>

class CMaximizer {
public:
    // The plug-ins' parameter mappings, output clamps and denormal guards.
    enum class Form { SkarnLimiter, SkarnHardLimiter, KMaximizer, KVintageMaximizer };

    CMaximizer(int sampleRate, Form form);
    virtual ~CMaximizer() = default;

    CMaximizer(const CMaximizer&) = delete;
    CMaximizer& operator=(const CMaximizer&) = delete;

    // type 1 ceiling, 2 release, 3 input gain of channel 0 (the only one in
    // stereo operation and in the one-gain forms), 4 input gain of channel 1,
    // 5 the hard limiter's brick-wall switch.
    virtual void setParam(int type, float x);
    virtual float getParam(int type);
    // One sample of channel 0 or 1; returns the smoothed gain.
    virtual float process(int channel, float x, float* out);
    virtual float processStereo(float left, float right, float* outLeft, float* outRight);
    // process(0, left[i]) then process(1, right[i]) for each frame, in
    // place, with process's bits; last receives what the last frame's two
    // calls returned.
    void processChannelsBlock(float* left, float* right, int n, float last[2]);
    // Neither resizes the buffers nor moves the look-ahead.
    virtual void setSampleRate(float rate);
    virtual void reset();

    // Samples between a sample's entry and its exit.
    int lookAhead() const { return lookAhead_; }

private:
    static constexpr int kHistory = 64;

    void blockStep();
    void advanceGain();
    float clampOutput(float y, bool stereo) const;
    float guardInput(float x) const;
    // The K forms: one input gain, the 1e-18 guards, outputs held to the ceiling.
    bool firstGeneration() const { return form_ == Form::KMaximizer || form_ == Form::KVintageMaximizer; }

    Form form_;
    int sampleRate_;
    float ceilingDb_ = 0.0f;
    double release_ = 0.0;
    ZeroedSamples buffers_[2];  // zeroed by the system
    bool written_ = false;      // since construction or the last reset
    int length_;  // a power of two
    unsigned writePos_[2] = {0, 0};
    unsigned historyPos_ = 0;
    int blockCounter_[2] = {0, 0};
    int blockLength_;
    float history_[kHistory] = {};
    int lookAhead_;
    float slope_ = 0.0f;
    float blockPeak_ = 0.0f;
    float gain_ = 1.0f;
    float smoothed_ = 1.0f;
    float ceiling_ = 0.0f;
    float inputGain_[2] = {0.0f, 0.0f};
    float brickWall_ = 0.0f;
};
