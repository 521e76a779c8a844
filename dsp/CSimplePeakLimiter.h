// Output safety limiter: the soft shaper, then a table-driven peak gain
// with instant attack and a 75 ms release, holding the output at or below
// full scale (the gain rests at the -0.05 dB ceiling).
#pragma once

#include "InverseGainTable.h"

class CSimplePeakLimiter {
public:
    explicit CSimplePeakLimiter(int sampleRate);
    virtual ~CSimplePeakLimiter() = default;

    // Takes effect at the next reset.
    virtual void setSampleRate(float rate);
    virtual void reset();
    // out may alias x's storage. A non-finite x gives 0 and leaves the gain.
    virtual float process(float x, float* out);
    // process over n samples in place, with the same bits and the same gain
    // after: the shaped level never leaves the table's flat part, where the
    // target is the ceiling, so from the ceiling the gain stays there.
    void processBlock(float* x, int n);

    static double ceiling();
    // The gain the table gives a shaped level.
    float target(float level) const { return table_.lookup(level * 4096.0f); }
    float gain() const { return gain_; }

private:
    int sampleRate_;
    float gain_;
    InverseGainTable table_;
    double releaseFraction_;
};
