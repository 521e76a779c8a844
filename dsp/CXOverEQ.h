// A low-pass and a high-pass second-order filter for one channel, designed
// together from one set of settings and run side by side on the same input.
// The equaliser build scales each band by up to +-12 dB when it is switched
// on and adds it back to the rest of the signal (a low and a high shelf);
// the crossover build hands back low, mid (the remainder) and high so the
// owner applies its own band gains.
#pragma once

class CXOverEQ {
public:
    enum class Build { Equaliser, Crossover };

    // Setting types of setParam.
    enum {
        kLowGain = 0,
        kHighGain = 1,
        kLowFrequency = 2,
        kHighFrequency = 3,
        kLowBandwidth = 4,
        kHighBandwidth = 5,
        kLowSwitch = 6,
        kHighSwitch = 7,
    };

    // rate below 44100 Hz (or unusable) becomes 44100 Hz. Until the first
    // setParam both filters output 0, so the equaliser passes its input.
    CXOverEQ(double rate, Build build);
    virtual ~CXOverEQ() = default;

    virtual void reset();
    // Keeps the coefficients: the owner re-applies the frequency settings.
    virtual void setSampleRate(double rate);
    // Stores one setting from a normalised x, then redesigns both filters.
    virtual void setParam(int type, float x);
    // Equaliser build.
    virtual float process(float x);
    // Crossover build: low + mid + high equals x.
    virtual void process(float x, float* low, float* mid, float* high);
    // process(x, ...) over a stretch of two crossovers (one per channel) side
    // by side, in place: x comes back as the mid band; every sample with
    // process's bits.
    static void processBlockPair(CXOverEQ& left, CXOverEQ& right, float* xLeft, float* xRight, float* lowLeft,
                                 float* lowRight, float* highLeft, float* highRight, int n);

    Build build() const { return build_; }
    double rate() const { return rate_; }
    float lowFrequency() const { return lowFrequency_; }
    float highFrequency() const { return highFrequency_; }
    float lowBandwidth() const { return lowBandwidth_; }
    float highBandwidth() const { return highBandwidth_; }
    // The high-pass design angle: the equaliser build uses half the angle of
    // its frequency, which keeps the filter stable up to the top setting.
    float highAngle() const;

    struct Section {
        float p1 = 0.f, p2 = 0.f, b0 = 0.f, b1 = 0.f, b2 = 0.f;
        float x1 = 0.f, x2 = 0.f, y1 = 0.f, y2 = 0.f;
        float step(float x);
        void clear() { x1 = x2 = y1 = y2 = 0.f; }
    };
    const Section& lowPass() const { return low_; }
    const Section& highPass() const { return high_; }

private:
    void design();

    Build build_;
    double rate_;
    Section low_;
    Section high_;
    float lowGain_ = 0.f;
    float highGain_ = 0.f;
    float lowFrequency_ = 0.f;
    float highFrequency_ = 0.f;
    float lowBandwidth_ = 0.f;
    float highBandwidth_ = 0.f;
    float lowOn_ = 0.f;
    float highOn_ = 0.f;
    // Equaliser build: the band factors, worked out when a gain changes.
    double lowFactor_ = 1.0;
    double highFactor_ = 1.0;
};
