// Three-band crossover: a second-order low-pass gives the low band, a
// second-order high-pass the high band, and the mid band is the remainder,
// so the three always sum back to the input.
#pragma once

#include "BiquadSection.h"

class CXOverFilters {
public:
    static constexpr int kLowPass = 1;
    static constexpr int kHighPass = 2;

    explicit CXOverFilters(int sampleRate);
    virtual ~CXOverFilters() = default;

    virtual void setSampleRate(float rate);
    virtual void reset();
    virtual void setLowFreq(float hz);
    virtual void setHighFreq(float hz);
    virtual void split(int channel, float x, float* low, float* mid, float* high);
    virtual void splitStereo(float left, float right, float* lowLeft, float* lowRight, float* midLeft,
                             float* midRight, float* highLeft, float* highRight);
    // split over a stretch of both channels (left is channel 0), in place:
    // left and right come back as the mid band. Each band's sample comes
    // out with split's bits.
    void splitBlockStereo(float* left, float* right, float* lowLeft, float* lowRight, float* highLeft,
                          float* highRight, int n);
    virtual void designSection(int type, float hz, BiquadSection* section);
    virtual float tickSection(int channel, BiquadSection* section, float x);

private:
    BiquadSection lowPass{};
    BiquadSection highPass{};
    int sampleRate;
    float lowHz = 0.0f;
    float highHz = 0.0f;
};
