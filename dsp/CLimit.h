// In-place output limiter: the soft shaper, then a gain from a table of
// inverse levels with instant attack and a release that closes the
// coefficient's share of the gap each sample (it recovers within a sample or
// two). The channel-strip form follows the target in both directions.
#pragma once

#include <cmath>

#include "InverseGainTable.h"
#include "SoftShaper.h"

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
    // process over n samples in place, each with process's bits.
    void processBlock(float* x, int n);
    // process of left[i], then of right[i], for each i: both channels
    // through the one gain, as a per-sample loop over the channels runs it.
    void processBlockStereo(float* left, float* right, int n);
    // process over a stretch in place, left then right at each sample (right
    // may be null: left alone), with the gain held in a register: the same bits.
    void processStereo(float* left, float* right, int n);
    // The same, calling after(i) once sample i is limited, so work on other
    // chains (meters) overlaps the gain's own.
    template <class After>
    void processStereo(float* left, float* right, int n, After after) {
        float gain = gain_;
        const bool smoothed = mode_ == Release::Smoothed;
        const double release = releaseCoefficient_;
        for (int i = 0; i < n; ++i) {
            left[i] = step(left[i], gain, smoothed, release, table_);
            if (right) right[i] = step(right[i], gain, smoothed, release, table_);
            after(i);
        }
        gain_ = gain;
    }

    // The gain the table gives a shaped level.
    float target(float level) const { return table_.lookup(level); }
    float gain() const { return gain_; }

private:
    // True when no sample can move the gain: see processBlock.
    bool restsAtCeiling() const;
    static float step(float x, float& gain, bool smoothed, double release, const InverseGainTable& table) {
        if (!std::isfinite(x)) return 0.0f;
        const float s = softShape(x);
        const float target = table.lookup(std::fabs(s));
        if (gain <= target && smoothed) {
            const double g = gain;
            gain = static_cast<float>(g + (static_cast<double>(target) - g) * release);
        } else {
            gain = target;
        }
        return gain * s;
    }

    Release mode_;
    int sampleRate_ = 44100;
    double releaseCoefficient_ = 0.0;
    float gain_ = 1.0f;
    InverseGainTable table_;
};
