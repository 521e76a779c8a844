// Wavetable LFO with a phase per channel, free-running in Hz or locked to the
// host tempo through a note division. Five tables of 2048 points; the square
// and the two saws have an adjustable edge length.
//
// The partner forms take the table by the whole wave number (0 sine,
// 1 triangle, 2 square, 3 falling saw, 4 rising saw), offer 16 tempo
// divisions from 1/2 of a bar up, and centre their output on 0.5:
// depth * entry + (1 - depth) * 0.5. kPartner runs at 44100 Hz whatever it
// is given; kPartnerOwnRate keeps the rate it is given, at least 44100.
#pragma once

#include "LfoWavetables.h"

class CLFO {
public:
    enum class Form { kMain, kPartner, kPartnerOwnRate };

    explicit CLFO(double sampleRate, Form form = Form::kMain);
    virtual ~CLFO();

    CLFO(const CLFO&) = delete;
    CLFO& operator=(const CLFO&) = delete;

    // At least 44100; kPartner always 44100.
    virtual void setSampleRate(double rate);
    // Both phases and both increments 0.
    virtual void reset();
    // Above 0.5: the rate is beats per second, scaled by the division factor.
    virtual void setSync(float x);
    virtual void setRate(float hz);
    virtual void setDepth(float x);
    virtual void setWave(float x);
    virtual void setTempoDivision(float x);
    virtual float nextValue(int channel);
    // n values of nextValue(channel) in a row, into out.
    void nextValues(int channel, float* out, int n);
    // nextValues for n >= 1 values, of which only the last is wanted: it
    // returns that one and leaves the state nextValues leaves.
    float lastOfValues(int channel, int n);
    // lastOfValues in two halves for the main form, so the n phase steps can
    // run inside a caller's own loop: phaseRun gives the phase and the
    // increment to start from; after n steps of
    // phase = wrapLfoPhase(phase + increment), endOfRun takes the phase
    // reached and leaves and returns what lastOfValues would.
    struct PhaseRun {
        double phase;
        double increment;
    };
    bool runsInCallerLoop() const { return !partner(); }
    PhaseRun phaseRun(int channel) const { return {phase_[channel != 0], runOf().increment}; }
    float endOfRun(int channel, double phase);
    // Edges of 16 + trunc(240.99x) entries for x in 0..1; x outside is held
    // to 0..1 so the edges never run past the tables.
    virtual void setEdgeSlope(float x);

    // Partner form: also hands out the raw table entry. A wave number outside
    // 0..4 keeps the previous output and leaves raw untouched.
    float nextValue(int channel, float& raw);

    double sampleRate() const { return sampleRate_; }
    double divisionFactor() const { return divisionFactor_; }
    double phase(int channel) const { return phase_[channel != 0]; }
    double increment(int channel) const { return increment_[channel != 0]; }
    float output() const { return output_; }

private:
    float step(int channel, float* raw);
    // The main form's step over a run, with the settings read once.
    struct Run {
        double increment;
        const float* table;
        float depth;
    };
    Run runOf() const;
    bool partner() const { return form_ != Form::kMain; }

    Form form_;
    double sampleRate_;
    float rate_ = 0.0f;
    float depth_ = 0.0f;
    float wave_ = 0.0f;
    float output_ = 0.0f;
    float sync_ = 1.0f;
    double phase_[2] = {0.0, 0.0};
    double increment_[2] = {0.0, 0.0};
    double divisionFactor_ = 1.0;
    int builtEdge_ = 0;  // edge length the square and saw tables hold; 0 before the first build
    LfoWavetables tables_;
};
