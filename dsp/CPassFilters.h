// Resonant second-order low-pass per channel with a cutoff mapped
// logarithmically between two limits; the high-pass is the input minus the
// low-pass. Also a lighter two-pole form at the same cutoff.
#pragma once

class CPassFilters {
public:
    CPassFilters();
    virtual ~CPassFilters() = default;

    virtual void reset();
    // w is the cutoff as a fraction of half the sample rate.
    virtual void designBiquad(double w, double resonanceDb);
    // A new design keeps the filter's history unless that would hold more
    // energy under the new design than under the old (see BiquadHistory.h).
    virtual void setCutoff(float x, float resonanceDb, double rate, float lo, float hi);
    virtual float processBiquad(float x, int channel, float highPass);
    // processBiquad(v[i], channel, highPass) for n samples in place.
    void processBiquadBlock(float* v, int channel, float highPass, int n);
    // first.processBiquadBlock then second.processBiquadBlock over both
    // channels (left channel 0, right 1), the four recursions side by side.
    static void processBiquadCascadeStereo(CPassFilters& first, float firstHighPass, CPassFilters& second,
                                           float secondHighPass, float* left, float* right, int n);
    virtual float processTwoPole(int channel, float x, float resonance, float highPass);

    double designedCutoff() const { return cutoff; }
    double designedResonance() const { return resonance; }

    static constexpr float kLowestHz = 22.0f;
    static constexpr float kHighestHz = 22050.0f;
    static constexpr double kHighestCutoff = 0.99;
    static constexpr float kResonanceLimitDb = 20.0f;

private:
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1[2] = {0.0, 0.0};
    double x2[2] = {0.0, 0.0};
    double y1[2] = {0.0, 0.0};
    double y2[2] = {0.0, 0.0};
    // The last low-pass output, which the high-pass form subtracts; y1 too
    // until a design change scales the history.
    float lastLow[2] = {0.0f, 0.0f};
    // -1 until designed, so the first setCutoff always designs.
    double cutoff = -1.0;
    double resonance = -1.0;
    float stage1[2] = {0.0f, 0.0f};
    float stage2[2] = {0.0f, 0.0f};
};
