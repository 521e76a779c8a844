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

void ThreeBandEqualizer::tickBlock(int channel, BiquadSection* s, float* v, int n) {
    if (n <= 0) return;
    const int k = channel & 1;
    const double b0 = s->nb0, b1 = s->nb1, b2 = s->nb2, a1 = s->na1, a2 = s->na2;
    double x1 = s->x1[k], x2 = s->x2[k], y1 = s->y1[k], y2 = s->y2[k];
    double xin = s->x0[k], y = s->y0[k];
    for (int i = 0; i < n; ++i) {
        xin = flushDenormal(v[i]);
        y = static_cast<float>(b0 * xin + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2);
        x2 = x1;
        x1 = xin;
        y2 = y1;
        y1 = y;
        v[i] = static_cast<float>(y);
    }
    s->x0[k] = xin;
    s->y0[k] = y;
    s->x1[k] = x1;
    s->x2[k] = x2;
    s->y1[k] = y1;
    s->y2[k] = y2;
}
