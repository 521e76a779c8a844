// Three-band reverb equaliser: a low shelf at 160 Hz, a peak at 1200 Hz and
// a high shelf at 7200 Hz.
#pragma once

#include "ThreeBandEqualizer.h"

class CVerbEqualizer : public ThreeBandEqualizer {
public:
    // KeepDesigns: a rate change leaves the bands as designed, so the owner
    // sends the gains again. Redesign: the bands follow the new rate at once.
    enum class RateChange { KeepDesigns, Redesign };

    static constexpr double kLowHz = 160.0;
    static constexpr double kMidHz = 1200.0;
    static constexpr double kHighHz = 7200.0;
    static constexpr double kMidQ = 1.0;

    explicit CVerbEqualizer(int sampleRate, RateChange rateChange = RateChange::KeepDesigns);

    void setParam(int type, float x) override;
    float process(int channel, float x, float* out) override;
    // process over n samples of v in place, band after band.
    void processBlock(int channel, float* v, int n);
    // processBlock of channel 0 over l and of channel 1 over r, side by side.
    void processBlockStereo(float* l, float* r, int n);

protected:
    void rateChanged() override;

private:
    void designBand(int band);

    RateChange onRateChange;
};
