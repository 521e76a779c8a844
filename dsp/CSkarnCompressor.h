// Feed-forward RMS compressor: a 64-entry detector ring fed every fourth
// sample, an attack/release envelope on the detected level, a fixed +-1 dB
// soft knee around the threshold and a smoothed gain.
#pragma once

#include "RmsRing.h"

#include <memory>

class CSkarnCompressor {
public:
    // Attack and release laws: 1000^x ms and 50*100^x ms, or the channel
    // strip's 400^x ms and 50*40^x ms.
    enum class Curves { Standard, ChannelStrip };
    // Configured: RMS detection and ratio 10^0.5 from the start. Unset: mode
    // and ratio stay 0 until the owner sets every parameter.
    enum class Start { Configured, Unset };

    explicit CSkarnCompressor(double sampleRate, Curves curves = Curves::Standard, Start start = Start::Configured);
    virtual ~CSkarnCompressor();

    CSkarnCompressor(const CSkarnCompressor&) = delete;
    CSkarnCompressor& operator=(const CSkarnCompressor&) = delete;

    virtual void reset();
    // Every state back to construction (settings kept): what a resume leaves.
    virtual void restart();
    virtual void setSampleRate(double rate);
    // type 0 detector mode, 1 attack, 2 release, 3 threshold, 4 ratio.
    virtual void setParam(int type, double x);
    virtual double getParam(int type);
    virtual double process(float x, float* out);
    virtual double processStereo(float left, float right);
    // processStereo for each of n sample pairs, with the same bits; gains[i]
    // takes pair i's gain.
    void processBlockStereo(const float* left, const float* right, int n, double* gains);
    virtual void clearState();

private:
    // The recursive state, stepped by value so a block loop keeps it in
    // registers.
    struct State {
        double envelope, level, target, gain;
        unsigned phase;
    };
    State state() const { return State{envelope_, level_, target_, gain_, phase_}; }
    void keep(const State& s);
    double stepOn(State& s, double detectorValue) const;
    double step(double detectorValue);

    Curves curves_;
    double sampleRate_ = 0.0;
    double threshold_ = 0.0;
    double ratio_ = 0.0;
    double knee_ = 1.0;
    double attackMs_ = 0.0;
    double releaseMs_ = 0.0;
    double mode_ = 0.0;
    double gain_ = 0.0;
    double smoothing_ = 0.0;
    double smoothingComplement_ = 0.0;
    double kneeBottom_ = 0.0;
    double kneeTop_ = 0.0;
    double slope_ = 0.0;
    double envelope_ = 0.0;
    double attackCoefficient_ = 0.0;
    double releaseCoefficient_ = 0.0;
    double level_ = 0.0;
    double target_ = 0.0;
    unsigned phase_ = 0;  // wraps instead of overflowing; only its low bits matter
    std::unique_ptr<RmsRing> ring_;
};
