// In-place output limiter: the soft shaper, then a gain from a table of
// inverse levels with instant attack and a release that closes the
// coefficient's share of the gap each sample (it recovers within a sample or
// two). The channel-strip form follows the target in both directions.
#pragma once

#include "InverseGainTable.h"

class CLimit {
public:
    enum class Release { Smoothed, Instant };

    explicit CLimit(Release release = Release::Smoothed);
    virtual ~CLimit() = default;

    virtual void reset();
    // rate 0 is taken as 44100.
    virtual void setRelease(float ms, int rate);
    // Limits x in place and returns the result. A non-finite x becomes 0
    // and leaves the gain as it was.
    virtual float process(float& x);
    // process over n samples in place, with the same bits and the same gain
    // after: the shaped level never reaches the table's second entry, where
    // the law still reads the ceiling, so from the ceiling the gain stays
    // there and each sample comes out as the shaped sample.
    void processBlock(float* x, int n);

    // The gain the table gives a shaped level.
    float target(float level) const { return table_.lookup(level); }
    float gain() const { return gain_; }

private:
    Release mode_;
    int sampleRate_ = 44100;
    double releaseCoefficient_ = 0.0;
    float gain_ = 1.0f;
    InverseGainTable table_;
};
