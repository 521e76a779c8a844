// Per-channel noise gate: a one-pole envelope of the rectified signal opens
// the gate at the threshold; the gate gain ramps linearly over the attack and
// release times, the release waits for the hold time, and a closed gate
// attenuates by the range instead of muting.
#pragma once

class CNoiseGate {
public:
    // The forms differ in their parameter mapping and in what process returns
    // (KSepia: the gate opening q; KGateExpander: the applied factor).
    enum class Form { KSepia, KGateExpander };

    explicit CNoiseGate(int sampleRate, Form form = Form::KSepia);
    virtual ~CNoiseGate() = default;

    virtual void setSampleRate(int rate);
    virtual void setParam(int type, float x);
    virtual float getParam(int type);
    virtual float process(int channel, float x, float* out);
    virtual float processStereo(float left, float right, float* outLeft, float* outRight);
    virtual void reset();

    // process over n samples of one channel in place, with the same bits;
    // result takes the last sample's return.
    void processBlock(int channel, float* v, int n, float* result);
    // processBlock of channel 0 over left and of channel 1 over right, with
    // the same bits; results[0..1] take each channel's last return.
    void processBlockStereo(float* left, float* right, int n, float* results);

private:
    struct Channel {
        int holdCounter = 0;
        int releaseCounter = 0;
        int attackCounter = 0;
        int closing = 0;
        int attackRunning = 0;
        float envelope = 0.0f;
        float q = 1.0f;
    };
    static void follow(Channel& s, float rectified);
    void step(Channel& s) const;
    float factor(const Channel& s) const;
    float gateSample(Channel& s, float& v) const;

    Form form;
    int sampleRate;
    float attackMs = 0.0f;
    float releaseMs = 0.0f;
    float threshold = 0.0f;
    float holdMs = 0.0f;
    // The ramp and hold lengths in samples, kept with the times and the rate.
    double attackN = 0.0, releaseN = 0.0, holdN = 0.0;
    void setLengths();
    float rangeDb = 0.0f;
    float rangeFactor = 0.0f;
    Channel state[2];
};
