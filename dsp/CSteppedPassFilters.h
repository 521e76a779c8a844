// Mono high-pass and low-pass pair with five fixed frequencies each plus an
// off position, and one Q for both.
#pragma once

class CSteppedPassFilters {
public:
    // SkarnEqualizerType1 keeps the Q of 0.5 it is built with;
    // SkarnConsoleStrip sets its Q control to 0 at once (Q 0.35).
    enum class Form { SkarnEqualizerType1, SkarnConsoleStrip };

    static constexpr double kTwoPi = 6.283185307179586;
    static constexpr int kSteps = 5;
    static constexpr double kLowPassHz[kSteps] = {18000.0, 16000.0, 14000.0, 12000.0, 10000.0};
    static constexpr double kHighPassHz[kSteps] = {80.0, 60.0, 40.0, 30.0, 20.0};

    explicit CSteppedPassFilters(int sampleRate, Form form = Form::SkarnEqualizerType1);
    virtual ~CSteppedPassFilters() = default;

    virtual void reset();
    virtual void setSampleRate(double rate);
    virtual void setParam(int type, float x);
    virtual float process(float x, float* out);
    // process over a stretch in place, left through left and right through
    // right side by side; every sample comes out with process's bits.
    static void processBlockStereo(CSteppedPassFilters& left, CSteppedPassFilters& right, float* l, float* r, int n);
    virtual void design();

    double q() const { return quality; }
    double highPassHz() const { return highPassFreq; }
    double lowPassHz() const { return lowPassFreq; }
    bool highPassOn() const { return highPassSwitch > 0.0f; }
    bool lowPassOn() const { return lowPassSwitch > 0.0f; }

private:
    struct Filter {
        double w, sinW, cosW, alpha;
        double a0, a1, a2, b0, b1, b2;
        double nb0, nb1, nb2, na1, na2;
        double x0, x1, x2, y0, y1, y2;
    };

    static void designFilter(Filter& f, double hz, double q, int rate, bool highPass);
    static float tick(Filter& f, float x);
    // The filters process runs on both sides, when the two sides run the
    // same ones: chain[0] left, chain[1] right, and their count (0 to 2);
    // else -1.
    static int sharedChain(CSteppedPassFilters& left, CSteppedPassFilters& right, Filter* (*chain)[2]);

    Filter highPass{};
    Filter lowPass{};
    float lowPassSwitch = 0.0f;
    float highPassSwitch = 0.0f;
    int sampleRate;
    double quality = 0.5;
    double highPassFreq = 100.0;
    double lowPassFreq = 2000.0;
};
