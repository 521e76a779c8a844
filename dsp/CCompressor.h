// Soft-knee compressor: an RMS level over 64 entries taken every third
// sample, a per-channel attack/release envelope on that level, a 20 dB knee,
// a ratio and a make-up gain. Decibel conversions go through two shared
// 1024-point tables with linear interpolation.
#pragma once

#include "AttackRelease.h"

class CCompressor {
public:
    // The forms differ in the threshold scale, the make-up law, an envelope
    // flush, and whether the output uses the gain scaled by (1 - q).
    enum class Form { KChannel, KCompressor, KVintageCompressor };

    static constexpr int kTableSize = 1024;
    static constexpr int kRmsSize = 64;

    explicit CCompressor(int sampleRate, Form form = Form::KChannel);
    virtual ~CCompressor();
    CCompressor(const CCompressor&) = delete;
    CCompressor& operator=(const CCompressor&) = delete;

    virtual void setParam(int type, float min, float max, float x, float power);
    virtual float getParam(int type);
    virtual float process(int channel, float peakMode, float x, float* out);
    virtual float processStereo(float peakMode, float left, float right, float* outLeft, float* outRight);
    virtual void setSampleRate(float rate);
    virtual void reset();

    // count compressors side by side over a stretch of n frames, in place:
    // compressor j steps process(0, peakModes[j], ...) over left[j][i], then
    // process(1, ...) over right[j][i], frame after frame, with process's
    // bits. The compressors are independent of each other, so each runs
    // over the whole stretch in turn. lastScaled[j] receives what the last
    // frame's two calls returned. count is 1 to 4.
    static void processStereoBlocks(CCompressor* const* compressors, const float* peakModes, int count,
                                    float* const* left, float* const* right, int n, float (*lastScaled)[2]);

    // Table conversions; every input, NaN and infinities included, reads
    // inside the tables.
    static float lin(float db);
    static float dB(float y);

    // Table contents: T[i] = 10^((i * 97/1024 - 73) / 20) + 1e-18 and
    // D[i] = 20 log10(i * 9/1024 + 2e-10) + 1e-18.
    static const float* linTable();
    static const float* dbTable();

private:
    struct Lane;
    template <int K>
    static void runStereoLanes(CCompressor* const* compressors, const float* peakModes, float* const* left,
                               float* const* right, int n, float (*lastScaled)[2]);

    void detect(int channel, float peakMode, float x);
    float scaledGain(float g) const;
    float makeUpFactor() const;

    Form form;
    int sampleRate;
    float* rms;
    int rmsIndex = 0;
    float rmsSum = 0.0f;
    AttackRelease times;
    double envelope[2] = {0.0, 0.0};
    double level = 0.0;
    // Position in the three-sample detector cycle, held modulo 3.
    int counter[2] = {0, 0};
    float gain[2] = {1.0f, 1.0f};
    float thresholdDb = 0.0f;
    // The envelope levels at the knee's ends, lin(threshold -+ half width),
    // kept with the threshold.
    float kneeLow = 0.0f, kneeHigh = 0.0f;
    void setKnee();
    float slope = 0.0f;
    // KVintageCompressor: the factor itself; the other forms: applied as 1 + makeUp.
    float makeUp = 0.0f;
    float ratio = 0.0f;
};
