// Storage, reset, sample-rate handling, section design and section step
// shared by the small three-band tone equalisers (CVerbEqualizer, CSimpleEQ).
#pragma once

#include "BiquadSection.h"

class ThreeBandEqualizer {
public:
    static constexpr int kBands = 3;
    // designSection types.
    static constexpr int kLowShelf = 0;
    static constexpr int kHighShelf = 1;
    static constexpr int kPeaking = 2;

    virtual ~ThreeBandEqualizer() = default;

    virtual void reset();
    // Stores max(rate, 44100); the bands keep their designs unless the
    // derived class redesigns them in rateChanged.
    virtual void setSampleRate(int rate);
    virtual void setParam(int type, float x) = 0;
    virtual float process(int channel, float x, float* out) = 0;
    // Type 0 low shelf, 1 high shelf (slope 1), 2 peaking with alpha = sin w / (2Q).
    virtual void designSection(int type, double hz, double gainDb, double q, BiquadSection* section);
    // One direct-form-I step without the offsets of tickSection.
    virtual float tick(int channel, BiquadSection* section, float x);
    // n steps of ThreeBandEqualizer::tick over v in place, with the state
    // in registers for the run.
    static void tickBlock(int channel, BiquadSection* section, float* v, int n);
    // Two channels side by side, each as a block form of process: the guard
    // added, tick through its count sections in order, flushDenormal. left
    // and right may list the same sections when their channels differ.
    static void processBlockPair(BiquadSection* const* left, int leftChannel, float* l, BiquadSection* const* right,
                                 int rightChannel, float* r, int count, int n);

    int rate() const { return sampleRate; }

protected:
    explicit ThreeBandEqualizer(int sampleRate);
    virtual void rateChanged() {}

    BiquadSection sections[kBands] = {};
    int sampleRate;
    float gainDb[kBands] = {0.0f, 0.0f, 0.0f};
};
