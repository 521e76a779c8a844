// Sidechain gain computer: a blend of an RMS envelope (64-entry ring fed
// every fourth frame) and a peak envelope of the louder channel, threshold,
// ratio and a soft knee of adjustable half-width, with the gain smoothed
// every frame. The caller multiplies its audio by the returned gain.
#pragma once

#include "RmsRing.h"

#include <memory>

class CMerrowCompressor {
public:
    enum Param { kBlend = 0, kAttack = 1, kRelease = 2, kThreshold = 3, kRatio = 4, kKnee = 5 };

    explicit CMerrowCompressor(double sampleRate);
    virtual ~CMerrowCompressor();

    CMerrowCompressor(const CMerrowCompressor&) = delete;
    CMerrowCompressor& operator=(const CMerrowCompressor&) = delete;

    // Clears the ring, its index and its sum; envelopes and gain stay.
    virtual void reset();
    // Stores the rate only; the owner sends attack and release again.
    virtual void setSampleRate(double rate);
    // x is normalised; any type recomputes the knee bounds.
    virtual void setParam(int type, double x);
    // 0 blend, 1 attack ms, 2 release ms, 3 threshold dB, 4 ratio, 5 knee dB.
    virtual double getParam(int type);
    // One frame of the two sidechain samples; the gain for both channels.
    virtual double process(float a, float b);
    // Puts the detector step on the 4th, 8th ... frame from here on.
    virtual void clearState();
    // Everything back to construction: ring, phase, envelopes, target, gain.
    virtual void restart();

    // Read access for tests.
    double sampleRate() const { return sampleRate_; }
    double attackCoefficient() const { return attackCoefficient_; }
    double releaseCoefficient() const { return releaseCoefficient_; }
    double kneeBottom() const { return kneeBottom_; }
    double kneeTop() const { return kneeTop_; }
    double rmsEnvelope() const { return rmsEnvelope_; }
    double peakEnvelope() const { return peakEnvelope_; }
    double rmsLevel() const { return rmsLevel_; }
    double target() const { return target_; }
    double gain() const { return gain_; }
    double ringSum() const { return ring_->sum(); }

    // The target gain for a detector level L (linear) at the current settings.
    double targetFor(double level) const;

private:
    void detectorStep(double x);

    double sampleRate_ = 0.0;
    double threshold_ = 0.0;
    double ratio_ = 0.0;
    double knee_ = 0.0;
    double attackMs_ = 0.0;
    double releaseMs_ = 0.0;
    double blend_ = 0.0;
    double gain_ = 0.0;
    double smoothing_ = 0.0;
    double smoothingComplement_ = 0.0;
    double kneeBottom_ = 0.0;
    double kneeTop_ = 0.0;
    double slope_ = 0.0;
    double rmsEnvelope_ = 0.0;
    double peakEnvelope_ = 0.0;
    double attackCoefficient_ = 0.0;
    double releaseCoefficient_ = 0.0;
    double rmsLevel_ = 0.0;
    double target_ = 0.0;
    unsigned phase_ = 0;  // wraps; only its two low bits matter
    std::unique_ptr<RmsRing> ring_;
};
