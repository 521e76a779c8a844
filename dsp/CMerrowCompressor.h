// Sidechain gain computer: a blend of an RMS envelope (64-entry ring fed
// every fourth frame) and a peak envelope of the louder channel, threshold,
// ratio and a soft knee of adjustable half-width, with the gain smoothed
// every frame. The caller multiplies its audio by the returned gain.
//
// The blended form (Form::Blended) mixes the two envelopes by any blend
// from 0 to 1. The switched form (Form::Switched) serves a channel strip:
// the blend switches between the peak envelope and the half mix, the ring
// is fed every frame, attack runs 10 to 500 ms, release 50 to 6000 ms, the
// ratio 1 to 5, the knee starts 10 dB wide, and processStereo applies the
// gain to both channels itself and returns the reduction 1 - gain.
//
// Both forms recompute attack and release for a new sample rate.
#pragma once

#include "RmsRing.h"

#include <memory>

class CMerrowCompressor {
public:
    enum Param { kBlend = 0, kAttack = 1, kRelease = 2, kThreshold = 3, kRatio = 4, kKnee = 5 };

    enum class Form { Blended, Switched };

    explicit CMerrowCompressor(double sampleRate, Form form = Form::Blended);
    virtual ~CMerrowCompressor();

    CMerrowCompressor(const CMerrowCompressor&) = delete;
    CMerrowCompressor& operator=(const CMerrowCompressor&) = delete;

    // Clears the ring, its index and its sum; envelopes and gain stay.
    virtual void reset();
    // Stores the rate (at least 44100) and recomputes the attack and release
    // coefficients for it from the times last set.
    virtual void setSampleRate(double rate);
    // x is normalised; any type recomputes the knee bounds.
    virtual void setParam(int type, double x);
    // 0 blend, 1 attack ms, 2 release ms, 3 threshold dB, 4 ratio, 5 knee dB.
    virtual double getParam(int type);
    // One frame of the two sidechain samples; the gain for both channels.
    virtual double process(float a, float b);
    // Puts the detector step on the 4th, 8th ... frame from here on.
    virtual void clearState();

    // Switched form: one frame of both channels, each multiplied by the gain
    // (a non-finite sample enters, and leaves, as 0); returns 1 - gain.
    double processStereo(float left, float right, float* outLeft, float* outRight);

    // Every memory back at rest as after construction (ring, envelopes,
    // levels, gain and detector phase); the settings stay.
    void restart();

    Form form() const { return form_; }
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
    void envelopeStep(double x);
    void updateAttack();
    void updateRelease();

    double sampleRate_ = 0.0;
    double threshold_ = 0.0;
    double ratio_ = 0.0;
    double knee_ = 0.0;
    double attackMs_ = 0.0;
    double releaseMs_ = 0.0;
    double blend_ = 0.0;
    double gain_ = 0.0;
    double smoothing_ = 0.0;
    // Until the attack is set the gain follows its target at once.
    double smoothingComplement_ = 1.0;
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
    Form form_;
    std::unique_ptr<RmsRing> ring_;
};
