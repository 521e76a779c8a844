// Two-shelf tone control: a low shelf and a high shelf in double-precision
// sections, each skipped while its gain is exactly 0 dB.
#pragma once

#include "BiquadSection.h"

class CProgramEQ {
public:
    // KSepia adds 1e-18 to the result; KTapeWarmer flushes the input and each
    // stage instead, and runs both channels in one call.
    enum class Form { KSepia, KTapeWarmer };

    explicit CProgramEQ(int sampleRate, Form form = Form::KSepia);
    virtual ~CProgramEQ() = default;

    virtual void setBand(int band, float gainDb, float hz);
    virtual float process(int channel, float x, float* out);
    virtual float processStereo(float left, float right, float* outLeft, float* outRight);
    // process over n samples of channel 0 and 1 in place (right may be null:
    // left alone), a section at a time, with the same bits.
    void processBlock(float* left, float* right, int n);
    virtual void setSampleRate(float rate);
    virtual void reset();
    // Type 0 low shelf, 1 high shelf; other types only renormalise.
    virtual void designSection(int type, double hz, double gainDb, BiquadSection* section);
    virtual float tickSection(int channel, BiquadSection* section, float x);

private:
    // The KTapeWarmer chain: the input and each stage's output flushed.
    float tapeChain(int channel, float x);

    Form form;
    int sampleRate;
    float lowGainDb = 0.0f;
    float highGainDb = 0.0f;
    BiquadSection lowShelf{};
    double lowHz = 0.0;
    BiquadSection highShelf{};
    double highHz = 0.0;
};
