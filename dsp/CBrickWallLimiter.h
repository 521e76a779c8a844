// Output limiter data of the delay/modulation line: a table of inverse
// levels, a release fraction and one gain per channel, plus the per-sample
// step its users run on each output sample (soft shaper, instant attack,
// release towards the table's target).
#pragma once

#include "InverseGainTable.h"

class CBrickWallLimiter {
public:
    // Preset: 75 ms at 44100 Hz and both gains at 1. TableOnly: the owner
    // calls setRelease and reset before the first sample.
    enum class Start { Preset, TableOnly };

    explicit CBrickWallLimiter(Start start = Start::Preset);
    virtual ~CBrickWallLimiter() = default;

    virtual void setRelease(float ms, float rate);
    virtual void reset();

    // One output sample of channel 0 or 1; a user with one gain for both
    // channels passes channel 0 for each. The result is passed through the
    // denormal flush unless flush is false. A non-finite x gives 0 and
    // leaves the gain.
    float step(int channel, float x, bool flush = true);
    // step(0, left[i]) and step(1, right[i]) for n samples in place, flushed.
    void stepBlockStereo(float* left, float* right, int n);
    // step(0, left[i]) then step(0, right[i]) for n frames in place, flushed:
    // one gain for both channels.
    void stepBlockLinked(float* left, float* right, int n);

    float target(float shapedLevel) const { return table_.lookup(shapedLevel * 4096.0f); }
    double releaseFraction() const { return releaseFraction_; }
    float gain(int channel) const { return gains_[channel & 1]; }

private:
    double releaseFraction_ = 0.0;
    float gains_[2] = {1.0f, 1.0f};
    InverseGainTable table_;
};
