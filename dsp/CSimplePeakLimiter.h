// Output safety limiter: the soft shaper, then a table-driven peak gain
// with instant attack and a 75 ms release, holding the output at or below
// full scale (the gain rests at the -0.05 dB ceiling).
#pragma once

#include <cmath>

#include "InverseGainTable.h"
#include "SoftShaper.h"

class CSimplePeakLimiter {
public:
    explicit CSimplePeakLimiter(int sampleRate);
    virtual ~CSimplePeakLimiter() = default;

    // Takes effect at the next reset.
    virtual void setSampleRate(float rate);
    virtual void reset();
    // out may alias x's storage. A non-finite x gives 0 and leaves the gain.
    virtual float process(float x, float* out);
    // left.process over l and right.process over r for n samples in place,
    // side by side, the gains in locals.
    static void processBlocks(CSimplePeakLimiter& left, float* l, CSimplePeakLimiter& right, float* r, int n);
    // process over a stretch of both channels in place, left then right at
    // each sample, with the gain held in a register for the run: the same bits.
    void processStereo(float* left, float* right, int n);
    // The same, calling after(i) once sample i of both channels is limited,
    // so work on other chains (meters) overlaps the gain's own; after keeps
    // what its calls leave in it.
    template <class After>
    void processStereo(float* left, float* right, int n, After&& after) {
        float gain = gain_;
        const float release = static_cast<float>(releaseFraction_);
        for (int i = 0; i < n; ++i) {
            left[i] = stepAtRest(left[i], gain, release, table_);
            right[i] = stepAtRest(right[i], gain, release, table_);
            after(i);
        }
        gain_ = gain;
    }

    // The same over pairs that in(i, l, r) gives, handing each limited pair
    // to out(i, l, r), so the stages either side share the loop.
    template <class In, class Out>
    void processStereoThrough(int n, In in, Out out) {
        float gain = gain_;
        const float release = static_cast<float>(releaseFraction_);
        for (int i = 0; i < n; ++i) {
            float l, r;
            in(i, l, r);
            l = stepAtRest(l, gain, release, table_);
            r = stepAtRest(r, gain, release, table_);
            out(i, l, r);
        }
        gain_ = gain;
    }

    static double ceiling();
    // The gain the table gives a shaped level.
    float target(float level) const { return table_.lookup(level * 4096.0f); }
    float gain() const { return gain_; }

private:
    static float step(float x, float& gain, float release, const InverseGainTable& table) {
        if (!std::isfinite(x)) return 0.0f;
        const float s = softShape(x);
        const float target = table.lookup(std::fabs(s) * 4096.0f);
        gain = gain <= target ? gain + (target - gain) * release : target;
        return s * gain;
    }

    // step, taking the target where the gain equals it: the release step
    // gives gain + 0 = target there (the target is never 0), so the bits are
    // the same and the gain's recursion leaves the common case.
    static float stepAtRest(float x, float& gain, float release, const InverseGainTable& table) {
        if (!std::isfinite(x)) return 0.0f;
        const float s = softShape(x);
        const float target = table.lookup(std::fabs(s) * 4096.0f);
        gain = gain < target ? gain + (target - gain) * release : target;
        return s * gain;
    }

    // stepAtRest after the shaping: s the shaped sample (NaN for a
    // non-finite one) and position its table position.
    static float gainStep(float s, float position, float& gain, float release, const InverseGainTable& table) {
        if (s != s) return 0.0f;
        const float target = table.lookup(position);
        gain = gain < target ? gain + (target - gain) * release : target;
        return s * gain;
    }

    int sampleRate_;
    float gain_;
    InverseGainTable table_;
    double releaseFraction_;
};
