// Seven-section equaliser: low and high shelves, three peaking bands, a
// high-pass and a low-pass, each with its own switch; a shelf or peak whose
// gain is exactly 0 dB is skipped.
#pragma once

#include "BiquadSection.h"

class CParametricEQ {
public:
    // KChannel runs every section; KVintageCompressor only the shelves and
    // the pass filters, flushing after each, and has a stereo operation.
    enum class Form { KChannel, KVintageCompressor };

    // setBand types.
    static constexpr int kLowPass = 1;
    static constexpr int kHighPass = 2;
    static constexpr int kBandPass = 3;
    static constexpr int kAllPass = 4;
    static constexpr int kNotch = 5;
    static constexpr int kPeaking = 6;
    static constexpr int kLowShelf = 7;
    static constexpr int kHighShelf = 8;
    static constexpr int kPeaks = 3;

    explicit CParametricEQ(int sampleRate, Form form = Form::KChannel);
    virtual ~CParametricEQ() = default;

    virtual void setBand(int type, float gainDb, float hz, float bandwidth, int band, float on);
    virtual float process(int channel, float x, float* out);
    virtual void processStereo(float left, float right, float* outLeft, float* outRight);
    // process over a stretch of both channels in place (left is channel 0),
    // the sections side by side; every sample comes out with process's bits.
    void processBlockStereo(float* left, float* right, int n);
    virtual void setSampleRate(float rate);
    virtual void reset();
    virtual void designSection(int type, double hz, double gainDb, double bandwidth, BiquadSection* section);
    virtual float tickSection(int channel, BiquadSection* section, float x);

private:
    struct Filter {
        BiquadSection section{};
        double hz = 0.0;
    };

    float vintageChain(int channel, float x);

    Form form;
    int sampleRate;
    float highShelfOn = 0.0f;
    float lowShelfOn = 0.0f;
    float peakOn[kPeaks] = {0.0f, 0.0f, 0.0f};
    float lowPassOn = 0.0f;
    float highPassOn = 0.0f;
    float lowShelfDb = 0.0f;
    float peakDb[kPeaks] = {0.0f, 0.0f, 0.0f};
    float highShelfDb = 0.0f;
    Filter lowShelf;
    Filter highShelf;
    Filter peak[kPeaks];
    Filter lowPass;
    Filter highPass;
};
