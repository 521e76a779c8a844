// Three-band switched equaliser: a low shelf at 880 Hz, a peak at 1600 Hz
// and a wide peak at 6200 Hz; a band runs while its switch is above 0.5.
#pragma once

#include "ThreeBandEqualizer.h"

class CSimpleEQ : public ThreeBandEqualizer {
public:
    static constexpr double kLowHz = 880.0;
    static constexpr double kMidHz = 1600.0;
    static constexpr double kHighHz = 6200.0;
    static constexpr double kMidQ = 1.0;
    static constexpr double kHighQ = 0.1;

    explicit CSimpleEQ(int sampleRate);

    void setParam(int type, float x) override;
    float process(int channel, float x, float* out) override;
    // process over n samples of v in place, band after band.
    void processBlock(int channel, float* v, int n);
    // left.processBlock(0, l, n) and right.processBlock(0, r, n) side by side.
    static void processBlocks(CSimpleEQ& left, float* l, CSimpleEQ& right, float* r, int n);

private:
    float bandOn[kBands] = {0.0f, 0.0f, 0.0f};
};
