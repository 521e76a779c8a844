#include "ThreeBandEqualizer.h"

#include "DspCommon.h"
#include "SectionDesigns.h"

namespace {
int flooredRate(int rate) { return static_cast<int>(floorSampleRate(wholeSampleRate(rate))); }
}  // namespace

ThreeBandEqualizer::ThreeBandEqualizer(int rate) : sampleRate(flooredRate(rate)) {}

void ThreeBandEqualizer::reset() {
    for (BiquadSection& s : sections) clearSection(s);
}

void ThreeBandEqualizer::setSampleRate(int rate) {
    sampleRate = flooredRate(rate);
    rateChanged();
}

void ThreeBandEqualizer::designSection(int type, double hz, double gain, double q, BiquadSection* s) {
    const SectionTerms t(hz, gain, sampleRate);
    switch (type) {
    case kLowShelf: designLowShelfSection(*s, t); break;
    case kHighShelf: designHighShelfSection(*s, t); break;
    case kPeaking: designPeakingSection(*s, t, t.sn / (2.0 * q)); break;
    default: break;
    }
}

float ThreeBandEqualizer::tick(int channel, BiquadSection* s, float x) {
    const int k = channel & 1;
    const double xin = flushDenormal(x);
    const double y =
        static_cast<float>(s->nb0 * xin + s->nb1 * s->x1[k] + s->nb2 * s->x2[k] - s->na1 * s->y1[k] - s->na2 * s->y2[k]);
    s->x2[k] = s->x1[k];
    s->x1[k] = xin;
    s->x0[k] = xin;
    s->y2[k] = s->y1[k];
    s->y1[k] = y;
    s->y0[k] = y;
    return static_cast<float>(y);
}
