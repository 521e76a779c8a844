// Wavetable LFO with fixed tables and an output centred on 0.5: depth * entry
// + (1 - depth) * 0.5. Free-running, the rate is the phase step per sample;
// synchronised (sync not 0) it is the host's beats per second.
//
// The owner writes sync, and may write the phases and increments, directly.
// The destructor is not virtual: owners hold the LFO by value or as a base
// they never delete through.
#pragma once

#include "LfoWavetables.h"

#include <cstdint>

class LFO {
public:
    // How setRate turns a free-running x into a step: 4x over the LFO's own
    // rate (x = 1 runs at 4 Hz), or 4x over a fixed 96000 whatever the rate.
    enum class FreeStep { kOwnRate, kFixed96k };

    explicit LFO(int32_t sampleRate, FreeStep freeStep = FreeStep::kOwnRate);
    ~LFO();

    LFO(const LFO&) = delete;
    LFO& operator=(const LFO&) = delete;

    virtual void setRate(float x);
    virtual void setDepth(float x);
    virtual void setWave(float x);
    virtual void setTempoDivision(float x);
    virtual float nextValue(int channel);
    // n values of LFO::nextValue(channel) in a row, into out.
    void nextValues(int channel, float* out, int n);
    // The rate as a whole number; below 22050 it becomes 44100.
    virtual void setSampleRate(float rate);

    int32_t sampleRate() const { return sampleRate_; }
    float rate() const { return rate_; }
    double divisionFactor() const { return divisionFactor_; }
    float output() const { return output_; }

    float sync = 0.0f;
    double phase[2] = {0.0, 0.0};
    double increment[2] = {0.0, 0.0};

private:
    FreeStep freeStep_;
    int32_t sampleRate_;
    float rate_ = 0.0f;
    float depth_ = 0.0f;
    float wave_ = 0.0f;
    float output_ = 0.0f;
    double divisionFactor_ = 0.25;  // "1 Bar"
    LfoWavetables tables_;
};
