// Level gate of the channel strip: while the level is at or above the
// threshold the gain grows by a fixed factor per sample, below it the gain
// falls by another, never under about -60 dB. Thresholds at or below 0.017
// hold the gate open.
#pragma once

class CGate {
public:
    explicit CGate(int sampleRate);
    virtual ~CGate() = default;

    // x is clamped to [0, 1]. 0 threshold (1/(60x)), 1 attack, 2 release.
    virtual void setParam(int type, float x);
    virtual float getParam(int type);
    // Writes the processed sample and returns the channel's gain.
    virtual float process(int channel, float x, float* out);
    // process over n samples of both channels in place, left and right by
    // turns, with the same bits; results[0..1] take the last sample's
    // return of each channel.
    void processBlockStereo(float* left, float* right, int n, float* results);
    virtual void setSampleRate(float rate);
    virtual void reset();

    float gain(int channel) const { return gain_[channel & 1]; }
    float threshold() const { return threshold_; }
    double attackFactor() const { return attackFactor_; }
    double releaseFactor() const { return releaseFactor_; }

private:
    void computeAttack();
    void computeRelease();

    int sampleRate_;
    float attackMs_ = 0.0f;
    float releaseMs_ = 0.0f;
    float threshold_ = 0.0f;
    double attackFactor_ = 1.0;
    double releaseFactor_ = 1.0;
    float gain_[2] = {1.0f, 1.0f};
};
