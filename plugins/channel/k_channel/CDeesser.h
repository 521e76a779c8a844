// Sibilance reducer: a narrow band-pass (or resonant high-pass) detector, a
// power envelope with a set attack and a 100 ms release, and a gain that
// brings the detector's RMS level back to the threshold, refreshed every
// eighth sample and applied to the whole signal. Listen passes the detector
// signal instead.
#pragma once

class CDeesser {
public:
    explicit CDeesser(int sampleRate);
    virtual ~CDeesser() = default;

    // x is clamped to [0, 1]. 0 threshold, 1 attack, 2 frequency, 3 listen,
    // 4 filter mode (above 0.5: band-pass).
    virtual void setParam(int type, float x);
    virtual float getParam(int type);
    // Writes the processed sample and returns the channel's gain.
    virtual float process(int channel, float x, float* out);
    // process over n samples of both channels in place, left and right by
    // turns, with the same bits; results[0..1] take the last sample's
    // return of each channel.
    void processBlockStereo(float* left, float* right, int n, float* results);
    virtual void designFilter(float mode);
    virtual void setSampleRate(float rate);
    // Clears the detector's histories; envelopes, gains and counters stay.
    virtual void reset();

    float gain(int channel) const { return gain_[channel & 1]; }
    float attackMs() const { return attackMs_; }
    float frequency() const { return frequency_; }
    double attackCoef() const { return attackCoef_; }
    double releaseCoef() const { return releaseCoef_; }
    float inverseThreshold() const { return inverseThreshold_; }
    // Normalised detector coefficients: b0, b1, b2, a1, a2.
    void coefficients(double* c) const;

private:
    void computeAttack();

    int sampleRate_;
    float threshold_ = 0.0f;
    float attackMs_ = 50.0f;
    float frequency_ = 0.0f;
    float listen_ = 0.0f;
    float filterMode_ = 0.0f;
    int counter_[2] = {0, 0};
    double a0_ = 0, a1_ = 0, a2_ = 0, b0_ = 0, b1_ = 0, b2_ = 0;
    double nb0_ = 0, nb1_ = 0, nb2_ = 0, na1_ = 0, na2_ = 0;
    double x0_[2] = {0, 0}, x1_[2] = {0, 0}, x2_[2] = {0, 0};
    double y0_[2] = {0, 0}, y1_[2] = {0, 0}, y2_[2] = {0, 0};
    double designFrequency_ = 2000.0;
    double bandwidth_ = 0.1f;
    double envelope_[2] = {0, 0};
    double attackCoef_ = 0, releaseCoef_ = 0;
    float gain_[2] = {1.0f, 1.0f};
    float inverseThreshold_ = 0.0f;
};
