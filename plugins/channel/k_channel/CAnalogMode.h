// Colour stage of the channel strip: a hard clipper with make-up gain whose
// edges a two-pole smoothing low-pass rounds off. One instance serves both
// channels; the filter keeps per-channel state.
#pragma once

class CAnalogMode {
public:
    CAnalogMode() = default;
    virtual ~CAnalogMode() = default;

    // x is clamped to [0, 1]. Type 0: drive; type 1: smoothing amount.
    virtual void setParam(int type, float x);
    // Type 0: the clip threshold; type 1: the smoothing amount.
    virtual float getParam(int type);
    virtual float process(int channel, float x, float* out);
    // process over n samples of both channels in place, left and right by
    // turns, with the same bits; results[0..1] take the last sample's
    // return of each channel.
    void processBlockStereo(float* left, float* right, int n, float* results);
    virtual void reset();
    // One step of the channel's smoothing filter; q feeds back resonance.
    virtual float lowPass(int channel, float x, float coefficient, float resonance);

    float gain() const { return gain_; }
    float makeup() const { return makeup_; }

private:
    float drive_ = 0.0f;
    float threshold_ = 0.0f;
    float filterAmount_ = 0.0f;
    float makeup_ = 0.0f;
    float level_ = 0.0f;
    float gain_ = 1.0f;
    float stage1_[2] = {0.0f, 0.0f};
    float stage2_[2] = {0.0f, 0.0f};
};
